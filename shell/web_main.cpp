// The web page's program: the page's host, then the program's own run.
#include "platform/host.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  web::Install();
  return VestrinMain(argc, argv);
}
