// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The steps and check commands on one task file: the refusals, the renderings
// and the page written through the replacing writer; check's summary of a
// class, one line a file.
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <utility>

#include "cli/commands.h"
#include "cli/course_report.h"
#include "cli/exercises.h"
#include "cli/steps_report.h"
#include "i18n/i18n.h"
#include "optimality/assignment.h"
#include "report/course.h"

namespace cli {

// The engines' data is what this file renders.
using namespace optimality;
namespace {

// Fixed charges make the objective a step function of the amounts: the
// potentials prove nothing about it.
Fault FixedCostsRefusal(const std::string& file, const char* command) {
  // The file name fills {1} twice, the second time inside the command suggested to the user.
  return {
      kExitBadInput,
      Fmt(Tr("{1}: with \"Sek. nakl. char.\" the objective is not linear, so {2} (the method of potentials) does "
             "not apply; vestrin-cli optimum {1} solves it"),
          {file, command})};
}

// Turns the ranges asked for into real iteration numbers. Each end is resolved by itself: with 7
// iterations, (3, 0) becomes 3 to 7 and (0, 0) only the seventh. The pairs are copied, so the
// arguments stay as given, and ends beyond count pass through unchanged.
Shown ShownOf(const Args& a, std::size_t count) {
  Shown s;
  for (auto [from, to] : a.iterations) {
    if (from == 0) from = count;  // "last"
    if (to == 0) to = count;
    s.ranges.emplace_back(from, to);
  }
  return s;
}

// "10", "0.5": the seconds as given.
std::string SecondsText(double seconds) {
  // The stream's default format drops trailing zeros, where std::to_string would give "10.000000".
  std::ostringstream s;
  s << seconds;
  return s.str();
}

}  // namespace

// Balances the task, obtains a start, checks it, solves, and only then writes. Each failure
// returns before the terminal gets any of the answer.
int Steps(const Args& a, Task& task, Io& io) {
  if (task.options[SekNaklChar] != 0) return io.Fail(FixedCostsRefusal(a.input, "steps"));
  Preparation prepared;
  if (auto f = Balance(a, task, &prepared)) return io.Fail(*f);
  const int rows = prepared.rows, columns = prepared.columns;
  // The table the course starts from: the task itself or the one a method returns. The owner,
  // solved, is declared out here so that the table outlives the branch that makes it.
  const Task* started = &task;
  std::unique_ptr<Task> solved;
  std::string start_name = Tr("the stored table");
  StartTrace derivation;
  std::string start_code = "stored";
  // Only stored amounts pass through ClearFictitiousLine; a method is given the balanced task and
  // brings its own amounts.
  if (a.method == "stored") {
    ClearFictitiousLine(task.table, prepared);
  } else {
    // No method given means "nw". Any other name must be a known key by now, since the result is
    // dereferenced at once.
    const Method& m = *FindMethod(a.method.empty() ? "nw" : a.method);
    bool complete = false;
    {
      // The block limits the recorder's life to the run of the method, so derivation is filled by
      // that run alone.
      const StartRecorder recording(derivation);
      solved = RunMethod(m, task, complete);
    }
    started = solved.get();
    start_name = i18n::Quoted(m.name);
    start_code = m.key;
  }
  const StepsTask t = StepsTaskOf(started->table, started->options, prepared);
  const std::vector<std::int64_t> start = AmountsOf(started->table);
  // Guards SolveSteps against a start it cannot use, whichever way the start was made. The message
  // explains the first fault and counts the others: 3 faults give "and 2 more".
  if (const auto faults = StartFaults(t, start); !faults.empty()) {
    std::string message = Fmt(Tr("{1}: the stored amounts cannot start the steps: {2}"),
                              {a.input, ReasonText(t, faults.front())});
    if (faults.size() > 1) {
      message += Fmt(Tr(" (and {1} more; see vestrin-cli check)"), {std::to_string(faults.size() - 1)});
    }
    return io.Fail({kExitBadInput, message});
  }
  StepsLimits limits;
  limits.seconds = a.time_limit;
  StepsResult r = SolveSteps(t, start, limits);
  // Attached after solving, because the assignment of r would replace it. For the stored table it
  // stays empty.
  r.derivation = std::move(derivation);
  // An unfinished course leaves here, before any page or document is written. The two messages
  // separate the user's time limit, which can be raised, from the fixed cap on the number of
  // tables.
  if (r.status == StepsStatus::Stopped) {
    if (r.time_ran_out) {
      return io.Fail(
          {kExitUsage, Fmt(Tr("{1}: the course was stopped after {2} tables, at the time limit of {3} s; "
                              "give more with --time-limit SECONDS"),
                           {a.input, std::to_string(r.tables), SecondsText(a.time_limit)})});
    }
    return io.Fail(
        {kExitUsage, Fmt(Tr("{1}: the course was stopped after {2} tables, the most a course of {3} x {4} "
                            "may take ({5} for each cell of the table with its artificial lines)"),
                         {a.input, std::to_string(r.tables), std::to_string(rows), std::to_string(columns),
                          std::to_string(StepsLimits::kCapPerCell)})});
  }
  // Files are written before anything is reported, so that "written" is claimed only for files
  // that succeeded.
  if (!a.html.empty()) {
    const std::string title = Printable(a.input);
    if (auto f =
            WriteStream(a.html, [&](std::ostream& page) { WriteStepsPage(page, t, r, start_name, title); })) {
      return io.Fail(*f);
    }
  }
  if (!a.latex.empty()) {
    // The file's name heads the document: a long path would run off the page.
    const std::string heading = Printable(std::filesystem::path(a.input).filename().string());
    if (auto f =
            WriteStream(a.latex, [&](std::ostream& doc) { doc << LatexCourse(t, r, start_name, heading); })) {
      return io.Fail(*f);
    }
  }
  // The selection applies to the JSON and the terminal text; the page and the LaTeX document are
  // given the whole course.
  const Shown shown = ShownOf(a, r.iterations.size());
  if (a.json) {
    nlohmann::json head{{"file", a.input}};
    if (!a.html.empty()) head["written"] = a.html;
    if (!a.latex.empty()) head["written_latex"] = a.latex;
    JsonWriter w(io);
    WriteStepsJson(w, t, r, start_code, head, shown);
    return kExitOk;
  }
  if (!a.html.empty() && !a.text) {
    // The page holds the course; the terminal gets its outcome.
    const unsigned long n = r.iterations.size();
    // Stopped has already returned, so a status other than Optimal means here that no feasible
    // distribution exists.
    io.out << Printable(a.input) << ": "
           << (r.status == StepsStatus::Optimal
                   ? Fmt(TrN("optimal, HKF {1}, {2} iteration", "optimal, HKF {1}, {2} iterations", n),
                         {std::to_string(r.objective), std::to_string(n)})
                   : Fmt(TrN("no feasible distribution, {1} iteration",
                             "no feasible distribution, {1} iterations", n),
                         {std::to_string(n)}))
           << "; " << Tr("Written:") << ' ' << Printable(a.html) << '\n';
    if (!a.latex.empty()) io.out << Tr("Written:") << ' ' << Printable(a.latex) << '\n';
    return kExitOk;
  }
  if (!a.headed) io.out << Printable(a.input) << ":\n";
  TellSteps(io.out, t, r, start_name, shown);
  if (!a.html.empty()) io.out << Tr("Written:") << ' ' << Printable(a.html) << '\n';
  if (!a.latex.empty()) io.out << Tr("Written:") << ' ' << Printable(a.latex) << '\n';
  return kExitOk;
}

// Grades the stored amounts without improving them. A poor grade still returns kExitOk: the exit
// code tells whether the check could be made, not how the work turned out.
int Check(const Args& a, Task& task, Io& io) {
  if (task.options[SekNaklChar] != 0) return io.Fail(FixedCostsRefusal(a.input, "check"));
  // Taken from the table as it was stored, before Balance and ClearFictitiousLine work on it.
  const std::vector<Reason> outside = AmountsOutside(task.table);
  // A task whose margins are all 1 is also graded as an assignment, as
  // stored: the method makes its own dummy lines.
  const StepsTask stored = StepsTaskOf(task.table, task.options);
  std::optional<AssignmentGrade> assignment;
  // Stays empty for other tasks, and the JSON and text branches below then leave the assignment
  // part out.
  if (IsAssignmentTask(stored)) assignment = GradeAssignment(stored, AmountsOf(task.table));
  // The task is balanced and refused as the steps balance and refuse it.
  Preparation prepared;
  if (auto f = Balance(a, task, &prepared)) return io.Fail(*f);
  ClearFictitiousLine(task.table, prepared);
  const StepsTask t = StepsTaskOf(task.table, task.options, prepared);
  Grade g = GradeTable(t, AmountsOf(task.table));
  // The amounts found outside the table lead the list, ahead of the problems GradeTable reports.
  g.problems.insert(g.problems.begin(), outside.begin(), outside.end());
  // One tab-separated line: file, feasible, objective, optimum, gap, verdict. It takes precedence
  // over JSON and leaves out the assignment grade.
  if (a.summary) {
    // The dash stays when there is no gap to give; otherwise 3.254 becomes "3.25 %", and Decimal
    // gets the finished text.
    char gap[32] = "-";
    if (g.gap_percent) std::snprintf(gap, sizeof gap, "%.2f %%", *g.gap_percent);
    io.out << Escaped(a.input) << '\t' << (g.feasible ? Tr("yes") : Tr("no")) << '\t' << g.objective << '\t'
           << (g.optimum ? std::to_string(*g.optimum) : "-") << '\t' << i18n::Decimal(gap) << '\t'
           << VerdictText(VerdictOf(g)) << '\n';
    // The totals are optional. A file refused earlier never reaches this point, so it is not
    // counted here.
    if (io.summary != nullptr) {
      ++io.summary->files;
      io.summary->optimal += g.optimal ? 1 : 0;
      io.summary->feasible += g.feasible ? 1 : 0;
    }
    return kExitOk;
  }
  if (a.json) {
    nlohmann::json j = GradeJson(t, g);
    j["file"] = a.input;
    if (assignment) j["assignment"] = AssignmentGradeJson(stored, *assignment);
    EmitJson(io, j);
  } else {
    if (!a.headed) io.out << Printable(a.input) << ":\n";
    TellGrade(io.out, t, g);
    if (assignment) PrintAssignmentGrade(io.out, stored, *assignment);
  }
  return kExitOk;
}

}  // namespace cli
