// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The Hungarian method and the ranging as text, JSON and HTML, and the grade
// of a stored assignment. Every text a user reads goes through Tr with the
// English as its msgid, and Fmt puts the values into it.
//
// Sections: text helpers (Joined, ListOf, Table, Escape, PageHead); the
// matrices, stars and lines as text; the proof, the minima, the reasons; the
// plan, rates and pairs tables; the assignment as text, JSON and HTML; the
// ranges as text, JSON and HTML; the grade of a stored assignment.
#include <algorithm>
#include <ostream>
#include <sstream>

#include "cli/course_report.h"
#include "i18n/i18n.h"
#include "report/course.h"

namespace cli {

using namespace optimality;
namespace {

std::string Str(std::int64_t v) { return std::to_string(v); }

// Dummy lines carry a prime after their number.
std::string RowName(int i, int m) { return "D" + Str(i + 1) + (i >= m ? "'" : ""); }
std::string ColumnName(int j, int n) { return "O" + Str(j + 1) + (j >= n ? "'" : ""); }
std::string PairName(Cell c, int m, int n) { return RowName(c.i, m) + " " + ColumnName(c.j, n); }

std::string Joined(const std::vector<std::string>& words) {
  std::string s;
  for (std::size_t k = 0; k < words.size(); ++k) s += (k > 0 ? ", " : "") + words[k];
  return s;
}

template <typename F>
std::string ListOf(std::size_t count, F word) {
  std::vector<std::string> words;
  for (std::size_t k = 0; k < count; ++k) words.push_back(word(k));
  return Joined(words);
}

std::string Number(std::int64_t w) { return w == kForbidden ? "M" : Str(w); }
// A missing bound is no bound at all: −∞ below, ∞ above, or the word where
// the terminal has no such signs (a "-" would read as a minus sign).
std::string End(const std::optional<Bound>& b, bool lower) {
  if (b) return Str(b->value);
  if (!i18n::Utf8()) return Tr("unbounded");
  return lower ? "−∞" : "∞";
}

// The characters a terminal shows: δ counts as one.
std::size_t Shown(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
  return n;
}

// Columns of text, each as wide as its widest entry, aligned to the right
// except the last column when it is free text.
void Table(std::ostream& out, const std::vector<std::vector<std::string>>& rows, bool text_last) {
  std::vector<std::size_t> w;
  for (const auto& row : rows) {
    if (w.size() < row.size()) w.resize(row.size(), 0);
    for (std::size_t k = 0; k < row.size(); ++k) w[k] = std::max(w[k], Shown(row[k]));
  }
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t k = 0; k < row.size(); ++k) {
      const std::string pad(w[k] - Shown(row[k]), ' ');
      const bool left = text_last && k + 1 == row.size();
      line += "  " + (left ? row[k] : pad + row[k]);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << '\n';
  }
}

const char* kStyle =
    "body { font-family: sans-serif; margin: 1.5em; }\n"
    "table { border-collapse: collapse; margin: 0.5em 0; }\n"
    "th, td { border: 1px solid #888; padding: 0.2em 0.5em; text-align: right; }\n"
    "th { background: #eee; }\n"
    "td.line { background: #dde8ff; }\n"
    "td.cross { background: #b8ccf5; }\n"
    "td.star, td.basic { font-weight: bold; }\n"
    "td.star::after { content: \"*\"; }\n"
    "td.basic { background: #dde8ff; }\n"
    "td.text { text-align: left; }\n"
    "section { break-inside: avoid; page-break-inside: avoid; }\n";

std::string PageHead(const std::string& title) {
  return HtmlPageHead(title, kStyle) + "<h1>" + HtmlEscaped(title) + "</h1>\n";
}

// ---- The Hungarian method ----

const std::vector<std::int64_t>& MatrixBefore(const AssignmentResult& r, std::size_t round) {
  return round == 0 ? r.reduced : r.iterations[round - 1].matrix;
}

bool Starred(const HungarianIteration& it, int i, int j) {
  return std::ranges::find(it.starred, Cell{i, j}) != it.starred.end();
}

// The square matrix with its line names; stars marked when a round is given.
std::vector<std::vector<std::string>> MatrixText(const AssignmentResult& r,
                                                 const std::vector<std::int64_t>& w,
                                                 const HungarianIteration* round) {
  std::vector<std::vector<std::string>> rows{{""}};
  for (int j = 0; j < r.k; ++j) rows[0].push_back(ColumnName(j, r.n));
  for (int i = 0; i < r.k; ++i) {
    std::vector<std::string> row{RowName(i, r.m)};
    for (int j = 0; j < r.k; ++j)
      row.push_back(Number(r.At(w, i, j)) + (round && Starred(*round, i, j) ? "*" : ""));
    rows.push_back(row);
  }
  return rows;
}

std::string Dummies(const AssignmentResult& r) {
  std::vector<std::string> names;
  for (int i = r.m; i < r.k; ++i) names.push_back(RowName(i, r.m));
  for (int j = r.n; j < r.k; ++j) names.push_back(ColumnName(j, r.n));
  return Joined(names);
}

std::string Heading(const AssignmentResult& r) {
  return Fmt(r.maximise ? Tr("Hungarian method: {1} x {2}, maximised.")
                        : Tr("Hungarian method: {1} x {2}, minimised."),
             {Str(r.m), Str(r.n)});
}

std::string StarsText(const AssignmentResult& r, const HungarianIteration& it, bool first) {
  std::string s =
      Fmt(Tr("Independent zeros (*): {1}; {2} of {3}"),
          {ListOf(it.starred.size(), [&](std::size_t k) { return PairName(it.starred[k], r.m, r.n); }),
           Str(static_cast<std::int64_t>(it.starred.size())), Str(r.k)});
  return s + (first ? Tr(" (each row takes its first zero in a free column, rows in order; then more along "
                         "alternating paths of zeros).")
                    : ".");
}

std::string LinesText(const AssignmentResult& r, const HungarianIteration& it) {
  std::vector<std::string> parts;
  if (!it.rows.empty()) {
    parts.push_back(Fmt(TrN("row {1}", "rows {1}", it.rows.size()),
                        {ListOf(it.rows.size(), [&](std::size_t k) { return RowName(it.rows[k], r.m); })}));
  }
  if (!it.columns.empty()) {
    parts.push_back(
        Fmt(TrN("column {1}", "columns {1}", it.columns.size()),
            {ListOf(it.columns.size(), [&](std::size_t k) { return ColumnName(it.columns[k], r.n); })}));
  }
  const std::size_t lines = it.rows.size() + it.columns.size();
  const std::string count = Fmt(TrN("{1} line", "{1} lines", lines), {Str(static_cast<std::int64_t>(lines))});
  return Fmt(it.smallest
                 ? Tr("Covering lines: {1}; {2} for n = {3}, fewer: no assignment among the zeros yet.")
                 : Tr("Covering lines: {1}; {2} for n = {3}: the starred zeros are the assignment."),
             {Joined(parts), count, Str(r.k)});
}

std::string SmallestText(const HungarianIteration& it) {
  return Fmt(
      Tr("Smallest uncovered element: {1}, subtracted from the uncovered cells and added where two lines "
         "cross."),
      {Str(*it.smallest)});
}

std::string AssignmentText(const AssignmentResult& r) {
  std::string pairs = ListOf(r.assignment.size(), [&](std::size_t k) {
    const Cell c = r.assignment[k];
    return PairName(c, r.m, r.n) + " (" + Str(r.At(r.rates, c.i, c.j)) + ")";
  });
  std::string s = Fmt(Tr("Assignment: {1}; HKF {2}."), {pairs, Str(r.objective)});
  std::vector<std::string> free;
  for (int i = 0; i < r.k; ++i) {
    const int j = r.column_of[i];
    if (i >= r.m && j < r.n) free.push_back(ColumnName(j, r.n));
    if (i < r.m && j >= r.n) free.push_back(RowName(i, r.m));
  }
  if (!free.empty()) s += " " + Fmt(Tr("Left to the dummy lines: {1}."), {Joined(free)});
  return s;
}

bool Adjusted(const AssignmentResult& r) {
  return std::any_of(r.iterations.begin(), r.iterations.end(),
                     [](const HungarianIteration& it) { return it.smallest.has_value(); });
}

// u and v followed from the matrices shown: a row starts at its minimum and
// a column at its minimum; subtracting δ from the uncovered cells and adding
// it where two lines cross is adding δ to u of every uncovered row and taking
// it from v of every covered column. Empty when no round adjusted anything.
std::string DualsText(const AssignmentResult& r) {
  if (!Adjusted(r)) return "";
  auto term = [](std::int64_t d, bool plus) { return std::string(plus ? " + " : " − ") + Str(d); };
  std::string u, v;
  for (int i = 0; i < r.k; ++i) {
    std::string s = Str(r.row_minima[static_cast<std::size_t>(i)]);
    std::int64_t total = r.row_minima[static_cast<std::size_t>(i)];
    for (const HungarianIteration& it : r.iterations) {
      if (!it.smallest || std::find(it.rows.begin(), it.rows.end(), i) != it.rows.end()) continue;
      s += term(*it.smallest, true);
      total += *it.smallest;
    }
    if (r.maximise) s = Str(r.top) + " − (" + s + ")";
    const std::string value = Str(r.maximise ? r.top - total : total);
    u += (u.empty() ? "" : "; ") + std::string("u") + Str(i + 1) + " = " +
         (s == value ? s : s + " = " + value);
  }
  for (int j = 0; j < r.k; ++j) {
    std::string s = Str(r.column_minima[static_cast<std::size_t>(j)]);
    std::int64_t total = r.column_minima[static_cast<std::size_t>(j)];
    for (const HungarianIteration& it : r.iterations) {
      if (!it.smallest || std::find(it.columns.begin(), it.columns.end(), j) == it.columns.end()) continue;
      s += term(*it.smallest, false);
      total -= *it.smallest;
    }
    if (r.maximise) s = "−(" + s + ")";
    const std::string value = Str(r.maximise ? -total : total);
    v += (v.empty() ? "" : "; ") + std::string("v") + Str(j + 1) + " = " +
         (s == value ? s : s + " = " + value);
  }
  return Fmt(
      r.maximise
          ? Tr("u and v from the matrices shown: each row and each column starts at its minimum; each "
               "smallest uncovered element δ adds δ to every uncovered row and takes δ from every covered "
               "column (that is what subtracting it from the uncovered cells and adding it where two lines "
               "cross does); maximising on max(C) − C, u = max(C) − the row's total and v = −(the column's "
               "total): {1}; {2}.")
          : Tr("u and v from the matrices shown: each row and each column starts at its minimum; each "
               "smallest uncovered element δ adds δ to every uncovered row and takes δ from every covered "
               "column (that is what subtracting it from the uncovered cells and adding it where two lines "
               "cross does): {1}; {2}."),
      {u, v});
}

std::string ProofText(const AssignmentResult& r) {
  const std::string u = ListOf(r.u.size(), [&](std::size_t k) { return Str(r.u[k]); });
  const std::string v = ListOf(r.v.size(), [&](std::size_t k) { return Str(r.v[k]); });
  if (Adjusted(r)) {
    return Fmt(r.maximise
                   ? Tr("Proof: u = {1} and v = {2}: u_i + v_j >= C_ij on every allowed cell and = on the "
                        "assignment, so no assignment yields more than sum u + sum v = {3}.")
                   : Tr("Proof: u = {1} and v = {2}: u_i + v_j <= C_ij on every allowed cell and = on the "
                        "assignment, so no assignment costs less than sum u + sum v = {3}."),
               {u, v, Str(r.objective)});
  }
  if (r.maximise) {
    return Fmt(
        Tr("Proof: u = {1} (max(C) = {2} less what was subtracted from each row) and v = {3} (less what was "
           "subtracted from each column): u_i + v_j >= C_ij on every allowed cell and = on the assignment, "
           "so no assignment yields more than sum u + sum v = {4}."),
        {u, Str(r.top), v, Str(r.objective)});
  }
  return Fmt(
      Tr("Proof: u = {1} and v = {2}, what was subtracted from each row and column: u_i + v_j <= C_ij on "
         "every allowed cell and = on the assignment, so no assignment costs less than sum u + sum v = {3}."),
      {u, v, Str(r.objective)});
}

std::string MinimaText(const char* text, const std::vector<std::int64_t>& minima) {
  return Fmt(text, {ListOf(minima.size(), [&](std::size_t k) { return Str(minima[k]); })});
}

// ---- The ranging ----

std::string CellName(Cell c) { return PairName(c, INT32_MAX, INT32_MAX); }

std::string StateText(const CellRange& c) {
  if (c.fixed) return Tr("limit 0");
  if (c.basic) return Tr("basic");
  return c.at_limit ? Tr("at limit") : Tr("at 0");
}

std::string RateReason(const CellRange& c) {
  if (c.fixed) return Tr("the limit 0 holds it at 0, whatever its rate");
  auto one = [&](const char* side, const std::optional<Bound>& b) {
    return Fmt(side, {b->cell == c.cell ? std::string(Tr("its own reduced cost"))
                                        : Fmt(Tr("the reduced cost of {1}"), {CellName(b->cell)})});
  };
  std::vector<std::string> parts;
  if (c.from) parts.push_back(one(Tr("from: {1} reaches 0"), c.from));
  if (c.to) parts.push_back(one(Tr("to: {1} reaches 0"), c.to));
  if (parts.empty()) return Tr("no reduced cost depends on it");
  return parts.size() == 1 ? parts[0] : parts[0] + "; " + parts[1];
}

std::string PairReason(const StepsTask& t, const PairRange& p) {
  auto one = [&](const char* side, const std::optional<Bound>& b) {
    return Fmt(side, {b->at_limit ? Fmt(Tr("{1} reaches its limit {2}"),
                                        {CellName(b->cell),
                                         Str(t.limit[static_cast<std::size_t>(b->cell.i) * t.n + b->cell.j])})
                                  : Fmt(Tr("{1} reaches 0"), {CellName(b->cell)})});
  };
  std::string s = one(Tr("from: {1}"), p.from);
  if (p.to) s += "; " + one(Tr("to: {1}"), p.to);
  return s;
}

std::string PlanHeading(const Ranges& r) {
  return Fmt(
      Tr("Plan: the optimum that steps reaches from the north-west corner, HKF {1} ([ ] basic, * at the route "
         "limit):"),
      {Str(r.objective)});
}

const char* DegenerateText() {
  return Tr(
      "The optimal basis is degenerate (a basic cell sits at 0 or at its limit): the intervals are this "
      "basis's, and the plan may stay optimal a little further.");
}

std::vector<std::vector<std::string>> PlanText(const StepsTask& t, const Ranges& r) {
  std::vector<std::vector<std::string>> rows{{""}};
  for (int j = 0; j < t.n; ++j) rows[0].push_back(ColumnName(j, t.n));
  rows[0].push_back("a");
  rows[0].push_back("u");
  for (int i = 0; i < t.m; ++i) {
    std::vector<std::string> row{RowName(i, t.m)};
    for (int j = 0; j < t.n; ++j) {
      const std::size_t k = static_cast<std::size_t>(i) * t.n + j;
      const std::string x = Str(r.plan[k]);
      row.push_back(r.basic[k] ? "[" + x + "]" : r.cells[k].at_limit ? x + "*" : x);
    }
    row.push_back(Str(t.a[i]));
    row.push_back(Str(r.u[i]));
    rows.push_back(row);
  }
  std::vector<std::string> b{"b"}, v{"v"};
  for (int j = 0; j < t.n; ++j) {
    b.push_back(Str(t.b[j]));
    v.push_back(Str(r.v[j]));
  }
  rows.push_back(b);
  rows.push_back(v);
  return rows;
}

std::vector<std::vector<std::string>> RatesText(const StepsTask& t, const Ranges& r) {
  std::vector<std::vector<std::string>> rows{
      {Tr("Cell"), "C", Tr("State"), "C - u - v", Tr("From"), Tr("To"), Tr("Reason")}};
  for (std::size_t k = 0; k < r.cells.size(); ++k) {
    const CellRange& c = r.cells[k];
    rows.push_back({CellName(c.cell), Str(t.rate[k]), StateText(c), Str(c.reduced_cost), End(c.from, true),
                    End(c.to, false), RateReason(c)});
  }
  return rows;
}

std::vector<std::vector<std::string>> PairsText(const StepsTask& t, const Ranges& r) {
  std::vector<std::vector<std::string>> rows{
      {Tr("Pair"), Fmt(Tr("{1} from"), {"δ"}), Fmt(Tr("{1} to"), {"δ"}), Tr("HKF per unit"), Tr("Reason")}};
  for (const PairRange& p : r.pairs) {
    rows.push_back(
        {CellName(p.pair), End(p.from, true), End(p.to, false), Str(p.hkf_per_unit), PairReason(t, p)});
  }
  return rows;
}

const char* RatesHeading() {
  return Tr("Rate intervals: the plan stays optimal while the rate lies within:");
}
// The symbols stay out of the message ids, which are ASCII.
std::string PairsHeading() {
  return Fmt(
      Tr("Margin changes: supplier and consumer changed together by {1}; the basis stays feasible within, "
         "and HKF changes by u_i + v_j per unit:"),
      {"δ"});
}

// A text table as HTML, with a class for each cell that has one.
template <typename Class>
void HtmlTable(std::ostream& h, const std::vector<std::vector<std::string>>& rows, Class cls) {
  h << "<table>\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    h << "<tr>";
    for (std::size_t j = 0; j < rows[i].size(); ++j) {
      if (i == 0 || j == 0) {
        h << "<th>" << HtmlEscaped(rows[i][j]) << "</th>";
        continue;
      }
      const std::string c = cls(i - 1, j - 1);
      h << (c.empty() ? "<td>" : "<td class=\"" + c + "\">") << HtmlEscaped(rows[i][j]) << "</td>";
    }
    h << "</tr>\n";
  }
  h << "</table>\n";
}

