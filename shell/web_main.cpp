// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's program: the page's host, then the program's own run. After
// its end the page offers "Spustit znovu", which runs it again as a fresh
// load does: the start screen with its empty task, the browser's folder kept,
// no task of the page's address opened again.
#include <emscripten.h>

#include "files/files.h"
#include "platform/host.h"
#include "shell/shell.h"
#include "table/table.h"

extern "C" {
// The page's side (web_host.js): sleeps until the user asks for a new run.
void web_wait_for_restart();
}

namespace {

TaskBytes task_bytes;

}  // namespace

// The task as Save would write it: the page asks before it is left while
// these differ from the file last saved or read.
extern "C" EMSCRIPTEN_KEEPALIVE const unsigned char* web_task_bytes() {
  task_bytes = EncodeTask(Tabulka, Nastaveni);
  return task_bytes.data();
}

int main(int argc, char** argv) {
  web::Install();
  VestrinMain(argc, argv);
  char* fresh[] = {argv[0], nullptr};
  for (;;) {
    web_wait_for_restart();
    ResetProgramState();
    web::Install();
    VestrinMain(1, fresh);
  }
}
