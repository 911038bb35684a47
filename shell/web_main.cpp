// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The web page's program: the page's host, then the program's own run. After
// its end the page offers "Spustit znovu", which runs it again as a fresh
// load does: the start screen with its empty task, the browser's folder kept,
// no task of the page's address opened again; or, when the run ended with a
// task that no file holds, the same start with that task opened instead.
#include <emscripten.h>

#include <string>
#include <utility>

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
// The file the next run opens as its command line's, or nothing.
std::string next_task;

}  // namespace

// The task as Save would write it: the page asks before it is left while
// these differ from the file last saved or read.
extern "C" EMSCRIPTEN_KEEPALIVE const unsigned char* web_task_bytes() {
  task_bytes = EncodeTask(Tabulka, Nastaveni);
  return task_bytes.data();
}

// The task's name as the program holds it, for a task kept over the end.
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_task_name() { return Soubor.c_str(); }

// The next run opens this file (a task kept over the end) instead of
// starting with the empty task.
extern "C" EMSCRIPTEN_KEEPALIVE void web_next_run_opens(const char* name) { next_task = name; }

int main(int argc, char** argv) {
  web::Install();
  VestrinMain(argc, argv);
  for (;;) {
    web_wait_for_restart();
    ResetProgramState();
    web::Install();
    std::string task = std::move(next_task);
    next_task.clear();
    char* run[] = {argv[0], task.empty() ? nullptr : task.data(), nullptr};
    VestrinMain(task.empty() ? 1 : 2, run);
  }
}
