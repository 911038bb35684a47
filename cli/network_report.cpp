// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The reports of transship and bottleneck: the lines of each part (the
// rewrite, the answer on the network, the thresholds) made once and put into
// the text, the page and, as data, the JSON. Sections: names and numbers;
// transship; bottleneck.
#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "cli/cli.h"
#include "cli/network_report.h"
#include "i18n/i18n.h"
#include "report/course.h"

namespace cli {

using namespace optimality;

namespace {

std::string N(std::int64_t v) { return std::to_string(v); }
// The index of a cell in the arrays kept row by row: with 4 columns, row 2 and column 1, both
// counted from 0, give 2 * 4 + 1 = 9.
std::size_t K(const StepsTask& t, int i, int j) { return static_cast<std::size_t>(i) * t.n + j; }

std::string Joined(const std::vector<std::string>& words) {
  std::string s;
  for (const std::string& w : words) s += (s.empty() ? "" : ", ") + w;
  return s;
}

// The same lines serve the text and the page. For the text they pass through i18n::Plain here; for
// the page PageLines escapes them instead, so the lines themselves must hold neither markup nor
// escapes for HTML.
void Put(std::ostream& out, const std::vector<std::string>& lines) {
  for (const std::string& s : lines) out << i18n::Plain(s) << '\n';
}

// Node names from the input are part of these lines, so the escaping is done here, at the last
// step. A line escaped earlier as well would show its entities as text.
std::string PageLines(const std::vector<std::string>& lines) {
  std::string s = "<pre>";
  for (const std::string& l : lines) s += HtmlEscaped(l) + "\n";
  return s + "</pre>\n";
}

// ---- transship -------------------------------------------------------------

const std::string& NodeName(const Network& net, int v) { return net.nodes[static_cast<std::size_t>(v)].name; }

// A node's name as the report shows it: as written when it is UTF-8 text
// without control characters ("Plzeň"), escaped otherwise.
std::string Shown(const std::string& name) {
  // The cast matters where char is signed: the bytes of "ň" would be negative, count as below 0x20
  // and send an ordinary name to Escaped.
  const bool plain = IsUtf8(name) && std::none_of(name.begin(), name.end(), [](char c) {
                       return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
                     });
  return plain ? name : Escaped(name);
}

std::string RowName(const Network& net, const TransshipResult& r, int i) {
  // A negative entry in row_node or column_node marks the fictitious line, which has no node; it
  // must be tested before the value is used as an index into net.nodes.
  const int v = r.row_node[static_cast<std::size_t>(i)];
  return v < 0 ? Tr("fictitious supplier") : Shown(NodeName(net, v));
}
std::string ColumnName(const Network& net, const TransshipResult& r, int j) {
  const int v = r.column_node[static_cast<std::size_t>(j)];
  return v < 0 ? Tr("fictitious consumer") : Shown(NodeName(net, v));
}

// "D3 Kolin (transit point: 0 + B = 60)".
std::string LineText(const Network& net, const TransshipResult& r, bool row, int k) {
  const int v = row ? r.row_node[static_cast<std::size_t>(k)] : r.column_node[static_cast<std::size_t>(k)];
  const std::int64_t margin =
      row ? r.task.a[static_cast<std::size_t>(k)] : r.task.b[static_cast<std::size_t>(k)];
  const std::string label = (row ? "D" : "O") + N(k + 1);
  if (v < 0)
    return label + " " + (row ? Tr("fictitious supplier") : Tr("fictitious consumer")) + " (" + N(margin) +
           ")";
  const NetNode& node = net.nodes[static_cast<std::size_t>(v)];
  // Only a node that both sends and receives had the buffer added to its margin, so only there is
  // it taken off again for display. With B = 60, a supplier of 25 that passes goods on has the
  // margin 85 and is shown as "25 + B = 85".
  const bool both = Sends(net, v) && Receives(net, v);
  const char* kind = node.kind == NodeKind::Supplier   ? Tr("supplier")
                     : node.kind == NodeKind::Consumer ? Tr("consumer")
                                                       : Tr("transit point");
  const std::string amount = both ? Fmt(Tr("{1} + B = {2}"), {N(margin - r.buffer), N(margin)}) : N(margin);
  return label + " " + Shown(node.name) + " (" + kind + (both ? Tr(", passes goods on") : "") + ": " +
         amount + ")";
}

// A missing arc alone does not make a cell forbidden. The cells of a fictitious line have no arc
// either, nor does a node's own cell, where it keeps the buffer it does not pass on; both are
// shown with their rate and limit.
bool Prohibited(const TransshipResult& r, int i, int j) {
  const std::size_t k = K(r.task, i, j);
  const int u = r.row_node[static_cast<std::size_t>(i)], v = r.column_node[static_cast<std::size_t>(j)];
  return r.cell_arc[k] < 0 && u >= 0 && v >= 0 && u != v;
}

// Gives "M" for a forbidden cell, "7" for the rate 7 without a limit and "7/20" with the capacity
// 20. Prohibited is asked first, since its cells would otherwise appear with the limit 0.
std::string CellText(const TransshipResult& r, int i, int j) {
  if (Prohibited(r, i, j)) return "M";
  const std::size_t k = K(r.task, i, j);
  std::string s = N(r.task.rate[k]);
  if (r.task.limit[k] != kNoLimit) s += "/" + N(r.task.limit[k]);
  return s;
}

std::vector<std::string> RewriteLines(const Network& net, const TransshipResult& r) {
  std::vector<std::string> lines;
  // The counts are indexed by the value of NodeKind and read back as suppliers, consumers and
  // transit points. The enumeration must keep that order from 0, and a further kind needs a longer
  // array.
  int kinds[3] = {0, 0, 0};
  for (const NetNode& v : net.nodes) ++kinds[static_cast<int>(v.kind)];
  lines.push_back(
      Fmt(Tr("Transport through transit points (the transshipment task): suppliers {1}, consumers {2}, "
             "transit points {3}, arcs {4}; offered {5}, required {6}."),
          {N(kinds[0]), N(kinds[1]), N(kinds[2]), N(static_cast<std::int64_t>(net.arcs.size())), N(r.supply),
           N(r.demand)}));
  lines.emplace_back();
  lines.push_back(Tr("Step 1: the network rewritten to a transportation task."));
  lines.push_back(
      Tr("  Every node that can send is a row, every node that can receive is a column; a node with "
         "arcs in and out passes goods on and is on both sides."));
  lines.push_back(
      Fmt(Tr("  Buffer stock B = {1}, the total supply: no plan passes more than all that is offered "
             "through one node, so B bounds no plan; a node on both sides has B added to its own amount "
             "in its row and in its column, and what it does not pass on it sends to itself at the rate "
             "0."),
          {N(r.buffer)}));
  // With 60 offered and 45 required this line names 15. The block after it handles the opposite
  // case with the difference turned round, so the number shown is positive in both.
  if (r.task.fictitious_column >= 0) {
    lines.push_back(
        Fmt(Tr("  The suppliers offer {1} more than the consumers require: a fictitious consumer takes "
               "it, from the suppliers' own amounts only."),
            {N(r.supply - r.demand)}));
  }
  if (r.task.fictitious_row >= 0) {
    lines.push_back(
        Fmt(Tr("  The consumers require {1} more than the suppliers offer: a fictitious supplier makes "
               "it up, to the consumers' own needs only."),
            {N(r.demand - r.supply)}));
  }
  lines.push_back(Tr("  Rows:"));
  for (int i = 0; i < r.task.m; ++i) lines.push_back("    " + LineText(net, r, true, i));
  lines.push_back(Tr("  Columns:"));
  for (int j = 0; j < r.task.n; ++j) lines.push_back("    " + LineText(net, r, false, j));
  lines.push_back(
      Tr("  Rates (M: no arc, the route is forbidden, held as the route limit 0; R/L: the capacity L "
         "of an arc is its route limit):"));
  // Each column is one wider than the longest cell, so neighbours stay apart: a table whose
  // longest cell is "120/40" gets the width 7. Counting bytes is enough, because a cell holds only
  // digits, '/' or "M".
  std::size_t width = 3;
  for (int i = 0; i < r.task.m; ++i) {
    for (int j = 0; j < r.task.n; ++j) width = std::max(width, CellText(r, i, j).size() + 1);
  }
  std::ostringstream head;
  // The empty field of 4 stands above the row labels, which are set to the same width below; the
  // two must change together.
  head << "    " << std::setw(4) << "";
  for (int j = 0; j < r.task.n; ++j) head << std::setw(static_cast<int>(width)) << "O" + N(j + 1);
  lines.push_back(head.str());
  for (int i = 0; i < r.task.m; ++i) {
    std::ostringstream row;
    // setw holds for one item only, but left and right stay in force, so the stream is set back to
    // right before the rates are written.
    row << "    " << std::setw(4) << std::left << "D" + N(i + 1) << std::right;
    for (int j = 0; j < r.task.n; ++j) row << std::setw(static_cast<int>(width)) << CellText(r, i, j);
    lines.push_back(row.str());
  }
  return lines;
}

// Turns the solved task back into flows on the arcs of the network, checks the sum of their costs
// against the total, and closes with the potentials that prove the plan optimal.
std::vector<std::string> AnswerLines(const Network& net, const TransshipResult& r) {
  std::vector<std::string> lines;
  lines.push_back(Tr("Step 3: the answer on the network."));
  std::vector<std::string> terms;
  for (std::size_t e = 0; e < net.arcs.size(); ++e) {
    if (r.flow[e] == 0) continue;
    const NetArc& a = net.arcs[e];
    // A flow of 40 at the rate 3 gives "40 x 3 = 120", and the 120 is kept in `terms` for the
    // total below. The note on capacity needs a limit that is set and fully used.
    lines.push_back(
        "  " + Shown(NodeName(net, a.from)) + " -> " + Shown(NodeName(net, a.to)) + ": " + N(r.flow[e]) +
        " x " + N(a.rate) + " = " + N(r.flow[e] * a.rate) +
        (a.limit != kNoLimit && r.flow[e] == a.limit ? Fmt(Tr(" (at its capacity {1})"), {N(a.limit)}) : ""));
    terms.push_back(N(r.flow[e] * a.rate));
  }
  std::vector<std::string> through, left;
  for (std::size_t v = 0; v < net.nodes.size(); ++v) {
    // A negative value leaves the node out of the list, while 0 is printed, so a point through
    // which nothing passed can still be listed. TransshipJson follows the same rule.
    if (r.through[v] >= 0) through.push_back(Shown(net.nodes[v].name) + " " + N(r.through[v]));
    if (r.left[v] > 0) left.push_back(Shown(net.nodes[v].name) + " " + N(r.left[v]));
  }
  if (!through.empty())
    lines.push_back(Fmt(Tr("  Passed on through the transit points: {1}."), {Joined(through)}));
  // `left` holds either what stays at the suppliers or what the consumers lack; the presence of
  // the fictitious column decides which of the two sentences is right.
  if (!left.empty()) {
    lines.push_back(Fmt(r.task.fictitious_column >= 0
                            ? Tr("  Left at the suppliers (the fictitious consumer): {1}.")
                            : Tr("  Lacking at the consumers (the fictitious supplier): {1}."),
                        {Joined(left)}));
  }
  // What the arcs do not account for is the cost of the fictitious line, as a node's own cell has
  // the rate 0. With the objective 290 and arcs costing 120 and 140, the remaining 30 becomes the
  // last term: "290 = 120 + 140 + 30". At a fictitious rate of 0 nothing is added.
  std::int64_t fictitious = r.objective;
  for (std::size_t e = 0; e < net.arcs.size(); ++e) fictitious -= r.flow[e] * net.arcs[e].rate;
  if (fictitious > 0) terms.push_back(N(fictitious));
  lines.push_back(Fmt(Tr("  Total cost: {1}{2}."),
                      {N(r.objective), terms.size() > 1 ? " = " +
                                                              [&] {
                                                                std::string s;
                                                                for (const std::string& t : terms)
                                                                  s += (s.empty() ? "" : " + ") + t;
                                                                return s;
                                                              }()
                                                        : std::string()}));
  // Needs at least one iteration, since back() on an empty list is undefined. The potentials of
  // the last table are the ones that prove the plan, so this may be called only for an optimal
  // result; Transship returns earlier for the other statuses it handles.
  const Iteration& last = r.steps.iterations.back();
  std::vector<std::string> u, v;
  for (int i = 0; i < r.task.m; ++i)
    u.push_back(RowName(net, r, i) + " " + MText(last.u[static_cast<std::size_t>(i)]));
  for (int j = 0; j < r.task.n; ++j)
    v.push_back(ColumnName(net, r, j) + " " + MText(last.v[static_cast<std::size_t>(j)]));
  lines.push_back(
      Fmt(Tr("  Proof: the potentials of the rewritten task, u (rows) {1}; v (columns) {2}: "
             "u + v = C on the basic cells and C − u − v ≥ 0 on every other route that may carry more, "
             "so no plan on the network costs less."),
          {Joined(u), Joined(v)}));
  return lines;
}

}  // namespace

// The text and the page both name the start by this translated sentence. The JSON does not use it:
// Transship passes the fixed word "buffers" there, so that the data do not change with the
// language.
std::string TransshipStart() { return Tr("the buffers at the nodes' own cells"); }

// Steps 1 and 3 are lists of lines that the page shares, while step 2 is written straight to the
// stream by TellSteps; the calls must stay in this order for the numbering of the steps to read
// on.
void TellTransship(std::ostream& out, const Network& net, const TransshipResult& r) {
  Put(out, RewriteLines(net, r));
  out << '\n' << i18n::Plain(Tr("Step 2: the transportation task by the method of potentials.")) << '\n';
  TellSteps(out, r.task, r.steps, TransshipStart());
  out << '\n';
  Put(out, AnswerLines(net, r));
}

// Node names go in as the file has them, not through Shown, so a program can match them with its
// input. Indices are not given: a row or column is known by its name, and a fictitious one is
// null.
nlohmann::json TransshipJson(const Network& net, const TransshipResult& r) {
  nlohmann::json j;
  j["objective"] = r.objective;
  nlohmann::json flows = nlohmann::json::array(), through = nlohmann::json::array(),
                 left = nlohmann::json::array();
  for (std::size_t e = 0; e < net.arcs.size(); ++e) {
    if (r.flow[e] > 0) {
      flows.push_back({{"from", NodeName(net, net.arcs[e].from)},
                       {"to", NodeName(net, net.arcs[e].to)},
                       {"amount", r.flow[e]}});
    }
  }
  for (std::size_t v = 0; v < net.nodes.size(); ++v) {
    if (r.through[v] >= 0) through.push_back({{"node", net.nodes[v].name}, {"amount", r.through[v]}});
    if (r.left[v] > 0) left.push_back({{"node", net.nodes[v].name}, {"amount", r.left[v]}});
  }
  j["flows"] = flows;
  j["through"] = through;
  // The key is present only for an unbalanced network, so a reader of the JSON has to allow for
  // its absence.
  if (r.supply != r.demand) j["left"] = left;
  j["buffer"] = r.buffer;
  nlohmann::json task;
  nlohmann::json rows = nlohmann::json::array(), columns = nlohmann::json::array();
  for (const int v : r.row_node)
    rows.push_back(v < 0 ? nlohmann::json(nullptr) : nlohmann::json(NodeName(net, v)));
  for (const int v : r.column_node)
    columns.push_back(v < 0 ? nlohmann::json(nullptr) : nlohmann::json(NodeName(net, v)));
  nlohmann::json rates = nlohmann::json::array(), limits = nlohmann::json::array();
  for (int i = 0; i < r.task.m; ++i) {
    nlohmann::json rate_row = nlohmann::json::array(), limit_row = nlohmann::json::array();
    for (int jj = 0; jj < r.task.n; ++jj) {
      const std::size_t k = K(r.task, i, jj);
      // A forbidden route is null in both tables, while a route without a limit is null only in
      // "limits". The rate has to be looked at first to tell them apart.
      const bool prohibited = Prohibited(r, i, jj);
      rate_row.push_back(prohibited ? nlohmann::json(nullptr) : nlohmann::json(r.task.rate[k]));
      limit_row.push_back(prohibited || r.task.limit[k] == kNoLimit ? nlohmann::json(nullptr)
                                                                    : nlohmann::json(r.task.limit[k]));
    }
    rates.push_back(rate_row);
    limits.push_back(limit_row);
  }
  task["rows"] = rows;
  task["columns"] = columns;
  task["rates"] = rates;
  // These margins include the buffer for each node that is on both sides; the value under "buffer"
  // must be subtracted to get back the node's own amount.
  task["supplies"] = r.task.a;
  task["capacities"] = r.task.b;
  task["limits"] = limits;
  j["task"] = task;
  return j;
}

void WriteTransshipPage(std::ostream& h, const Network& net, const TransshipResult& r,
                        const std::string& title) {
  h << HtmlPageHead(title, StepsStyle()) << "<h1>" << HtmlEscaped(title) << "</h1>\n"
    << PageLines(RewriteLines(net, r)) << "<h2>"
    << HtmlEscaped(Tr("Step 2: the transportation task by the method of potentials.")) << "</h2>\n";
  // WriteStepsSection writes to the same stream, so it has to stand between the two expressions,
  // after the heading of step 2 and before the answer and the closing tags.
  WriteStepsSection(h, r.task, r.steps, TransshipStart());
  h << PageLines(AnswerLines(net, r)) << "</body>\n</html>\n";
}

// ---- bottleneck ------------------------------------------------------------

namespace {

std::string Cell(int i, int j) { return "D" + N(i + 1) + " O" + N(j + 1); }

// A task without a fictitious line has an index below 0 for it, which no cell matches, so no
// separate test is needed.
bool FictitiousCell(const StepsTask& t, int i, int j) {
  return i == t.fictitious_row || j == t.fictitious_column;
}

// Lists the cells that carry something, as "D1 O3: 20", counted from 1. The cells of a fictitious
// line are listed too, and a cell with 0 is left out.
std::string PlanText(const StepsTask& t, const std::vector<std::int64_t>& x) {
  std::vector<std::string> cells;
  for (int i = 0; i < t.m; ++i) {
    for (int j = 0; j < t.n; ++j) {
      if (x[K(t, i, j)] > 0) cells.push_back(Cell(i, j) + ": " + N(x[K(t, i, j)]));
    }
  }
  return Joined(cells);
}

// The routes newly forbidden at a threshold: those of time from `time` up to
// (not including) `before`; the first dozen named, the rest counted.
std::string ForbiddenText(const StepsTask& t, std::int64_t time, std::int64_t before) {
  std::vector<std::string> cells;
  std::size_t more = 0;
  for (int i = 0; i < t.m; ++i) {
    for (int j = 0; j < t.n; ++j) {
      const std::int64_t c = t.rate[K(t, i, j)];
      // Skips the routes that cannot be news at this threshold: those of a fictitious line, which
      // take no time, those with the limit 0, which carry nothing anyway, the faster ones that
      // stay open, and those forbidden at an earlier threshold. With `time` 9 and `before` 12, the
      // times 9, 10 and 11 remain.
      if (FictitiousCell(t, i, j) || t.limit[K(t, i, j)] == 0 || c < time || c >= before) continue;
      if (cells.size() < 12) {
        cells.push_back(Cell(i, j) + " (" + N(c) + ")");
      } else {
        // The scan goes on after the twelfth name only to count: 15 routes give 12 names and " and
        // 3 more".
        ++more;
      }
    }
  }
  std::string s = Joined(cells);
  if (more > 0) s += Fmt(Tr(" and {1} more"), {N(static_cast<std::int64_t>(more))});
  return s;
}

// Indices from 0 become the labels used in the tables: 0 and 2 with the prefix "D" give "D1" and
// "D3".
std::vector<std::string> Names(const std::vector<int>& lines, const char* prefix) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const int k : lines) out.push_back(prefix + N(k + 1));
  return out;
}

