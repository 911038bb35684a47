// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The practice course: each stage of a table checked against the iteration
// that SolveSteps made of it. The right answers are the course's own; what
// this file adds is which field or cell is wrong and a hint that names the
// rule the student broke, without giving the value away.
//
// Sections: names and small checks (Say, Index, CName, Gain, Room); the
// answers, one per stage (AnswerPotentials ... AnswerNextTable); the task of a
// course (TeachTaskOf); StartPractice, Answer and Reveal; the shared helpers
// (RateOf, LimitOf, LoopSign, NextAmounts, CellName, ParseMValue).
#include "report/practice.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

#include "i18n/i18n.h"
#include "methods/methods.h"
#include "report/course.h"
#include "report/prepare.h"

namespace optimality {

namespace {

// A text of the course in the current language, with its values.
std::string Say(const char* msgid, std::initializer_list<std::string_view> values = {}) {
  return Fmt(Tr(msgid), values);
}

std::string Number(std::int64_t v) { return std::to_string(v); }

// False in row m and column n, the artificial lines, for which the task stores neither a rate nor
// a limit; RateOf and LimitOf test this before they index its arrays.
bool Real(const StepsTask& t, int i, int j) { return i < t.m && j < t.n; }

std::string Index(const Iteration& it, bool row, int k) {
  if (row ? k == it.m : k == it.n) return "*";
  return std::to_string(k + 1);
}

std::string UName(const Iteration& it, int i) { return "u" + Index(it, true, i); }
std::string VName(const Iteration& it, int j) { return "v" + Index(it, false, j); }
// C23, or C10,11 where an index has two digits.
std::string CName(const Iteration& it, int i, int j) {
  // The comma keeps the two indices apart: without it C1,11 and C11,1 would both read C111.
  const std::string r = Index(it, true, i), c = Index(it, false, j);
  return "C" + r + (r.size() > 1 || c.size() > 1 ? "," : "") + c;
}

// Amounts are stored with a stride of n + 1 even while the artificial lines are not shown, whereas
// the fields of a form are numbered with a stride of Columns(it). With n = 4 and no artificial
// lines, cell {1, 2} is amount 1*5 + 2 = 7 but field 1*4 + 2 = 6, so the two indices must not be
// mixed.
std::size_t At(const Iteration& it, Cell c) { return static_cast<std::size_t>(c.i) * (it.n + 1) + c.j; }

// What a unit moved into the cell gains in the sense of the task (above 0
// improves), as the steps choose the entering cell; none for a basic cell or
// one whose limit is 0.
std::optional<MValue> Gain(const StepsTask& t, const Iteration& it, Cell c) {
  if (it.Basic(c.i, c.j) || LimitOf(t, c.i, c.j) == 0) return std::nullopt;
  const MValue d = it.Reduced(c.i, c.j);
  const MValue better = t.maximise ? d : -d;
  // A nonbasic cell that holds an amount sits at its limit and can only give units back, so its
  // sign turns round. Minimising, C - u - v = -3 at amount 0 gains 3, and C - u - v = 3 at the
  // limit gains 3 as well.
  return it.X(c.i, c.j) == 0 ? better : -better;
}

// How far the loop's cell k can move: one that gains up to its limit, one
// that loses down to 0.
std::int64_t Room(const StepsTask& t, const Iteration& it, std::size_t k) {
  const Cell c = it.loop[k];
  if (LoopSign(it, c) < 0) return it.X(c.i, c.j);
  const std::int64_t lim = LimitOf(t, c.i, c.j);
  // kNoLimit is passed on as a marker and must not enter the subtraction. With limit 10 and amount
  // 6, a cell marked + has room 4, while one marked - has room 6.
  return lim == kNoLimit ? kNoLimit : lim - it.X(c.i, c.j);
}

bool Contains(const std::vector<Cell>& cells, Cell c) {
  return std::find(cells.begin(), cells.end(), c) != cells.end();
}

// Counts the hint and leaves the stage as it is, so the student tries again. The answer comes back
// with empty wrong lists, which is why callers save their list before assigning this result and
// put it back afterwards.
PracticeAnswer Wrong(Practice& p, std::string hint) {
  ++p.hints;
  PracticeAnswer a;
  a.hint = std::move(hint);
  return a;
}

// The stage moves on only through here, after a check has accepted the whole entry.
PracticeAnswer Right(Practice& p, PracticeStage next) {
  p.stage = next;
  PracticeAnswer a;
  a.right = true;
  return a;
}

// Potentials are fixed only up to a constant added to every u and taken from every v. The check
// therefore finds the student's constant first and then marks the fields that do not fit it.
PracticeAnswer AnswerPotentials(Practice& p, const PracticeEntry& e) {
  const Iteration& it = p.Table();
  const int rows = Rows(it), cols = Columns(it);
  PracticeAnswer a;
  // A list of the wrong length cannot be matched to lines, so it is refused before any field is
  // read and no field is marked.
  if (static_cast<int>(e.values.size()) != rows + cols) return Wrong(p, Say("Fill in {1}.", {UName(it, 0)}));
  std::vector<std::optional<MValue>> given(e.values.size());
  for (std::size_t k = 0; k < e.values.size(); ++k) {
    MValue v;
    const int line = static_cast<int>(k);
    const std::string name = line < rows ? UName(it, line) : VName(it, line - rows);
    // An empty field stays without a value and is marked further down with the other faults,
    // whereas unreadable text ends the check at once.
    if (e.values[k].find_first_not_of(' ') == std::string::npos) continue;
    if (!ParseMValue(e.values[k], &v)) {
      a = Wrong(p, Say("{1} is not a number.", {name}));
      a.wrong_values.push_back(line);
      return a;
    }
    given[k] = v;
  }
  // The student's normalisation is the shift most of the fields agree on,
  // the first one's on a tie.
  auto expected_shift = [&](std::size_t k) {
    const int line = static_cast<int>(k);
    // The difference is taken the other way round for v, so one normalisation gives the same
    // number on every line. With engine values u = 0, 2 and v = 3, 5, an entry of u = 1, 3 and v =
    // 2, 4 yields a shift of 1 four times.
    return line < rows ? *given[k] - it.u[line] : it.v[line - rows] - *given[k];
  };
  std::vector<std::pair<MValue, int>> votes;
  for (std::size_t k = 0; k < given.size(); ++k) {
    if (!given[k]) continue;
    const MValue s = expected_shift(k);
    auto found = std::find_if(votes.begin(), votes.end(), [&](const auto& v) { return v.first == s; });
    if (found == votes.end()) {
      votes.push_back({s, 1});
    } else {
      ++found->second;
    }
  }
  MValue shift;
  int most = 0;
  for (const auto& [s, count] : votes) {
    // The strict comparison keeps the earliest shift on a tie, since votes are stored in the order
    // in which the shifts first appear.
    if (count > most) {
      shift = s;
      most = count;
    }
  }
  // An empty field is never right, so when every field is empty all are marked, although shift
  // then holds only its default value.
  auto right_at = [&](std::size_t k) { return given[k] && expected_shift(k) == shift; };
  for (std::size_t k = 0; k < given.size(); ++k) {
    if (!right_at(k)) a.wrong_values.push_back(static_cast<int>(k));
  }
  if (a.wrong_values.empty()) {
    // Stored only once every field agrees; StudentU and StudentV use it for the later hints and
    // for Reveal.
    p.shift = shift;
    return Right(p, p.ask_reduced ? PracticeStage::Reduced : PracticeStage::Entering);
  }
  const std::vector<int> wrong = a.wrong_values;
  const int first = wrong.front();
  if (!given[first]) {
    a = Wrong(p, Say("Fill in {1}.", {first < rows ? UName(it, first) : VName(it, first - rows)}));
    a.wrong_values = wrong;
    return a;
  }
  // The equation of a basic cell on the wrong field's line, preferably one
  // whose other potential is right.
  std::optional<Cell> equation;
  // The dereference after this loop relies on the basis having a cell in every row and column
  // shown, as a basis of the transportation problem does. The first such cell is kept unless a
  // later one has a right potential on its other line.
  for (const Cell c : it.basis) {
    const bool on = first < rows ? c.i == first : c.j == first - rows;
    if (!on) continue;
    const std::size_t other =
        first < rows ? static_cast<std::size_t>(rows + c.j) : static_cast<std::size_t>(c.i);
    if (!equation || right_at(other)) equation = c;
    if (right_at(other)) break;
  }
  const Cell c = *equation;
  a = Wrong(p, Say("{1} + {2} is not {3} = {4}.",
                   {UName(it, c.i), VName(it, c.j), CName(it, c.i, c.j), MText(RateOf(p.task, c.i, c.j))}));
  a.wrong_values = wrong;
  return a;
}

// The reduced costs do not depend on the student's normalisation, because the shift cancels in u +
// v. They are compared with the engine's own values, and only the hint needs the shifted
// potentials.
PracticeAnswer AnswerReduced(Practice& p, const PracticeEntry& e) {
  const Iteration& it = p.Table();
  const int rows = Rows(it), cols = Columns(it);
  PracticeAnswer a;
  std::string hint;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      // Basic cells are skipped but still counted in k, so the field numbers stay those of the
      // full grid.
      if (it.Basic(i, j)) continue;
      const std::size_t k = static_cast<std::size_t>(i) * cols + j;
      const std::string text = k < e.values.size() ? e.values[k] : "";
      MValue v;
      const bool empty = text.find_first_not_of(' ') == std::string::npos;
      // The order of the tests matters: v holds the student's number only after ParseMValue has
      // succeeded.
      if (!empty && ParseMValue(text, &v) && v == it.Reduced(i, j)) continue;
      a.wrong_values.push_back(static_cast<int>(k));
      // Every wrong field is marked, but the hint speaks of the first one in row order.
      if (!hint.empty()) continue;
      const std::string name = CellName(it, {i, j});
      if (empty) {
        hint = Say("Fill in {1}.", {name});
      } else if (!ParseMValue(text, &v)) {
        hint = Say("{1} is not a number.", {name});
      } else {
        hint = Say("{1}: C - u - v = {2} - ({3}) - ({4}), not {5}.",
                   {name, MText(RateOf(p.task, i, j)), MText(StudentU(p, i)), MText(StudentV(p, j)), text});
      }
    }
  }
  if (a.wrong_values.empty()) return Right(p, PracticeStage::Entering);
  const std::vector<int> wrong = a.wrong_values;
  a = Wrong(p, hint);
  a.wrong_values = wrong;
  return a;
}