nlohmann::json PairJson(Cell c) { return nlohmann::json::array({c.i + 1, c.j + 1}); }
nlohmann::json EndJson(const std::optional<Bound>& b) {
  return b ? nlohmann::json(b->value) : nlohmann::json(nullptr);
}

}  // namespace

void PrintAssignment(std::ostream& out, const AssignmentResult& r) {
  out << Heading(r) << '\n';
  if (r.k > r.m || r.k > r.n)
    out << Fmt(Tr("Dummy lines at the rate 0 make the matrix square: {1}."), {Dummies(r)}) << '\n';
  out << Tr("Rates C (M: a forbidden route, limit 0):") << '\n';
  Table(out, MatrixText(r, r.rates, nullptr), false);
  if (r.maximise) {
    out << Fmt(Tr("Maximised as max(C) - C, max(C) = {1}:"), {Str(r.top)}) << '\n';
    Table(out, MatrixText(r, r.working, nullptr), false);
  }
  out << MinimaText(Tr("Row reduction: the row minima {1} subtracted:"), r.row_minima) << '\n';
  Table(out, MatrixText(r, r.after_rows, nullptr), false);
  out << MinimaText(Tr("Column reduction: the column minima {1} subtracted:"), r.column_minima) << '\n';
  Table(out, MatrixText(r, r.reduced, nullptr), false);
  for (std::size_t k = 0; k < r.iterations.size(); ++k) {
    const HungarianIteration& it = r.iterations[k];
    out << '\n' << Fmt(Tr("Round {1}:"), {Str(static_cast<std::int64_t>(k + 1))}) << '\n';
    Table(out, MatrixText(r, MatrixBefore(r, k), &it), false);
    out << StarsText(r, it, k == 0) << '\n' << LinesText(r, it) << '\n';
    if (it.smallest) out << SmallestText(it) << '\n';
  }
  out << '\n' << AssignmentText(r) << '\n';
  if (const std::string duals = DualsText(r); !duals.empty()) out << duals << '\n';
  out << ProofText(r) << '\n';
}

