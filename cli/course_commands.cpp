// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The assign and ranges commands on one task file: the refusals, the
// renderings and the page written through the replacing writer.
#include <ostream>
#include <sstream>

#include "cli/commands.h"
#include "cli/course_report.h"
#include "i18n/i18n.h"

namespace cli {

using namespace optimality;
namespace {

// Fixed charges are no rate of a route: neither the method nor the ranging
// applies to them.
Fault FixedCosts(const std::string& file, const char* command) {
  return {kExitBadInput,
          Fmt(Tr("{1}: with \"Sek. nakl. char.\" the objective is not linear, so {2} does not apply; "
                 "vestrin-cli optimum {1} solves it"),
              {file, command, file})};
}

// The page, when asked for, then the report.
template <typename Html, typename Json, typename Text>
int Report(const Args& a, Io& io, Html html, Json json, Text text) {
  if (!a.html.empty()) {
    const std::string page = [&] {
      const i18n::ForFile utf8;
      return html();
    }();
    if (auto f = WriteFile(a.html, page.data(), page.size())) return io.Fail(*f);
  }
  if (a.json) {
    // The report's own object, not a copy of it: copying a large one
    // doubled the memory it needs.
    nlohmann::json j = json();
    j["file"] = a.input;
    if (!a.html.empty()) j["written"] = a.html;
    EmitJson(io, j);
    return kExitOk;
  }
  // A terminal without UTF-8 gets the symbols of the course in ASCII.
  std::ostringstream body;
  text(body);
  io.out << Printable(a.input) << ":\n" << i18n::Plain(std::move(body).str());
  if (!a.html.empty()) io.out << Fmt(Tr("Written: {1}"), {Printable(a.html)}) << '\n';
  return kExitOk;
}

}  // namespace

// A rectangular assignment task is not balanced, and must not be: the method
// adds its own dummy lines, so the task is not balanced first.
int Assign(const Args& a, Task& task, Io& io) {
  if (task.options[SekNaklChar] != 0) return io.Fail(FixedCosts(a.input, "assign"));
  const StepsTask t = StepsTaskOf(task.table, task.options);
  const AssignmentResult r = SolveAssignment(t);
  if (r.status == AssignmentStatus::NotAssignment) {
    const bool row = r.not_unit->i >= 0;
    const std::string line =
        row ? "D" + std::to_string(r.not_unit->i + 1) : "O" + std::to_string(r.not_unit->j + 1);
    return io.Fail(
        {kExitBadInput,
         Fmt(row ? Tr("{1}: not an assignment task: the availability of {2} is {3}, and every margin of "
                      "an assignment task is 1; vestrin-cli steps {1} solves it as a transportation task")
                 : Tr("{1}: not an assignment task: the capacity of {2} is {3}, and every margin of an "
                      "assignment task is 1; vestrin-cli steps {1} solves it as a transportation task"),
             {a.input, line, std::to_string(r.margin), a.input})});
  }
  if (r.status == AssignmentStatus::Infeasible) {
    return io.Fail(
        {kExitBadInput, Fmt(Tr("{1}: infeasible: no assignment avoids the forbidden routes (route limit "
                               "0); at most {2} of {3} rows can be assigned"),
                            {a.input, std::to_string(r.assignable), std::to_string(r.k)})});
  }
  const bool limits = task.options[MezniZpusobilost] != 0;
  return Report(
      a, io, [&] { return AssignmentHtml(r, Printable(a.input)); }, [&] { return AssignmentJson(r, limits); },
      [&](std::ostream& out) { PrintAssignment(out, r); });
}

// The ranging belongs to the basis that steps reaches from the north-west
// corner, so that both commands speak of the same optimal table.
int RangesCommand(const Args& a, Task& task, Io& io) {
  if (task.options[SekNaklChar] != 0) return io.Fail(FixedCosts(a.input, "ranges"));
  if (auto f = Balance(a, task)) return io.Fail(*f);
  bool complete = false;
  const auto started = RunMethod(*FindMethod("nw"), task, complete);
  const StepsTask t = StepsTaskOf(started->table, started->options);
  std::vector<std::int64_t> start = AmountsOf(started->table);
  if (!StartFaults(t, start).empty()) start.assign(start.size(), 0);  // the steps then start from nothing
  const Ranges r = SolveRanges(t, start);
  if (r.status != RangesStatus::Optimal) {
    return io.Fail(
        {kExitBadInput, Fmt(Tr("{1}: infeasible: no distribution meets every margin within the route "
                               "limits; vestrin-cli optimum {1} says how much can be placed"),
                            {a.input, a.input})});
  }
  return Report(
      a, io, [&] { return RangesHtml(t, r, Printable(a.input)); }, [&] { return RangesJson(t, r); },
      [&](std::ostream& out) { PrintRanges(out, t, r); });
}

}  // namespace cli