// Accepts only the cell the steps chose, since the rest of the course follows from it. Another
// cell that improves is still wrong, and the hint says by which rule it lost.
PracticeAnswer AnswerEntering(Practice& p, const PracticeEntry& e) {
  const Iteration& it = p.Table();
  // Without an entering cell the table is optimal: the right answer is the optimal flag, and it
  // ends the course.
  if (!it.entering) {
    if (e.optimal) return Right(p, PracticeStage::Done);
    PracticeAnswer a = Wrong(p, Say("No cell improves: the table is optimal."));
    a.wrong_cells = e.cells;
    return a;
  }
  const std::string rule =
      p.task.maximise ? Say("A cell still improves: maximising, a cell at 0 improves where C - u - v > "
                            "0, a cell at its limit where C - u - v < 0.")
                      : Say("A cell still improves: minimising, a cell at 0 improves where C - u - v < "
                            "0, a cell at its limit where C - u - v > 0.");
  if (e.optimal || e.cells.size() != 1) return Wrong(p, rule);
  const Cell c = e.cells.front();
  if (c.i < 0 || c.j < 0 || c.i >= Rows(it) || c.j >= Columns(it)) return Wrong(p, rule);
  if (c == *it.entering) return Right(p, PracticeStage::Loop);
  PracticeAnswer a;
  const std::string name = CellName(it, c);
  const std::string d = MText(it.Reduced(c.i, c.j));
  const auto gain = Gain(p.task, it, c);
  // The entering cell must be nonbasic with a limit other than 0, or Gain would return nothing to
  // dereference here.
  const MValue best = *Gain(p.task, it, *it.entering);
  // The largest gain in the table is compared with that of the entering cell to learn which rule
  // the steps used. If the entering cell gains 2 while another gains 5, the steps did not go by
  // the largest gain.
  MValue most = best;
  for (int i = 0; i < Rows(it); ++i) {
    for (int j = 0; j < Columns(it); ++j) {
      if (const auto g = Gain(p.task, it, {i, j}); g && *g > most) most = *g;
    }
  }
  if (it.Basic(c.i, c.j)) {
    // This case comes first because Gain has no value for a basic cell, and the next test would
    // report it as merely not improving.
    a = Wrong(p, Say("{1} is basic: its C - u - v is 0.", {name}));
  } else if (!gain || !(*gain > MValue{})) {
    a = Wrong(p, it.X(c.i, c.j) != 0
                     ? Say("{1} does not improve: it is at its limit and C - u - v = {2}.", {name, d})
                     : Say("{1} does not improve: C - u - v = {2}.", {name, d}));
  } else if (best < most) {
    a = Wrong(
        p, Say("After {1} steps in a row that moved nothing, the first improving cell in row order enters.",
               {Number(it.m + it.n)}));
  } else if (*gain == best) {
    // Here the steps did go by the largest gain and the chosen cell equals it, so only the row
    // order decided.
    a = Wrong(p,
              Say("{1} improves as much as another cell; of those the first in row order enters.", {name}));
  } else {
    a = Wrong(p, Say("{1} improves (C - u - v = {2}), but another cell improves more.", {name, d}));
  }
  a.wrong_cells = {c};
  return a;
}

