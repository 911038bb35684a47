// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// CSV import and export of a task, in a layout that a spreadsheet opens as the
// table the program shows:
//
//   rates,O1,O2,O3,a        the header: a label per consumer, then "a"
//   D1,4,1,2,20             per supplier: a label, its rates, its availability
//   D2,2,3,5,30
//   b,25,15,10              the capacities, under their consumers
//   limits,O1,O2,O3         optional blocks, each a header and one row per
//   D1,5,5,5                supplier with a label and a value per consumer:
//   D2,9,9,9                "limits" (M), "fixed costs" (P), "amounts" (X)
//   options,min,limits      optional: max or min, limits, fixed-costs,
//                           representative, assignment; min alone when absent
//   solved                  optional: the amounts are a computed distribution
//
// The first cell of a line says what the line is; the labels of suppliers and
// consumers are free text. The separator is the first line's: a tab when it
// has one (text a spreadsheet copies or saves as tab-separated), else ";"
// when it has a ";" and no "," (as spreadsheets write CSV in Czech locales),
// else ","; a later line separated by another one is refused rather than
// read as one cell. With ";" or a tab a number may carry the decimal comma of
// those locales, "20,0" or "20,00" (a whole number still). Cells may be
// quoted; blank cells at the end of a line and blank lines are ignored.
// Rates, limits and fixed costs are whole numbers 0-65535, margins and amounts
// 0-2147483647; 1 to 50 suppliers and consumers. A fault is reported by the
// line and the cell where it was found, both counted from 1.
//
// What CSV holds comes back exactly: the dimension, the rates, limits, fixed
// costs and amounts of the used area, the margins, the options and whether the
// task is solved. Cells outside the used area, the working rates C2, the
// cursor and the scroll position are those of a new task.
//
// Sections: lines and cells (Trim, SplitCells, SplitLines); the Parser, one
// function per part of the layout (Header, Suppliers, Capacities, Blocks,
// Options, Values); ImportCsv; ExportCsv.
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "i18n/i18n.h"
#include "methods/methods.h"

namespace cli {
namespace {

using Line = CsvLine;

std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return "";
  const auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// Splits one line into cells; a quoted cell may hold the separator and "" for
// a quote. Blank cells at the end are dropped.
std::vector<std::string> SplitCells(std::string_view line, char sep) {
  std::vector<std::string> cells;
  std::string cell;
  bool quoted = false;
  for (std::size_t k = 0; k < line.size(); ++k) {
    const char ch = line[k];
    if (quoted) {
      if (ch == '"' && k + 1 < line.size() && line[k + 1] == '"') {
        cell += '"';
        ++k;
      } else if (ch == '"') {
        quoted = false;
      } else {
        cell += ch;
      }
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == sep) {
      cells.push_back(Trim(cell));
      cell.clear();
    } else {
      cell += ch;
    }
  }
  cells.push_back(Trim(cell));
  while (!cells.empty() && cells.back().empty()) cells.pop_back();
  return cells;
}

// How many of ch a line holds outside quotes.
std::size_t Unquoted(std::string_view line, char ch) {
  std::size_t count = 0;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') quoted = !quoted;
    if (!quoted && c == ch) ++count;
  }
  return count;
}

const char* SeparatorName(char sep) { return sep == '\t' ? Tr("tab") : sep == ';' ? "\";\"" : "\",\""; }

// The lines and their cells, with the separator found; false with error (the
// line and what is wrong) when a line is separated otherwise than the first.
bool SplitLines(const std::string& text, std::vector<Line>& lines, char& sep, std::string& error) {
  std::vector<std::string> raw;
  // Spreadsheets that save "UTF-8 CSV" put a byte order mark first.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  std::istringstream in(text.starts_with(kBom) ? text.substr(kBom.size()) : text);
  std::string s;
  while (std::getline(in, s)) raw.push_back(s);
  sep = ',';
  for (const auto& r : raw) {
    if (Trim(r).empty()) continue;
    if (Unquoted(r, '\t') > 0) {
      sep = '\t';
    } else if (Unquoted(r, ';') > 0 && Unquoted(r, ',') == 0) {
      sep = ';';
    }
    break;
  }
  for (std::size_t k = 0; k < raw.size(); ++k) {
    if (Unquoted(raw[k], sep) == 0) {
      // A line with none of the separator and another one is separated
      // otherwise: every line of the layout but "solved" has several cells.
      for (const char other : {',', ';', '\t'}) {
        if (other == sep || Unquoted(raw[k], other) == 0) continue;
        error = Fmt(Tr("row {1}: the cells are separated by {2}, the first row's by {3}"),
                    {std::to_string(k + 1), SeparatorName(other), SeparatorName(sep)});
        return false;
      }
    }
    auto cells = SplitCells(raw[k], sep);
    if (!cells.empty()) lines.push_back({static_cast<int>(k + 1), std::move(cells)});
  }
  return true;
}

constexpr std::int64_t kMaxValue = 65535;
constexpr std::int64_t kMaxAmount = 2147483647;

bool IsKeyword(const std::string& k) {
  return k == "rates" || k == "b" || k == "limits" || k == "fixed costs" || k == "amounts" ||
         k == "options" || k == "solved";
}

// The readers of the parts of the layout, in their order in the text. Each
// returns false at the first fault, which Fail has put into error.
struct Parser {
  std::vector<Line> lines;
  std::size_t pos = 0;
  std::string error;
  Task t;
  int m = 0;  // suppliers
  int n = 0;  // consumers
  bool solved = false;
  bool decimal_comma = false;  // "20,0" is 20 (";" or tab separated)

