// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: report (build/include/report); it includes no header of a floor above.
// Teaching on the engines: the task of the program's table as the steps take
// it (or the refusal vestrin-cli gives), and a practice course in which the
// student works each step of the method of potentials and every entry is
// checked against the steps' own course, with a short hint when it is wrong.
//
// Order of use: TeachTaskOf gives the task and the starting table (or a
// refusal); StartPractice runs the steps once and stands at the potentials of
// the first table; each Answer checks an entry of the current stage and moves
// on when it is right; Reveal gives the right entry (counted). The stages of
// one table: potentials, the reduced costs (when asked for), the entering cell
// (or "no cell improves", which ends the course), the loop, θ, the leaving
// cell, the next table. Any normalisation of the potentials is right; the
// student's own then stands for the rest of that table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "optimality/steps.h"
#include "table/table.h"

namespace optimality {

// The stored table, then the methods in the order of kStartMethods
// (methods/methods.h).
enum class TeachStart { Stored, SzRoh, Nejlepsi, Centra, Vogel };

struct TeachTask {
  std::string refusal;  // why the steps cannot start; empty when they can
  StepsTask task;
  std::vector<std::int64_t> start;  // m x n
  std::string start_name;           // "\"SZ roh\"", ..., or the stored table, as the steps name it
  StartTrace derivation;            // how the method made the start
};

// The used area of t under the options, as `vestrin-cli steps` takes a task
// file: fixed costs, an input check that fails or a task that is not balanced
// yet, and stored amounts that cannot start the steps are refused with the
// tool's texts. Stored starts from the amounts the table holds, or by "SZ
// roh" when it holds none.
TeachTask TeachTaskOf(const CTabulka& t, const std::int8_t (&nastaveni)[kOptions], TeachStart start);

enum class PracticeStage { Potentials, Reduced, Entering, Loop, Theta, Leaving, NextTable, Done };

struct Practice {
  StepsTask task;
  StepsResult course;
  bool ask_reduced = false;
  std::size_t iteration = 0;
  PracticeStage stage = PracticeStage::Potentials;
  MValue shift;        // the student's u = the engine's u + shift, v = v - shift
  int steps_done = 0;  // tables moved on from
  int answers = 0;
  int hints = 0;  // wrong answers, each told with a hint
  int reveals = 0;

  Iteration Table() const { return course.iterations[iteration]; }
};

Practice StartPractice(const StepsTask& task, const std::vector<std::int64_t>& start, bool ask_reduced);

// The fields of a table of the course: rows D1.. (and D*, while the
// artificial lines are in use), columns O1.. (and O*).
int Rows(const Iteration& it);
int Columns(const Iteration& it);

// What the student entered for the current stage. values: the potentials
// u of every row then v of every column; the reduced costs or the next
// table's amounts of every cell row by row (those of basic cells ignored for
// the reduced costs); θ alone. Empty texts are fields left empty. cells: the
// entering or the leaving cell, or the cells of the loop in any order.
struct PracticeEntry {
  std::vector<std::string> values;
  std::vector<Cell> cells;
  bool optimal = false;  // "no cell improves"
};

struct PracticeAnswer {
  bool right = false;
  std::string hint;               // the first fault found, for the student
  std::vector<int> wrong_values;  // indices into values
  std::vector<Cell> wrong_cells;
};

PracticeAnswer Answer(Practice& p, const PracticeEntry& e);
// The right entry of the current stage, in the student's normalisation.
PracticeEntry Reveal(Practice& p);

// The course's values as the student's normalisation shows them.
MValue StudentU(const Practice& p, int i);
MValue StudentV(const Practice& p, int j);
// The rate of a cell of the extended table: M on the artificial routes.
MValue RateOf(const StepsTask& t, int i, int j);
std::int64_t LimitOf(const StepsTask& t, int i, int j);
// +1 or -1 along the loop of the table, 0 off it.
int LoopSign(const Iteration& it, Cell c);
// The amounts after the step of the table, (m+1) x (n+1).
std::vector<std::int64_t> NextAmounts(const Iteration& it);
// "D3 O2", "D* O1".
std::string CellName(const Iteration& it, Cell c);
// "7", "M-3", "-2M+5" (with - or U+2212) as MText writes them; false for
// anything else.
bool ParseMValue(std::string_view text, MValue* value);

}  // namespace optimality