// The cells are compared as a set: their order does not count and a cell named twice counts once.
PracticeAnswer AnswerLoop(Practice& p, const PracticeEntry& e) {
  const Iteration& it = p.Table();
  PracticeAnswer a;
  std::vector<Cell> chosen;
  for (const Cell c : e.cells) {
    if (!Contains(chosen, c)) chosen.push_back(c);
  }
  for (const Cell c : chosen) {
    if (!Contains(it.loop, c)) a.wrong_cells.push_back(c);
  }
  // With duplicates dropped and no cell from outside the loop, an equal count means the same
  // cells.
  if (a.wrong_cells.empty() && chosen.size() == it.loop.size()) return Right(p, PracticeStage::Theta);
  const std::vector<Cell> wrong = a.wrong_cells;
  for (const Cell c : wrong) {
    // Only a nonbasic cell gets this hint. A basic cell may be the corner of some loop, so it is
    // marked but left to the checks below.
    if (!it.Basic(c.i, c.j) && !(c == *it.entering)) {
      a = Wrong(p,
                Say("{1} cannot be on the loop: a loop turns only at the entering cell and at basic cells.",
                    {CellName(it, c)}));
      a.wrong_cells = wrong;
      return a;
    }
  }
  if (!Contains(chosen, *it.entering)) {
    a = Wrong(p, Say("The loop starts at the entering cell {1}.", {CellName(it, *it.entering)}));
    a.wrong_cells = wrong;
    return a;
  }
  for (int side = 0; side < 2; ++side) {
    const int count = side == 0 ? Rows(it) : Columns(it);
    for (int k = 0; k < count; ++k) {
      const auto on =
          std::count_if(chosen.begin(), chosen.end(), [&](Cell c) { return (side == 0 ? c.i : c.j) == k; });
      // A loop enters and leaves each line it touches, so its cells there are even in number.
      // Lines without a chosen cell pass too, and the first odd line gives the hint, rows before
      // columns.
      if (on % 2 == 0) continue;
      const std::string line = side == 0 ? "D" + Index(it, true, k) : "O" + Index(it, false, k);
      a = Wrong(
          p, side == 0
                 ? Say("Row {1} holds one cell of the loop; each row and column of a loop holds two.", {line})
                 : Say("Column {1} holds one cell of the loop; each row and column of a loop holds two.",
                       {line}));
      a.wrong_cells = wrong;
      return a;
    }
  }
  a = Wrong(p, Say("These cells hold more than the loop of the entering cell."));
  a.wrong_cells = wrong;
  return a;
}

