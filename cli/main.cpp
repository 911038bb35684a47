// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// vestrin-cli: the command-line front door; everything it does is in the
// library, so that the tests run the very same code.
#include <malloc.h>
#include <unistd.h>

#include <iostream>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "i18n/i18n.h"

int main(int argc, char** argv) {
  // The tool writes through the streams alone, so they need not pass every
  // piece on to C's stdio at once: buffered, a report of many files is
  // written in large blocks.
  std::ios::sync_with_stdio(false);
  // A run over many files takes and frees a few copies of a task for each
  // file; glibc would hand the freed top of the heap back to the system every
  // time and fault it in again for the next file.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  // The language and the character set of the user's environment; --lang
  // may choose another language for the run.
  i18n::SetLanguage(i18n::LanguageFromEnvironment());
  i18n::SetUtf8(i18n::Utf8FromEnvironment());
  // Standard output through a buffer that keeps the reason of a failed
  // write, for the message that reports it.
  cli::FdOutput buffer(STDOUT_FILENO);
  std::ostream out(&buffer);
  // Every command runs under this guard: a run that needs more memory than
  // the system gives ends with a message and status 1, never an abort.
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    const int status = cli::RunCli(args, out, std::cerr);
    out.flush();
    return status;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  out.flush();
  std::cerr << "vestrin-cli: " << Tr("out of memory: the run needs more than this system gives it") << '\n';
  return 1;
}