std::vector<std::string> ThresholdLines(const StepsTask& t, const BottleneckResult& r) {
  std::vector<std::string> lines;
  lines.push_back(
      Tr("Time-minimising transportation task: the rates are the times of the routes, and a plan takes "
         "as long as its slowest route that carries something (the routes of a fictitious line take no "
         "time). The threshold method: forbid every route at or above the time of the current plan, "
         "and look for a plan without them, until there is none."));
  lines.emplace_back();
  lines.push_back(Fmt(Tr("Starting solution (over every route): time {1}."), {N(r.first_time)}));
  lines.push_back("  " + PlanText(t, r.first));
  // The first threshold has none before it, so every time counts as below this bound and all
  // routes at or above the threshold are named as new.
  std::int64_t before = INT64_MAX;
  for (std::size_t k = 0; k < r.thresholds.size(); ++k) {
    const Threshold& th = r.thresholds[k];
    lines.push_back(
        Fmt(Tr("Threshold {1}: the routes of time {2} and more forbidden; newly {3}."),
            {N(static_cast<std::int64_t>(k + 1)), N(th.time), ForbiddenText(t, th.time, before)}));
    // A threshold holds either a plan or a cut, depending on `feasible`, and only the matching
    // part may be read. The cut is given the threshold's time, so that its reason speaks of the
    // routes faster than that.
    if (th.feasible) {
      lines.push_back(Fmt(Tr("  A plan without them exists, found by chains of reallocation: time {1}."),
                          {N(th.plan_time)}));
      lines.push_back("  " + PlanText(t, th.plan));
    } else {
      lines.push_back(Fmt(Tr("  No plan without them: {1}"), {CutText(th.cut, th.time)}));
    }
    // The next threshold names only routes below this one. That relies on the thresholds being
    // stored with falling times; in another order the word "newly" would be wrong.
    before = th.time;
  }
  lines.push_back(Fmt(Tr("The least time T = {1}: no plan is faster."), {N(r.time)}));
  return lines;
}