  bool Fail(int line, std::size_t cell, const std::string& what) {
    error = Fmt(Tr("row {1}, column {2}: {3}"), {std::to_string(line), std::to_string(cell + 1), what});
    return false;
  }

  std::string Keyword(const Line& l) const { return Lower(l.cells[0]); }

  // The number of the line where something missing shows: the next one, or
  // the one after the last.
  int Here() const { return pos < lines.size() ? lines[pos].number : lines.back().number + 1; }

  bool Number(const Line& l, std::size_t cell, std::int64_t max, std::int64_t& out) {
    if (cell >= l.cells.size() || l.cells[cell].empty()) {
      return Fail(l.number, cell, Tr("a number is missing"));
    }
    std::string s = l.cells[cell];
    if (decimal_comma) {
      // A whole number with a decimal comma and zeros after it.
      const std::size_t comma = s.find(',');
      if (comma != std::string::npos && comma > 0 && comma + 1 < s.size() &&
          s.find_first_not_of('0', comma + 1) == std::string::npos) {
        s.resize(comma);
      }
    }
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < 0 || v > max || s[0] == '-') {
      return Fail(
          l.number, cell,
          Fmt(Tr("{1} is not a whole number from 0 to {2}"), {Quoted(l.cells[cell]), std::to_string(max)}));
    }
    out = v;
    return true;
  }

  bool NoMore(const Line& l, std::size_t from) {
    if (l.cells.size() > from) return Fail(l.number, from, Tr("more values than the table has columns"));
    return true;
  }

  // "rates", a label per consumer, "a".
  bool Header() {
    if (lines.empty()) return Fail(1, 0, Tr("the file holds no table; it must begin with \"rates\""));
    const Line& head = lines[0];
    if (Keyword(head) != "rates") {
      return Fail(head.number, 0,
                  Fmt(Tr("{1} where the table must begin with \"rates\""), {Quoted(head.cells[0])}));
    }
    if (head.cells.size() < 3 || Lower(head.cells.back()) != "a") {
      return Fail(head.number, head.cells.size(),
                  Tr("the header must end with the availability column \"a\""));
    }
    n = static_cast<int>(head.cells.size()) - 2;
    if (n > kMaxDim) return Fail(head.number, 1 + kMaxDim, Tr("more than 50 consumers"));
    pos = 1;
    return true;
  }