PracticeAnswer AnswerTheta(Practice& p, const PracticeEntry& e) {
  const Iteration& it = p.Table();
  MValue v;
  const std::string text = e.values.empty() ? "" : e.values.front();
  // θ is a plain amount, so the coefficient of M must be 0: with θ = 4 the entry "4" is right and
  // "M+4" is not.
  if (ParseMValue(text, &v) && v == MValue{0, it.theta}) return Right(p, PracticeStage::Leaving);
  bool limited = false;
  // Only a limit on a cell that gains can add to the bounds on θ, so the fuller wording is used
  // just when the loop has such a cell.
  for (const Cell c : it.loop) limited |= LoopSign(it, c) > 0 && LimitOf(p.task, c.i, c.j) != kNoLimit;
  PracticeAnswer a;
  if (text.find_first_not_of(' ') == std::string::npos) {
    a = Wrong(p, Say("Fill in {1}.", {"θ"}));
  } else if (!ParseMValue(text, &v)) {
    a = Wrong(p, Say("{1} is not a number.", {"θ"}));
  } else {
    a = Wrong(
        p, limited ? Say("θ is the least room on the loop: the amount of a cell marked -, or the limit minus "
                         "the amount of a cell marked +.")
                   : Say("θ is the least amount among the cells marked -."));
  }
  a.wrong_values = {0};
  return a;
}