nlohmann::json AssignmentJson(const AssignmentResult& r, bool limits) {
  nlohmann::json j;
  auto pairs = [](const std::vector<Cell>& cells) {
    nlohmann::json a = nlohmann::json::array();
    for (const Cell c : cells) a.push_back(PairJson(c));
    return a;
  };
  auto lines = [](const std::vector<int>& ks) {
    nlohmann::json a = nlohmann::json::array();
    for (const int k : ks) a.push_back(k + 1);
    return a;
  };
  j["assignment"] = pairs(r.assignment);
  j["objective"] = r.objective;
  j["u"] = r.u;
  j["v"] = r.v;
  j["dummy_rows"] = r.k - r.m;
  j["dummy_columns"] = r.k - r.n;
  if (limits) j["forbidden"] = pairs(r.forbidden);
  nlohmann::json rounds = nlohmann::json::array();
  for (const HungarianIteration& it : r.iterations) {
    nlohmann::json matrix = nlohmann::json::array();
    for (int p = 0; p < r.k; ++p) {
      nlohmann::json row = nlohmann::json::array();
      for (int q = 0; q < r.k; ++q) {
        const std::int64_t w = r.At(it.matrix, p, q);
        row.push_back(w == kForbidden ? nlohmann::json(nullptr) : nlohmann::json(w));
      }
      matrix.push_back(row);
    }
    rounds.push_back({{"matrix", matrix},
                      {"starred", pairs(it.starred)},
                      {"rows", lines(it.rows)},
                      {"columns", lines(it.columns)},
                      {"smallest", it.smallest ? nlohmann::json(*it.smallest) : nlohmann::json(nullptr)}});
  }
  j["iterations"] = rounds;
  return j;
}