  // A row per supplier with its rates and its availability, up to "b"; the
  // table takes its dimension from them.
  bool Suppliers() {
    std::vector<std::vector<std::int64_t>> rates;
    std::vector<std::int64_t> avail;
    while (pos < lines.size() && !IsKeyword(Keyword(lines[pos]))) {
      const Line& l = lines[pos++];
      if (rates.size() == kMaxDim) return Fail(l.number, 0, Tr("more than 50 suppliers"));
      std::vector<std::int64_t> row(n);
      for (int j = 0; j < n; ++j) {
        if (!Number(l, 1 + j, kMaxValue, row[j])) return false;
      }
      std::int64_t a;
      if (!Number(l, 1 + n, kMaxAmount, a) || !NoMore(l, 2 + n)) return false;
      rates.push_back(row);
      avail.push_back(a);
    }
    m = static_cast<int>(rates.size());
    if (pos >= lines.size() || Keyword(lines[pos]) != "b") {
      return Fail(Here(), 0,
                  m == 0 ? Tr("no supplier row before the capacities \"b\"")
                         : Tr("the capacity row \"b\" is missing"));
    }
    if (m == 0) return Fail(lines[pos].number, 0, Tr("no supplier row before the capacities \"b\""));
    t.table.SetDim(n, m);
    for (int i = 0; i < m; ++i) {
      for (int j = 0; j < n; ++j) t.table.Tab[i][j].C = static_cast<std::uint16_t>(rates[i][j]);
      t.table.Tab[i][kMargin].X = static_cast<std::int32_t>(avail[i]);
    }
    return true;
  }

  // "b" and a capacity per consumer.
  bool Capacities() {
    const Line& l = lines[pos++];
    for (int j = 0; j < n; ++j) {
      std::int64_t b;
      if (!Number(l, 1 + j, kMaxAmount, b)) return false;
      t.table.Tab[kMargin][j].X = static_cast<std::int32_t>(b);
    }
    return NoMore(l, 1 + n);
  }

  // The optional blocks, each at most once, in any order.
  bool Blocks() {
    bool seen_limits = false, seen_costs = false, seen_amounts = false, seen_options = false;
    while (pos < lines.size()) {
      const Line& l = lines[pos++];
      const std::string k = Keyword(l);
      bool* seen = k == "limits"        ? &seen_limits
                   : k == "fixed costs" ? &seen_costs
                   : k == "amounts"     ? &seen_amounts
                   : k == "options"     ? &seen_options
                   : k == "solved"      ? &solved
                                        : nullptr;
      if (seen == nullptr) {
        return Fail(l.number, 0,
                    Fmt(Tr("{1} where a block \"limits\", \"fixed costs\", \"amounts\", \"options\" or "
                           "\"solved\" is expected"),
                        {Quoted(l.cells[0])}));
      }
      if (*seen) return Fail(l.number, 0, Fmt(Tr("a second \"{1}\""), {k}));
      *seen = true;
      const bool read = k == "solved" ? NoMore(l, 1) : k == "options" ? Options(l) : Values(k);
      if (!read) return false;
    }
    return true;
  }

  // "options" and the names of those that are on; "min" unless "max" is named.
  bool Options(const Line& l) {
    bool mx = false, mn = false;
    std::int8_t o[kOptions] = {0, 0, 0, 0, 0, 0};
    for (std::size_t c = 1; c < l.cells.size(); ++c) {
      const std::string w = Lower(l.cells[c]);
      const int f = OptionByKeyword(w);
      if (f < 0) {
        std::string words;
        for (const char* k : kOptionKeywords) words += words.empty() ? k : std::string(", ") + k;
        return Fail(l.number, c, Fmt(Tr("unknown option {1} ({2})"), {Quoted(l.cells[c]), words}));
      }
      o[f] = 1;
      mx = mx || f == Maximalizovat;
      mn = mn || f == Minimalizovat;
    }
    if (mx && mn) return Fail(l.number, 1, Tr("both \"max\" and \"min\""));
    if (!mx) o[Minimalizovat] = 1;
    for (int f = 0; f < kOptions; ++f) t.options[f] = o[f];
    return true;
  }

