// vestrin-cli: the command-line front door; everything it does is in the
// library, so that the tests run the very same code.
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return cli::RunCli(args, std::cout, std::cerr);
}