std::string AssignmentHtml(const AssignmentResult& r, const std::string& title) {
  std::ostringstream h;
  h << PageHead(title) << "<p>" << HtmlEscaped(Heading(r));
  if (r.k > r.m || r.k > r.n)
    h << ' ' << HtmlEscaped(Fmt(Tr("Dummy lines at the rate 0 make the matrix square: {1}."), {Dummies(r)}));
  h << "</p>\n";
  auto plain = [](std::size_t, std::size_t) { return std::string(); };
  auto section = [&](const std::string& text, const std::vector<std::int64_t>& w) {
    h << "<section>\n<p>" << HtmlEscaped(text) << "</p>\n";
    HtmlTable(h, MatrixText(r, w, nullptr), plain);
    h << "</section>\n";
  };
  section(Tr("Rates C (M: a forbidden route, limit 0):"), r.rates);
  if (r.maximise) section(Fmt(Tr("Maximised as max(C) - C, max(C) = {1}:"), {Str(r.top)}), r.working);
  section(MinimaText(Tr("Row reduction: the row minima {1} subtracted:"), r.row_minima), r.after_rows);
  section(MinimaText(Tr("Column reduction: the column minima {1} subtracted:"), r.column_minima), r.reduced);
  for (std::size_t k = 0; k < r.iterations.size(); ++k) {
    const HungarianIteration& it = r.iterations[k];
    h << "<section>\n<h2>" << HtmlEscaped(Fmt(Tr("Round {1}:"), {Str(static_cast<std::int64_t>(k + 1))}))
      << "</h2>\n";
    std::vector<std::vector<std::string>> rows = MatrixText(r, MatrixBefore(r, k), nullptr);
    HtmlTable(h, rows, [&](std::size_t i, std::size_t j) {
      const bool row = std::ranges::find(it.rows, static_cast<int>(i)) != it.rows.end();
      const bool column = std::ranges::find(it.columns, static_cast<int>(j)) != it.columns.end();
      std::string c = row && column ? "cross" : row || column ? "line" : "";
      if (Starred(it, static_cast<int>(i), static_cast<int>(j))) c += c.empty() ? "star" : " star";
      return c;
    });
    h << "<p>" << HtmlEscaped(StarsText(r, it, k == 0)) << "<br>" << HtmlEscaped(LinesText(r, it));
    if (it.smallest) h << "<br>" << HtmlEscaped(SmallestText(it));
    h << "</p>\n</section>\n";
  }
  h << "<p>" << HtmlEscaped(AssignmentText(r)) << "</p>\n";
  if (const std::string duals = DualsText(r); !duals.empty()) h << "<p>" << HtmlEscaped(duals) << "</p>\n";
  h << "<p>" << HtmlEscaped(ProofText(r)) << "</p>\n</body>\n</html>\n";
  return std::move(h).str();
}