std::vector<std::string> TotalLines(const BottleneckResult& r) {
  return {Fmt(Tr("Time T = {1}, the least total among the plans of time {1}: Σ C·X = {2}."),
              {N(r.time), N(r.total)})};
}

}  // namespace

std::string BottleneckStart() { return Tr("the last plan of the threshold method"); }

// States why no plan exists: the chosen consumers need more than can reach them. If they need 50,
// the suppliers with unlimited routes to them offer 30 and limited routes from the others bring at
// most 15, the text ends in "45 < 50". With `below` at 0 the reason holds for all routes and no
// time is named.
std::string CutText(const BottleneckCut& c, std::int64_t below) {
  const std::string consumers = Joined(Names(c.consumers, "O"));
  std::string s =
      Fmt(TrN("{1} needs {2};", "{1} need {2} in all;", c.consumers.size()), {consumers, N(c.need)});
  const std::string routes = below > 0 ? Fmt(Tr("routes faster than {1}"), {N(below)}) : Tr("routes");
  // An empty list gets a sentence of its own, since the other one would have no supplier to name.
  // The limited routes, if there are any, are added after either of them.
  if (c.suppliers.empty()) {
    s += " " + Fmt(Tr("no supplier has {1} to them without a limit"), {routes});
  } else {
    s += " " + Fmt(Tr("only {1} have {2} to them without a limit, and they offer {3}"),
                   {Joined(Names(c.suppliers, "D")), routes, N(c.offer)});
  }
  if (c.limited > 0) {
    s += Fmt(Tr("; the limited routes from the other suppliers bring at most {1}"), {N(c.limited)});
  }
  // The sum of both bounds is what can arrive at most, and the cut proves something only while it
  // is less than the need.
  return s + Fmt(Tr(": {1} < {2}."), {N(c.offer + c.limited), N(c.need)});
}