  // The rows of the block k after its header line: a value per consumer.
  bool Values(const std::string& k) {
    const std::int64_t max = k == "amounts" ? kMaxAmount : kMaxValue;
    for (int i = 0; i < m; ++i) {
      if (pos >= lines.size() || IsKeyword(Keyword(lines[pos]))) {
        return Fail(Here(), 0,
                    Fmt(Tr("the block \"{1}\" needs {2} supplier rows, it has {3}"),
                        {k, std::to_string(m), std::to_string(i)}));
      }
      const Line& r = lines[pos++];
      for (int j = 0; j < n; ++j) {
        std::int64_t v;
        if (!Number(r, 1 + j, max, v)) return false;
        CBunka& c = t.table.Tab[i][j];
        if (k == "limits") c.M = static_cast<std::uint16_t>(v);
        if (k == "fixed costs") c.P = static_cast<std::uint16_t>(v);
        if (k == "amounts") c.X = static_cast<std::int32_t>(v);
      }
      if (!NoMore(r, 1 + n)) return false;
    }
    return true;
  }

  // A solved table shows its margins red where the amounts fall short.
  void MarkSolved() {
    t.table.Solved = 1;
    ColourUnmetMargins(t.table);
  }
};

}  // namespace

bool SplitCsv(const std::string& text, std::vector<CsvLine>& lines, std::string& error) {
  char sep = ',';
  return SplitLines(text, lines, sep, error);
}

bool ImportCsv(const std::string& text, Task& task, std::string& error) {
  auto p = std::make_unique<Parser>();
  char sep = ',';
  if (!SplitLines(text, p->lines, sep, error)) return false;
  p->decimal_comma = sep != ',';
  if (!p->Header() || !p->Suppliers() || !p->Capacities() || !p->Blocks()) {
    error = p->error;
    return false;
  }
  if (p->solved) p->MarkSolved();
  task = p->t;
  return true;
}

std::string ExportCsv(const Task& task) {
  const CTabulka& t = task.table;
  const int m = t.DimY, n = t.DimX;
  std::ostringstream out;
  auto header = [&](const char* keyword, bool margin) {
    out << keyword;
    for (int j = 0; j < n; ++j) out << ",O" << j + 1;
    if (margin) out << ",a";
    out << "\r\n";
  };
  auto block = [&](const char* keyword, bool on, auto value) {
    bool any = on;
    for (int i = 0; i < m; ++i) {
      for (int j = 0; j < n; ++j) any = any || value(t.Tab[i][j]) != 0;
    }
    if (!any) return;
    header(keyword, false);
    for (int i = 0; i < m; ++i) {
      out << 'D' << i + 1;
      for (int j = 0; j < n; ++j) out << ',' << value(t.Tab[i][j]);
      out << "\r\n";
    }
  };
  header("rates", true);
  for (int i = 0; i < m; ++i) {
    out << 'D' << i + 1;
    for (int j = 0; j < n; ++j) out << ',' << t.Tab[i][j].C;
    out << ',' << t.Tab[i][kMargin].X << "\r\n";
  }
  out << 'b';
  for (int j = 0; j < n; ++j) out << ',' << t.Tab[kMargin][j].X;
  out << "\r\n";
  block("limits", task.options[MezniZpusobilost] != 0,
        [](const CBunka& c) { return static_cast<std::int64_t>(c.M); });
  block("fixed costs", task.options[SekNaklChar] != 0,
        [](const CBunka& c) { return static_cast<std::int64_t>(c.P); });
  block("amounts", t.Solved != 0, [](const CBunka& c) { return static_cast<std::int64_t>(c.X); });
  out << "options";
  for (int f = 0; f < kOptions; ++f) {
    if (task.options[f] != 0) out << ',' << kOptionKeywords[f];
  }
  out << "\r\n";
  if (t.Solved != 0) out << "solved\r\n";
  return out.str();
}

}  // namespace cli