void PrintRanges(std::ostream& out, const StepsTask& t, const Ranges& r) {
  out << PlanHeading(r) << '\n';
  Table(out, PlanText(t, r), false);
  if (r.degenerate) out << DegenerateText() << '\n';
  out << '\n' << RatesHeading() << '\n';
  Table(out, RatesText(t, r), true);
  out << '\n' << PairsHeading() << '\n';
  Table(out, PairsText(t, r), true);
}

nlohmann::json RangesJson(const StepsTask& t, const Ranges& r) {
  nlohmann::json j;
  j["objective"] = r.objective;
  nlohmann::json plan = nlohmann::json::array();
  for (int i = 0; i < t.m; ++i) {
    plan.push_back(std::vector<std::int64_t>(r.plan.begin() + static_cast<std::ptrdiff_t>(i) * t.n,
                                             r.plan.begin() + static_cast<std::ptrdiff_t>(i + 1) * t.n));
  }
  j["plan"] = plan;
  j["degenerate"] = r.degenerate;
  nlohmann::json cells = nlohmann::json::array(), pairs = nlohmann::json::array();
  for (const CellRange& c : r.cells) {
    cells.push_back({{"supplier", c.cell.i + 1},
                     {"consumer", c.cell.j + 1},
                     {"basic", c.basic},
                     {"at_limit", c.at_limit},
                     {"reduced_cost", c.reduced_cost},
                     {"cost_from", EndJson(c.from)},
                     {"cost_to", EndJson(c.to)}});
  }
  for (const PairRange& p : r.pairs) {
    pairs.push_back({{"supplier", p.pair.i + 1},
                     {"consumer", p.pair.j + 1},
                     {"delta_from", EndJson(p.from)},
                     {"delta_to", EndJson(p.to)},
                     {"hkf_per_unit", p.hkf_per_unit}});
  }
  j["cells"] = std::move(cells);
  j["pairs"] = std::move(pairs);
  return j;
}