PracticeAnswer AnswerLeaving(Practice& p, const PracticeEntry& e) {
  const Iteration& it = p.Table();
  // The leaving cell must be set at this stage. It is compared as a position, so another cell that
  // reaches its bound at the same θ is still wrong.
  if (e.cells.size() == 1 && e.cells.front() == *it.leaving) return Right(p, PracticeStage::NextTable);
  if (e.cells.size() != 1) return Wrong(p, Say("Choose the leaving cell on the loop."));
  const Cell c = e.cells.front();
  PracticeAnswer a;
  // This looks at the limits of the whole task, not only at those on the loop as the hint for θ
  // does.
  const bool limited =
      std::any_of(p.task.limit.begin(), p.task.limit.end(), [](std::int64_t l) { return l != kNoLimit; });
  const auto k = std::find(it.loop.begin(), it.loop.end(), c);
  if (k == it.loop.end()) {
    a = Wrong(p, Say("{1} is not on the loop.", {CellName(it, c)}));
  } else if (Room(p.task, it, static_cast<std::size_t>(k - it.loop.begin())) == it.theta) {
    a = Wrong(
        p, limited
               ? Say("{1} reaches its bound too; of those the first in row order leaves.", {CellName(it, c)})
               : Say("{1} reaches 0 too; of those the first in row order leaves.", {CellName(it, c)}));
  } else if (limited) {
    a = Wrong(p, Say("{1} does not reach a bound at θ = {2}.", {CellName(it, c), Number(it.theta)}));
  } else if (LoopSign(it, c) > 0) {
    // Without limits only a cell that loses can leave: the plain reason.
    a = Wrong(p, Say("{1} is marked + and gains θ; the leaving cell is a cell marked − that θ brings to 0.",
                     {CellName(it, c)}));
  } else {
    // The cell loses and its room is more than θ, so something is left: with amount 9 and θ = 4 it
    // keeps 5.
    const std::int64_t x = it.X(c.i, c.j);
    a = Wrong(p, Say("{1} does not reach 0 at θ = {2}: it keeps {3} − {2} = {4}.",
                     {CellName(it, c), Number(it.theta), Number(x), Number(x - it.theta)}));
  }
  a.wrong_cells = {c};
  return a;
}

