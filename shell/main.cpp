#include "shell/shell.h"

int main(int argc, char** argv) { return VestrinMain(argc, argv); }