std::string RangesHtml(const StepsTask& t, const Ranges& r, const std::string& title) {
  std::ostringstream h;
  h << PageHead(title) << "<section>\n<p>" << HtmlEscaped(PlanHeading(r)) << "</p>\n";
  HtmlTable(h, PlanText(t, r), [&](std::size_t i, std::size_t j) {
    const bool inside = static_cast<int>(i) < t.m && static_cast<int>(j) < t.n;
    return inside && r.basic[i * static_cast<std::size_t>(t.n) + j] ? std::string("basic") : std::string();
  });
  if (r.degenerate) h << "<p>" << HtmlEscaped(DegenerateText()) << "</p>\n";
  auto text_last = [](std::size_t columns) {
    return [columns](std::size_t, std::size_t j) {
      return j + 2 == columns ? std::string("text") : std::string();
    };
  };
  h << "</section>\n<section>\n<p>" << HtmlEscaped(RatesHeading()) << "</p>\n";
  HtmlTable(h, RatesText(t, r), text_last(7));
  h << "</section>\n<section>\n<p>" << HtmlEscaped(PairsHeading()) << "</p>\n";
  HtmlTable(h, PairsText(t, r), text_last(5));
  h << "</section>\n</body>\n</html>\n";
  return std::move(h).str();
}