// All cells shown are asked for, those off the loop included, and each must match NextAmounts.
PracticeAnswer AnswerNextTable(Practice& p, const PracticeEntry& e) {
  const Iteration& it = p.Table();
  const int rows = Rows(it), cols = Columns(it);
  const std::vector<std::int64_t> next = NextAmounts(it);
  PracticeAnswer a;
  std::string hint;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      const std::size_t k = static_cast<std::size_t>(i) * cols + j;
      MValue v;
      const std::string text = k < e.values.size() ? e.values[k] : "";
      // An empty field does not parse and so counts as wrong; an amount of 0 has to be entered as
      // 0.
      if (ParseMValue(text, &v) && v == MValue{0, next[At(it, {i, j})]}) continue;
      a.wrong_values.push_back(static_cast<int>(k));
      if (!hint.empty()) continue;
      const std::string name = CellName(it, {i, j});
      const int sign = LoopSign(it, {i, j});
      hint = sign > 0   ? Say("{1} is on the loop with +: its amount grows by θ.", {name})
             : sign < 0 ? Say("{1} is on the loop with -: its amount falls by θ.", {name})
                        : Say("{1} is not on the loop: its amount stays.", {name});
    }
  }
  if (a.wrong_values.empty()) {
    ++p.steps_done;
    // From here p.Table() is the following iteration, which the course must hold because the index
    // is not checked. The old shift stays until the new potentials are accepted.
    ++p.iteration;
    return Right(p, PracticeStage::Potentials);
  }
  const std::vector<int> wrong = a.wrong_values;
  a = Wrong(p, hint);
  a.wrong_values = wrong;
  return a;
}

}  // namespace

// Refusals come in order: fixed costs, then the input check and the balance, then a start the
// steps cannot use. The first two return before a task is filled in, while the last leaves task
// and start in the result beside the refusal.
TeachTask TeachTaskOf(const CTabulka& t, const std::int8_t (&nastaveni)[kOptions], TeachStart start) {
  TeachTask r;
  if (nastaveni[SekNaklChar] != 0) {
    r.refusal = Say(
        "with \"Sek. nakl. char.\" the objective is not linear, so the method of potentials does not apply; "
        "vestrin-cli optimum solves it");
    return r;
  }
  // The panel has no prompt for a fictitious rate: the window program's
  // methods add the line, so the panel takes a balanced task only.
  CTabulka prepared = t;
  // The check runs on its own copy, and the start below is made from t again, so nothing that
  // PrepareTask changes reaches the task.
  const Preparation p = PrepareTask(prepared, nastaveni, std::nullopt);
  if (!p.Ready()) {
    r.refusal = report::PreparationRefusal(p);
    if (p.needs_rate) r.refusal = Say("{1}; a method of the program (r, j or s) adds it", {r.refusal});
    return r;
  }
  auto table = std::make_unique<CTabulka>(t);
  const std::vector<std::int64_t> stored = AmountsOf(*table);
  // Must be settled before the method is looked up below, because Stored has no row in
  // kStartMethods.
  if (start == TeachStart::Stored &&
      std::all_of(stored.begin(), stored.end(), [](std::int64_t x) { return x == 0; }))
    start = TeachStart::SzRoh;
  // Has to exist before the method runs and live until it has finished, so that the derivation can
  // be recorded.
  const StartRecorder recording(r.derivation);
  if (start == TeachStart::Stored) {
    r.start_name = Say("the stored table");
  } else {
    // The methods in the order of the method table, after the stored table.
    const StartMethodRow& m = kStartMethods[static_cast<std::size_t>(start) - 1];
    m.run(*table, nastaveni);
    r.start_name = i18n::Quoted(m.name);
  }
  // Task and amounts are read after the method has run, so the start holds what the method stored
  // in the table.
  r.task = StepsTaskOf(*table, nastaveni);
  r.start = AmountsOf(*table);
  if (const auto faults = StartFaults(r.task, r.start); !faults.empty()) {
    r.refusal = Say("the stored amounts cannot start the steps: {1}", {ReasonText(r.task, faults.front())});
    // Only the first fault is worded and the rest are counted: three faults give "and 2 more".
    if (faults.size() > 1) r.refusal += Say(" (and {1} more; see the check)", {Number(faults.size() - 1)});
  }
  return r;
}