void TellBottleneck(std::ostream& out, const StepsTask& t, const BottleneckResult& r) {
  Put(out, ThresholdLines(t, r));
  out << '\n'
      << i18n::Plain(
             Fmt(Tr("Among the plans of time {1}, the least total Σ C·X by the method of potentials, the "
                    "routes slower than {1} forbidden (route limit 0):"),
                 {N(r.time)}))
      << '\n';
  // The second phase runs on r.allowed, where routes slower than T have the limit 0, and not on
  // `t`, which the thresholds above describe. With `t` here the tables would not match the task
  // that r.steps solved.
  TellSteps(out, r.allowed, r.steps, BottleneckStart());
  out << '\n';
  Put(out, TotalLines(r));
}

nlohmann::json BottleneckJson(const StepsTask& t, const BottleneckResult& r) {
  nlohmann::json j;
  j["time"] = r.time;
  nlohmann::json plan = nlohmann::json::array();
  for (int i = 0; i < t.m; ++i) {
    for (int jj = 0; jj < t.n; ++jj) {
      // Each entry is [row, column, amount] with the lines counted from 1: 20 in the first row and
      // third column is [1, 3, 20]. A fictitious line is included when it carries something.
      if (r.plan[K(t, i, jj)] > 0) plan.push_back({i + 1, jj + 1, r.plan[K(t, i, jj)]});
    }
  }
  j["plan"] = plan;
  j["total"] = r.total;
  j["first_time"] = r.first_time;
  nlohmann::json thresholds = nlohmann::json::array();
  for (const Threshold& th : r.thresholds) {
    nlohmann::json o{{"time", th.time}, {"feasible", th.feasible}};
    if (th.feasible) {
      o["plan_time"] = th.plan_time;
    } else {
      // The lines of the cut are counted from 1, as in the plan and in the labels D1 and O1 of the
      // text. These keys are present only for an infeasible threshold, and "plan_time" only for a
      // feasible one.
      std::vector<int> s, c;
      for (const int k : th.cut.suppliers) s.push_back(k + 1);
      for (const int k : th.cut.consumers) c.push_back(k + 1);
      o["suppliers"] = s;
      o["consumers"] = c;
      o["need"] = th.cut.need;
      o["offer"] = th.cut.offer;
      o["limited"] = th.cut.limited;
    }
    thresholds.push_back(o);
  }
  j["thresholds"] = thresholds;
  // The last table of the second phase, so the potentials belong to r.allowed and prove the least
  // total among the plans of time T. They say nothing of the time itself, which the cut of an
  // infeasible threshold proves. At least one iteration is needed.
  const Iteration& last = r.steps.iterations.back();
  std::vector<std::int64_t> u, v;
  // Only the part `.c` of each potential goes into the data, as a plain number; AnswerLines prints
  // its potentials through MText instead.
  for (int i = 0; i < t.m; ++i) u.push_back(last.u[static_cast<std::size_t>(i)].c);
  for (int k = 0; k < t.n; ++k) v.push_back(last.v[static_cast<std::size_t>(k)].c);
  j["proof"] = {{"u", u}, {"v", v}};
  return j;
}

void WriteBottleneckPage(std::ostream& h, const StepsTask& t, const BottleneckResult& r,
                         const std::string& title) {
  // The heading is the same sentence that TellBottleneck prints. The two stand apart in the code,
  // so a change to one has to be made in the other for the page and the text to agree.
  h << HtmlPageHead(title, StepsStyle()) << "<h1>" << HtmlEscaped(title) << "</h1>\n"
    << PageLines(ThresholdLines(t, r)) << "<h2>"
    << HtmlEscaped(
           Fmt(Tr("Among the plans of time {1}, the least total Σ C·X by the method of potentials, the "
                  "routes slower than {1} forbidden (route limit 0):"),
               {N(r.time)}))
    << "</h2>\n";
  // As in the text, the tables shown are those of r.allowed, while the plan lines above come from
  // `t`; both have the same rows and columns, so the labels D and O mean the same lines throughout
  // the page.
  WriteStepsSection(h, r.allowed, r.steps, BottleneckStart());
  h << PageLines(TotalLines(r)) << "</body>\n</html>\n";
}

}  // namespace cli