void PrintAssignmentGrade(std::ostream& out, const StepsTask& t, const AssignmentGrade& g) {
  out << "  " << (g.perfect ? Tr("assignment: perfect") : Tr("assignment: not perfect")) << '\n';
  for (std::size_t k = 0; k < g.bad_cells.size(); ++k) {
    const Cell c = g.bad_cells[k];
    const bool forbidden = g.bad_amounts[k] == 1;
    out << "  "
        << Fmt(forbidden ? Tr("cell {1}: the route limit 0 forbids this pair")
                         : Tr("cell {1}: the amount {2}, where an assignment holds 0 or 1"),
               {CellName(c), Str(g.bad_amounts[k])})
        << '\n';
  }
  // The shorter side's lines (both when square) need one 1, the longer side's
  // take at most one.
  for (const int i : g.bad_rows) {
    const auto ones = static_cast<unsigned long>(g.row_ones[i]);
    out << "  "
        << Fmt(TrN("row {1}: {2} one, an assignment has {3}", "row {1}: {2} ones, an assignment has {3}",
                   ones),
               {RowName(i, t.m), Str(g.row_ones[i]), t.m <= t.n ? Tr("exactly one") : Tr("at most one")})
        << '\n';
  }
  for (const int j : g.bad_columns) {
    const auto ones = static_cast<unsigned long>(g.column_ones[j]);
    out << "  "
        << Fmt(TrN("column {1}: {2} one, an assignment has {3}",
                   "column {1}: {2} ones, an assignment has {3}", ones),
               {ColumnName(j, t.n), Str(g.column_ones[j]),
                t.n <= t.m ? Tr("exactly one") : Tr("at most one")})
        << '\n';
  }
  if (!g.perfect) return;
  out << "  " << Fmt(Tr("assignment HKF: {1}"), {Str(g.objective)});
  if (g.optimum) out << ' ' << Fmt(Tr("(optimum {1})"), {Str(*g.optimum)});
  out << "\n  " << (g.optimal ? Tr("optimal assignment: yes") : Tr("optimal assignment: no")) << '\n';
  if (g.optimal) return;
  if (!g.exchange) {
    out << "  " << Tr("no exchange of two pairs improves it; vestrin-cli assign shows the optimum") << '\n';
    return;
  }
  const PairExchange& e = *g.exchange;
  std::vector<std::string> old_pairs, new_pairs;
  for (const auto& [p, q] : {std::pair{e.first, e.second}, std::pair{e.second, e.first}}) {
    if (p.i < t.m && p.j < t.n) old_pairs.push_back(CellName(p));
    if (p.i < t.m && q.j < t.n) new_pairs.push_back(CellName({p.i, q.j}));
  }
  out << "  "
      << Fmt(Tr("better: {1} in place of {2}, HKF better by {3}"),
             {Joined(new_pairs), Joined(old_pairs), Str(e.gain)})
      << '\n';
}

nlohmann::json AssignmentGradeJson(const StepsTask& t, const AssignmentGrade& g) {
  nlohmann::json j;
  j["perfect"] = g.perfect;
  nlohmann::json pairs = nlohmann::json::array();
  for (const Cell c : g.pairs) pairs.push_back(PairJson(c));
  j["pairs"] = std::move(pairs);
  j["objective"] = g.objective;
  j["optimum"] = g.optimum ? nlohmann::json(*g.optimum) : nlohmann::json(nullptr);
  j["optimal"] = g.optimal;
  nlohmann::json exchange(nullptr);
  if (g.exchange) {
    const PairExchange& e = *g.exchange;
    nlohmann::json out = nlohmann::json::array(), in = nlohmann::json::array();
    for (const auto& [p, q] : {std::pair{e.first, e.second}, std::pair{e.second, e.first}}) {
      if (p.i < t.m && p.j < t.n) out.push_back(PairJson(p));
      if (p.i < t.m && q.j < t.n) in.push_back(PairJson({p.i, q.j}));
    }
    exchange = {{"remove", out}, {"add", in}, {"gain", e.gain}};
  }
  j["exchange"] = exchange;
  return j;
}

}  // namespace cli