Practice StartPractice(const StepsTask& task, const std::vector<std::int64_t>& start, bool ask_reduced) {
  Practice p;
  p.task = task;
  // The whole course is solved here once; the stages afterwards only read it and compare.
  p.course = SolveSteps(task, start);
  p.ask_reduced = ask_reduced;
  return p;
}

int Rows(const Iteration& it) { return it.artificial_lines ? it.m + 1 : it.m; }
int Columns(const Iteration& it) { return it.artificial_lines ? it.n + 1 : it.n; }

PracticeAnswer Answer(Practice& p, const PracticeEntry& e) {
  // Counted before the check and taken back at the end when the course is already done.
  ++p.answers;
  // The cells come from the page: one outside the table is told so before
  // any stage looks it up.
  if (p.stage != PracticeStage::Done) {
    const Iteration& it = p.Table();
    for (const Cell c : e.cells) {
      if (c.i >= 0 && c.j >= 0 && c.i < Rows(it) && c.j < Columns(it)) continue;
      // Widened before the 1 is added, since the largest int would overflow.
      PracticeAnswer a = Wrong(
          p, Say("The table has no cell D{1} O{2}.", {std::to_string(static_cast<long long>(c.i) + 1),
                                                      std::to_string(static_cast<long long>(c.j) + 1)}));
      return a;
    }
  }
  switch (p.stage) {
    case PracticeStage::Potentials:
      return AnswerPotentials(p, e);
    case PracticeStage::Reduced:
      return AnswerReduced(p, e);
    case PracticeStage::Entering:
      return AnswerEntering(p, e);
    case PracticeStage::Loop:
      return AnswerLoop(p, e);
    case PracticeStage::Theta:
      return AnswerTheta(p, e);
    case PracticeStage::Leaving:
      return AnswerLeaving(p, e);
    case PracticeStage::NextTable:
      return AnswerNextTable(p, e);
    case PracticeStage::Done:
      break;
  }
  --p.answers;
  return {};
}

// Gives the entry in the layout that Answer takes, so it can be sent back as the student's own. It
// counts the reveal but does not move the stage, and at Done it returns an empty entry uncounted.
PracticeEntry Reveal(Practice& p) {
  PracticeEntry e;
  if (p.stage == PracticeStage::Done) return e;
  ++p.reveals;
  const Iteration& it = p.Table();
  const int rows = Rows(it), cols = Columns(it);
  switch (p.stage) {
    case PracticeStage::Potentials:
      // Until the potentials of this table are accepted, the shift is the one from the table
      // before, or the default on the first.
      for (int i = 0; i < rows; ++i) e.values.push_back(MText(StudentU(p, i)));
      for (int j = 0; j < cols; ++j) e.values.push_back(MText(StudentV(p, j)));
      break;
    case PracticeStage::Reduced:
      for (int i = 0; i < rows; ++i) {
        // The empty text keeps a basic cell's place, so the later fields stay at their indices.
        for (int j = 0; j < cols; ++j) e.values.push_back(it.Basic(i, j) ? "" : MText(it.Reduced(i, j)));
      }
      break;
    case PracticeStage::Entering:
      if (it.entering) {
        e.cells = {*it.entering};
      } else {
        e.optimal = true;
      }
      break;
    case PracticeStage::Loop:
      e.cells = it.loop;
      break;
    case PracticeStage::Theta:
      e.values = {Number(it.theta)};
      break;
    case PracticeStage::Leaving:
      e.cells = {*it.leaving};
      break;
    case PracticeStage::NextTable: {
      const std::vector<std::int64_t> next = NextAmounts(it);
      for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) e.values.push_back(Number(next[At(it, {i, j})]));
      }
      break;
    }
    case PracticeStage::Done:
      break;
  }
  return e;
}

