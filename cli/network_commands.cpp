// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The transship and bottleneck commands on one file: the refusals, the
// rewritten task written as a task file, the page written through the
// replacing writer, and the report.
#include <algorithm>
#include <ostream>
#include <sstream>

#include "cli/commands.h"
#include "cli/network_report.h"
#include "cli/steps_report.h"
#include "files/files.h"
#include "i18n/i18n.h"
#include "methods/methods.h"

namespace cli {

using namespace optimality;

namespace {

std::string N(std::int64_t v) { return std::to_string(v); }

// The steps of a task as `steps --json` gives them, as one value.
nlohmann::json StepsJsonOf(const StepsTask& t, const StepsResult& r, const std::string& start) {
  // WriteStepsJson writes only through a JsonWriter on an Io, so it is given a string stream, and
  // the text it leaves is parsed back into a value that the caller can nest under a key of its own
  // object. The second stream is never read.
  std::ostringstream text, ignored;
  Io inner{text, ignored, true};
  inner.jsonl = true;
  JsonWriter w(inner);
  WriteStepsJson(w, t, r, start, nlohmann::json::object());
  // parse throws unless the text holds exactly one JSON value, so nothing else may be written to
  // `text` before this line.
  return nlohmann::json::parse(text.str());
}

// The rewritten task as the window program keeps it, when it fits: 50 x 50,
// margins of a task file, and (for its forbidden cells and capacities) route
// limits up to 65535 under "Mezni zpusobilost".
std::optional<std::string> AsTask(const TransshipResult& r, Task& task) {
  // Returns nothing when the task fits and the translated reason when it does not. After a refusal
  // `task` may be filled in part, so the caller must not encode it.
  const StepsTask& t = r.task;
  if (t.m > kMaxDim || t.n > kMaxDim) {
    return Fmt(Tr("it has {1} rows and {2} columns, a task file at most 50 of each"), {N(t.m), N(t.n)});
  }
  // Margins are 64-bit here and 32-bit in the table. The added buffer can carry a margin past
  // INT32_MAX though each amount in the file is below it: a sole supplier of 2000000000 that also
  // passes goods on gets the row margin 4000000000. Both loops must run before the casts below.
  for (const std::int64_t margin : t.a) {
    if (margin > INT32_MAX) return Fmt(Tr("a margin of {1} is more than a task file holds"), {N(margin)});
  }
  for (const std::int64_t margin : t.b) {
    if (margin > INT32_MAX) return Fmt(Tr("a margin of {1} is more than a task file holds"), {N(margin)});
  }
  // SetDim takes the columns first and the rows second, while Tab is indexed by the row and then
  // the column.
  task.table.SetDim(t.n, t.m);
  for (int i = 0; i < t.m; ++i) {
    for (int j = 0; j < t.n; ++j) {
      const std::size_t k = static_cast<std::size_t>(i) * t.n + j;
      // Without a limit a route carries at most the smaller of its margins.
      const std::int64_t limit = t.limit[k] == kNoLimit ? std::min(t.a[static_cast<std::size_t>(i)],
                                                                   t.b[static_cast<std::size_t>(j)])
                                                        : t.limit[k];
      // The limit is stored in 16 bits, and the cast below would cut a larger one without notice.
      // An unlimited route between margins of 70000 and 80000 needs the limit 70000, so such a
      // task is refused.
      if (limit > 65535) {
        return Fmt(Tr("the route D{1} O{2} needs the limit {3}, and a task file holds up to 65535"),
                   {N(i + 1), N(j + 1), N(limit)});
      }
      task.table.Tab[i][j].C = static_cast<std::uint16_t>(t.rate[k]);
      task.table.Tab[i][j].M = static_cast<std::uint16_t>(limit);
    }
    // The supplies stand in the extra column kMargin of their rows; the requirements go into the
    // extra row kMargin below.
    task.table.Tab[i][kMargin].X = static_cast<std::int32_t>(t.a[static_cast<std::size_t>(i)]);
  }
  for (int j = 0; j < t.n; ++j)
    task.table.Tab[kMargin][j].X = static_cast<std::int32_t>(t.b[static_cast<std::size_t>(j)]);
  task.options[MezniZpusobilost] = 1;
  CountC2(task.table, task.options);
  return std::nullopt;
}

}  // namespace

// The command reads a network, not a task: the row of the table gives it an
// empty task, which it leaves alone.
int Transship(const Args& a, Task& /*task*/, Io& io) {
  // Each refusal up to the solved network returns before the task file, the page or the report is
  // begun, so a failed run of these steps leaves earlier output files as they were.
  std::optional<Fault> fault;
  const std::string text = ReadAll(a.input, kCsvLimit, Beyond::Refuse, fault);
  if (fault) return io.Fail(*fault);
  Network net;
  std::string error;
  if (!ImportNetwork(text, net, error)) return io.Fail({kExitBadInput, a.input + ": " + error});
  // The sums are 64-bit because a single amount may already be as large as a 32-bit integer holds.
  std::int64_t supply = 0, demand = 0;
  for (const NetNode& v : net.nodes) {
    if (v.kind == NodeKind::Supplier) supply += v.amount;
    if (v.kind == NodeKind::Consumer) demand += v.amount;
  }
  // This test stands before the balance test, so a network without supply is refused even when a
  // fictitious rate is given.
  if (supply == 0) return io.Fail({kExitBadInput, Fmt(Tr("{1}: the suppliers offer nothing"), {a.input})});
  // Offered 60 and required 45 without a rate ends here, with a message that a fictitious consumer
  // takes 15. With --fictitious-rate the same network goes on to SolveTransship.
  if (supply != demand && !a.fictitious_rate) {
    return io.Fail(
        {kExitUsage,
         Fmt(supply > demand
                 ? Tr("{1}: the network is not balanced (offered {2}, required {3}): a fictitious "
                      "consumer takes {4}; give its rate with --fictitious-rate N")
                 : Tr("{1}: the network is not balanced (offered {2}, required {3}): a fictitious "
                      "supplier makes up {4}; give its rate with --fictitious-rate N"),
             {a.input, N(supply), N(demand), N(supply > demand ? supply - demand : demand - supply)})});
  }
  StepsLimits limits;
  limits.seconds = a.time_limit;
  // The fallback 0 is used only for a balanced network, since an unbalanced one without a rate has
  // returned above.
  const TransshipResult r = SolveTransship(net, a.fictitious_rate.value_or(0), limits);
  switch (r.status) {
    case TransshipStatus::Optimal:
      break;
    // The result holds indices into net.nodes; they are turned into quoted names, and the number
    // of names chooses between the singular and the plural message.
    case TransshipStatus::Unreachable: {
      std::vector<std::string> names;
      for (const int v : r.unreachable) names.push_back(Quoted(net.nodes[static_cast<std::size_t>(v)].name));
      std::string list;
      for (const std::string& s : names) list += (list.empty() ? "" : ", ") + s;
      return io.Fail(
          {kExitBadInput,
           Fmt(TrN("{1}: the consumer {2} cannot be reached: no path of arcs leads to it from a "
                   "supplier that offers something",
                   "{1}: the consumers {2} cannot be reached: no path of arcs leads to them from a "
                   "supplier that offers something",
                   names.size()),
               {a.input, list})});
    }
    case TransshipStatus::Infeasible:
      return io.Fail(
          {kExitBadInput, Fmt(Tr("{1}: infeasible: the arcs and their capacities leave {2} of the goods "
                                 "without a way"),
                              {a.input, N(r.unplaced)})});
    case TransshipStatus::Stopped:
      return io.Fail({kExitUsage, Fmt(Tr("{1}: the course was stopped after {2} tables; give more with "
                                         "--time-limit SECONDS"),
                                      {a.input, N(r.steps.tables)})});
  }
  // The rewritten task is built and encoded in memory first, so a task that does not fit returns
  // before WriteFile is called.
  if (!a.output.empty()) {
    Task written;
    if (auto why = AsTask(r, written)) {
      return io.Fail({kExitBadInput, Fmt(Tr("{1}: the rewritten task does not fit a task file: {2}"),
                                         {Printable(a.output), *why})});
    }
    const TaskBytes bytes = EncodeTask(written.table, written.options);
    if (auto f = WriteFile(a.output, bytes.data(), bytes.size())) return io.Fail(*f);
  }
  // By now the task file, if one was asked for, is already written; a failure of the page ends the
  // run with an error but leaves that file in place.
  if (!a.html.empty()) {
    const std::string title = Printable(a.input);
    if (auto f = WriteStream(a.html, [&](std::ostream& page) { WriteTransshipPage(page, net, r, title); })) {
      return io.Fail(*f);
    }
  }
  if (a.json) {
    nlohmann::json j{{"file", a.input}};
    // update merges the report's keys into the top level beside "file", so a key added to
    // TransshipJson must not be named "file", "steps", "written" or "page".
    j.update(TransshipJson(net, r));
    j["steps"] = StepsJsonOf(r.task, r.steps, "buffers");
    if (!a.output.empty()) j["written"] = a.output;
    if (!a.html.empty()) j["page"] = a.html;
    EmitJson(io, j);
    return kExitOk;
  }
  if (!a.headed) io.out << Printable(a.input) << ":\n";
  TellTransship(io.out, net, r);
  for (const std::string* file : {&a.output, &a.html}) {
    if (!file->empty()) io.out << Tr("Written:") << ' ' << Printable(*file) << '\n';
  }
  return kExitOk;
}

int Bottleneck(const Args& a, Task& task, Io& io) {
  if (task.options[SekNaklChar] != 0) {
    return io.Fail({kExitBadInput, Fmt(Tr("{1}: with \"Sek. nakl. char.\" the objective is not linear, so "
                                          "bottleneck does not apply; vestrin-cli optimum {1} solves it"),
                                       {a.input})});
  }
  // The sizes are taken before Balance, which may add a line to the task. A count that has grown
  // marks the added line, whose index from 0 equals the old count: 3 rows that become 4 give
  // fictitious_row 3.
  const int rows = task.table.DimY, columns = task.table.DimX;
  if (auto f = Balance(a, task)) return io.Fail(*f);
  StepsTask t = StepsTaskOf(task.table, task.options);
  if (t.m > rows) t.fictitious_row = rows;
  if (t.n > columns) t.fictitious_column = columns;
  StepsLimits limits;
  limits.seconds = a.time_limit;
  const BottleneckResult r = SolveBottleneck(t, limits);
  if (r.status == BottleneckStatus::Infeasible) {
    // The threshold 0 tells CutText that no route was forbidden for its time, so the reason speaks
    // of "routes" and not of "routes faster than" some time.
    return io.Fail(
        {kExitBadInput, Fmt(Tr("{1}: infeasible: no plan meets every margin within the route limits: {2}"),
                            {a.input, CutText(r.cut, 0)})});
  }
  if (r.status == BottleneckStatus::Stopped) {
    return io.Fail({kExitUsage, Fmt(Tr("{1}: the course was stopped after {2} tables; give more with "
                                       "--time-limit SECONDS"),
                                    {a.input, N(r.steps.tables)})});
  }
  // The page is written before anything goes to io.out, so a failed write is reported without a
  // finished report in front of it.
  if (!a.html.empty()) {
    const std::string title = Printable(a.input);
    if (auto f = WriteStream(a.html, [&](std::ostream& page) { WriteBottleneckPage(page, t, r, title); })) {
      return io.Fail(*f);
    }
  }
  if (a.json) {
    nlohmann::json j{{"file", a.input}};
    j.update(BottleneckJson(t, r));
    // Here "written" names the page; in Transship that key names the task file, and the page is
    // under "page".
    if (!a.html.empty()) j["written"] = a.html;
    EmitJson(io, j);
    return kExitOk;
  }
  if (!a.headed) io.out << Printable(a.input) << ":\n";
  TellBottleneck(io.out, t, r);
  if (!a.html.empty()) io.out << Tr("Written:") << ' ' << Printable(a.html) << '\n';
  return kExitOk;
}

}  // namespace cli