// Adding the shift to u and taking it from v leaves u + v unchanged: u = 2 and v = 5 with shift 3
// become 5 and 2, and the sum stays 7.
MValue StudentU(const Practice& p, int i) { return p.Table().u[i] + p.shift; }
MValue StudentV(const Practice& p, int j) { return p.Table().v[j] - p.shift; }

MValue RateOf(const StepsTask& t, int i, int j) {
  // The first part of an MValue is the coefficient of M and the second the plain number, so a real
  // rate of 7 is {0, 7}.
  if (Real(t, i, j)) return {0, t.rate[static_cast<std::size_t>(i) * t.n + j]};
  if (i == t.m && j == t.n) return {};
  // An artificial route is made unattractive in the sense of the task: +M when minimising, -M when
  // maximising. The corner where both artificial lines meet costs 0.
  return {t.maximise ? -1 : 1, 0};
}

std::int64_t LimitOf(const StepsTask& t, int i, int j) {
  return Real(t, i, j) ? t.limit[static_cast<std::size_t>(i) * t.n + j] : kNoLimit;
}

int LoopSign(const Iteration& it, Cell c) {
  for (std::size_t k = 0; k < it.loop.size(); ++k) {
    // Signs alternate by position, so the order of it.loop matters. Four cells read + - + - from
    // the entering cell, or - + - + when that cell comes down from its limit.
    if (it.loop[k] == c) return ((k % 2 == 0) != it.entering_decreases) ? 1 : -1;
  }
  return 0;
}

std::vector<std::int64_t> NextAmounts(const Iteration& it) {
  std::vector<std::int64_t> x = it.x;
  // With θ = 4 a cell marked + goes from 3 to 7 and one marked - from 9 to 5; the total of each
  // line stays the same.
  for (const Cell c : it.loop) x[At(it, c)] += LoopSign(it, c) * it.theta;
  return x;
}

std::string CellName(const Iteration& it, Cell c) {
  return "D" + Index(it, true, c.i) + " O" + Index(it, false, c.j);
}

// Reads a sum of signed terms, each a plain number or a multiple of M. "-2M+5" gives -2 for M and
// then 5 for the number. The result is written only after the whole text has been read, so on
// false the caller's value is untouched.
bool ParseMValue(std::string_view text, MValue* value) {
  std::string s;
  for (std::size_t k = 0; k < text.size(); ++k) {
    // U+2212, the minus sign, as the panel and the reports print it.
    if (text.substr(k, 3) == "\xE2\x88\x92") {
      s += '-';
      // The sign takes three bytes: two are skipped here and the loop's own step passes the third.
      k += 2;
    } else if (text[k] != ' ') {
      s += text[k] == 'm' ? 'M' : text[k];
    }
  }
  if (s.empty()) return false;
  MValue v;
  std::size_t k = 0;
  bool any = false;
  while (k < s.size()) {
    int sign = 1;
    if (s[k] == '+' || s[k] == '-') {
      sign = s[k] == '-' ? -1 : 1;
      ++k;
    } else if (any) {
      // Only the first term may come without a sign.
      return false;
    }
    std::int64_t number = 0;
    std::size_t digits = 0;
    while (k < s.size() && s[k] >= '0' && s[k] <= '9') {
      // Fifteen digits stay well within 64 bits, so the number cannot overflow while it is built.
      if (++digits > 15) return false;
      number = number * 10 + (s[k] - '0');
      ++k;
    }
    if (k < s.size() && s[k] == 'M') {
      if (v.k != 0) return false;
      // M without digits counts as 1M, so "-M" gives -1.
      v.k = sign * (digits == 0 ? 1 : number);
      ++k;
    } else {
      if (digits == 0 || v.c != 0) return false;
      v.c = sign * number;
    }
    any = true;
  }
  *value = v;
  return true;
}

}  // namespace optimality
