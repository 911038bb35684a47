// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The printable exams: the sheet and the key as LaTeX for pdflatex. Each
// table is a tabular whose cell holds the rate in its corner, as the courses
// print it, with room for the amount below; the sheet leaves the amounts and
// the potentials blank, the key fills them for every iteration and marks the
// closed path + and -. Only what Debian's texlive-latex-base,
// texlive-latex-recommended and texlive-lang-czechslovak hold is used: the
// CS fonts in IL2 (they carry every Czech and Slovak letter), babel for the
// hyphenation of the run's language, geometry and graphicx.
#include <sstream>

#include "cli/exercises.h"
#include "i18n/i18n.h"
#include "optimality/assignment.h"

namespace cli {

using optimality::Cell;
using optimality::Iteration;
using optimality::MText;
using optimality::StepsTask;

// Makes plain text fit for LaTeX in one pass over its bytes: symbols first, then the characters
// TeX reserves, then the rest as it is. What is written to out is not read again, so the braces of
// "\textbackslash{}" stay as they are. "a_b & 5%" becomes "a\_b \& 5\%". Text that already holds
// LaTeX must not come through here, since its backslashes and dollars would be printed as
// characters.
std::string LatexEscaped(const std::string& s) {
  // The symbols the texts of the course use, as math; every other byte of
  // UTF-8 is a letter that inputenc maps.
  static const std::pair<const char*, const char*> kSymbols[] = {
      {"ε", "\\ensuremath{\\varepsilon}"}, {"θ", "\\ensuremath{\\theta}"}, {"−", "\\ensuremath{-}"},
      {"≤", "\\ensuremath{\\le}"},         {"≥", "\\ensuremath{\\ge}"},    {"Σ", "\\ensuremath{\\Sigma}"},
      {"·", "\\ensuremath{\\cdot}"},       {"→", "\\ensuremath{\\to}"},    {"–", "--"}};
  std::string out;
  // Quotes are paired within one call: the state starts anew each time, so a phrase has to open
  // and close in the same string.
  bool opened = false;
  for (std::size_t k = 0; k < s.size(); ++k) {
    bool symbol = false;
    for (const auto& [text, tex] : kSymbols) {
      if (s.compare(k, std::char_traits<char>::length(text), text) == 0) {
        out += tex;
        // Steps to the last byte of the symbol, and the loop's own increment passes it: ε has two
        // bytes and moves k by 1 here, − has three and moves it by 2.
        k += std::char_traits<char>::length(text) - 1;
        symbol = true;
        break;
      }
    }
    // The break above leaves only the search through the symbols; without this test the symbol's
    // last byte would also be copied by the switch.
    if (symbol) continue;
    switch (s[k]) {
      case '\\':
        // The empty braces end the name of the command. Without them a letter after it would join
        // the name, and a space after it would be swallowed.
        out += "\\textbackslash{}";
        break;
      case '{':
        out += "\\{";
        break;
      case '}':
        out += "\\}";
        break;
      case '$':
        out += "\\$";
        break;
      case '&':
        out += "\\&";
        break;
      case '%':
        out += "\\%";
        break;
      case '#':
        out += "\\#";
        break;
      case '_':
        out += "\\_";
        break;
      case '^':
        out += "\\textasciicircum{}";
        break;
      case '~':
        out += "\\textasciitilde{}";
        break;
      case '<':
        out += "\\textless{}";
        break;
      case '>':
        out += "\\textgreater{}";
        break;
      case '|':
        out += "\\textbar{}";
        break;
      case '"':
        // Quotes come in pairs in the texts: opening, then closing, low and
        // high in Czech and Slovak („SZ roh“), as their courses print them.
        if (i18n::CurrentLanguage() == i18n::Language::English) {
          out += opened ? "''" : "``";
        } else {
          out += opened ? "\\textquotedblleft{}" : "\\quotedblbase{}";
        }
        opened = !opened;
        break;
      default:
        // The bytes of a letter such as č come here one by one and leave in the same order, so its
        // UTF-8 sequence stays whole.
        out += s[k];
    }
  }
  return out;
}

namespace {

std::string N(std::int64_t v) { return std::to_string(v); }
std::string Math(const std::string& s) { return "$" + s + "$"; }
// A negative number goes into math mode, where the sign is set as a minus; in text it would be a
// hyphen. So -7 gives "$-7$" and 7 stays "7".
std::string Number(std::int64_t v) { return v < 0 ? Math("-" + N(-v)) : N(v); }
// Indices count from 0 and printed names from 1: the cell {0, 2} is "D1 O3".
std::string CellName(const Cell& c) { return "D" + N(c.i + 1) + " O" + N(c.j + 1); }

// A table as printed: what each cell shows, the margins and potentials.
struct Printed {
  int rows = 0, columns = 0;
  std::vector<std::string> row_names, column_names;
  std::vector<std::string> corner, amount, sign;  // rows x columns
  // One entry a row in a and u, one a column in b and v. The strings of a Printed are finished
  // LaTeX, since WriteTable writes them without escaping; whoever fills them has to escape or wrap
  // them first.
  std::vector<std::string> a, b, u, v;
  // The step from row to row is the printed width, not the task's n: with artificial lines a 3 x 4
  // task is printed 4 x 5, and At(1, 2) is 1 * 5 + 2 = 7.
  std::size_t At(int i, int j) const { return static_cast<std::size_t>(i) * columns + j; }
};

// Fills in names, margins and corners and leaves amounts, signs and potentials as empty strings of
// the right count, so callers can set them by index. The size may exceed the task's m and n by one
// line each way; such a line is named with an M, has an empty margin and takes no rate from the
// task.
Printed Blank(const StepsTask& t, int rows, int columns) {
  Printed p;
  p.rows = rows;
  p.columns = columns;
  const auto cells = static_cast<std::size_t>(rows) * columns;
  p.corner.assign(cells, "");
  p.amount.assign(cells, "");
  p.sign.assign(cells, "");
  p.u.assign(static_cast<std::size_t>(rows), "");
  p.v.assign(static_cast<std::size_t>(columns), "");
  for (int i = 0; i < rows; ++i) {
    p.row_names.push_back(i < t.m ? "D" + N(i + 1) + (i == t.fictitious_row ? "$^*$" : "")
                                  : "D$^{\\mathrm{M}}$");
    p.a.push_back(i < t.m ? N(t.a[i]) : "");
  }
  for (int j = 0; j < columns; ++j) {
    p.column_names.push_back(j < t.n ? "O" + N(j + 1) + (j == t.fictitious_column ? "$^*$" : "")
                                     : "O$^{\\mathrm{M}}$");
    p.b.push_back(j < t.n ? N(t.b[j]) : "");
  }
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      std::string c;
      if (i < t.m && j < t.n) {
        c = Number(t.rate[static_cast<std::size_t>(i) * t.n + j]);
        const std::int64_t lim = t.limit[static_cast<std::size_t>(i) * t.n + j];
        // The limit is printed where it can bind: with a = 20 and b = 25 a limit of 15 is written
        // after the rate, while a limit of 20 or more says nothing, as the margins already hold
        // the amount to 20. The task's arrays are indexed by t.n here, the printed ones by At.
        if (lim != optimality::kNoLimit && lim < std::min(t.a[i], t.b[j])) c += "\\,/\\," + N(lim);
      } else {
        // A cell in one artificial line costs the prohibitive rate M; the cell where the two cross
        // costs 0.
        c = i < t.m || j < t.n ? "M" : "0";
      }
      p.corner[p.At(i, j)] = c;
    }
  }
  return p;
}

// The sheet's table of the balanced task: rates, margins, room for the rest.
Printed SheetTable(const StepsTask& t) { return Blank(t, t.m, t.n); }

// One iteration of the key: its amounts (ε for a basic cell at 0), its
// potentials and its closed path.
Printed IterationTable(const StepsTask& t, const Iteration& it) {
  // Both artificial lines come together or not at all, so the table grows by a row and a column at
  // once.
  const int rows = t.m + (it.artificial_lines ? 1 : 0), columns = t.n + (it.artificial_lines ? 1 : 0);
  Printed p = Blank(t, rows, columns);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      const std::int64_t x = it.X(i, j);
      if (x != 0) p.amount[p.At(i, j)] = N(x);
      if (x == 0 && it.Basic(i, j)) p.amount[p.At(i, j)] = "$\\varepsilon$";
    }
  }
  if (it.artificial_lines) {
    // The task has no margins for the artificial lines, so they are taken from what the lines
    // carry in this iteration. Both loops run to the extra index, so the crossing cell counts in
    // both sums. Blank has left these two margins empty.
    std::int64_t row = 0, column = 0;
    for (int j = 0; j <= t.n; ++j) row += it.X(t.m, j);
    for (int i = 0; i <= t.m; ++i) column += it.X(i, t.n);
    p.a[static_cast<std::size_t>(t.m)] = N(row);
    p.b[static_cast<std::size_t>(t.n)] = N(column);
  }
  for (int i = 0; i < rows; ++i) p.u[static_cast<std::size_t>(i)] = Math(MText(it.u[i]));
  for (int j = 0; j < columns; ++j) p.v[static_cast<std::size_t>(j)] = Math(MText(it.v[j]));
  // The signs alternate along the path from its first cell: + - + - for four cells, or - + - +
  // when the entering cell leaves its limit and decreases. The order of it.loop is therefore part
  // of the result, and an empty loop marks nothing.
  bool gains = !it.entering_decreases;
  for (const Cell& c : it.loop) {
    p.sign[p.At(c.i, c.j)] = gains ? "$+$" : "$-$";
    gains = !gains;
  }
  return p;
}

// The table is first set into \tablebox, so that \fittable can measure it and shrink it if it is
// wider than the line; both come from WritePreamble. Each row has the columns plus three entries:
// the name, the cells, the margin and the potential. For 4 columns that is 7 entries and 6
// separators, also in the last two rows, which end with two empty ones.
void WriteTable(std::ostream& out, const Printed& p) {
  out << "\\begin{lrbox}{\\tablebox}\n\\begin{tabular}{|c|";
  for (int j = 0; j < p.columns; ++j) out << "c|";
  out << "|c|c|}\n\\hline\n";
  for (int j = 0; j < p.columns; ++j) out << " & " << p.column_names[static_cast<std::size_t>(j)];
  out << " & $a_i$ & $u_i$\\\\\\hline\n";
  for (int i = 0; i < p.rows; ++i) {
    out << p.row_names[static_cast<std::size_t>(i)];
    for (int j = 0; j < p.columns; ++j) {
      out << " & \\vcell{" << p.sign[p.At(i, j)] << "}{" << p.corner[p.At(i, j)] << "}{"
          << p.amount[p.At(i, j)] << "}";
    }
    out << " & " << p.a[static_cast<std::size_t>(i)] << " & " << p.u[static_cast<std::size_t>(i)]
        << "\\\\\\hline\n";
  }
  out << "\\hline\n$b_j$";
  for (const std::string& b : p.b) out << " & " << b;
  out << " & & \\\\\\hline\n$v_j$";
  for (const std::string& v : p.v) out << " & " << v;
  out << " & & \\\\\\hline\n\\end{tabular}\n\\end{lrbox}\\fittable\n\n";
}

// The value is both the option of the babel package and the hyphenation used, so it has to be a
// name babel knows. A language without a case of its own falls back to English.
const char* Babel(i18n::Language language) {
  switch (language) {
    case i18n::Language::Czech:
      return "czech";
    case i18n::Language::Slovak:
      return "slovak";
    case i18n::Language::English:
      break;
  }
  return "english";
}

// Writes everything up to \begin{document}, with the commands \vcell and \fittable that WriteTable
// uses; the caller closes the document. The title goes only into a TeX comment and is not escaped,
// so it has to be a single line: text after a line break would count as input.
void WritePreamble(std::ostream& out, const std::string& title) {
  out << "% " << title << "\n"
      << "\\documentclass[a4paper,11pt]{article}\n"
         "\\usepackage[IL2]{fontenc}\n"
         "\\usepackage[utf8]{inputenc}\n"
         "\\usepackage["
      << Babel(i18n::CurrentLanguage())
      << "]{babel}\n"
         "\\usepackage[margin=2cm]{geometry}\n"
         "\\usepackage{graphicx}\n"
         "\\pagestyle{empty}\n"
         "\\setlength{\\parindent}{0pt}\n"
         "% A cell: the sign of the closed path, the rate in the corner, the amount below.\n"
         "\\newcommand{\\vcell}[3]{\\begin{tabular}{@{}p{1.1em}@{}r@{}}\\scriptsize #1 & "
         "\\scriptsize\\fbox{#2}\\\\ \\multicolumn{2}{@{}c@{}}{\\rule{0pt}{1.1em}#3}\\end{tabular}}\n"
         "% A table wider than the page is scaled down to it.\n"
         "\\newsavebox{\\tablebox}\n"
         "\\newcommand{\\fittable}{\\ifdim\\wd\\tablebox>\\linewidth\\resizebox{\\linewidth}{!}{\\usebox{"
         "\\tablebox}}\\else\\usebox{\\tablebox}\\fi\\par\\medskip}\n"
         "\\begin{document}\n";
}

// Takes plain text and escapes the whole of it; the empty line ends the paragraph, as \parindent
// is 0 and nothing else separates the sentences.
std::string Sentence(const std::string& s) { return LatexEscaped(s) + "\n\n"; }

void WriteTaskIntro(std::ostream& out, const LatexTask& q, const StepsTask& t) {
  out << "\\section*{" << LatexEscaped(q.heading) << "}\n";
  out << Sentence(t.maximise ? Tr("Maximise the total yield.") : Tr("Minimise the total cost."));
  // The sentence depends on the option and not on the corners, so it can appear although no limit
  // was small enough for Blank to print.
  if (q.task->options[MezniZpusobilost] != 0) {
    out << Sentence(Tr("A route carries at most its limit, written after the rate in the corner."));
  }
  // A negative index means that the line does not exist. The rate is read from the line's first
  // cell: row 3 of a table with n = 4 starts at index 12, and for a column its own index is
  // already its cell in the first row.
  if (t.fictitious_row >= 0) {
    out << Sentence(
        Fmt(Tr("D{1} is the fictitious supplier that balances the task, at the rate {2}."),
            {N(t.fictitious_row + 1), N(t.rate[static_cast<std::size_t>(t.fictitious_row) * t.n])}));
  }
  if (t.fictitious_column >= 0) {
    out << Sentence(
        Fmt(Tr("O{1} is the fictitious consumer that balances the task, at the rate {2}."),
            {N(t.fictitious_column + 1), N(t.rate[static_cast<std::size_t>(t.fictitious_column)])}));
  }
}

StepsTask AssignmentTask(const optimality::GeneratedTask& g) {
  return optimality::StepsTaskOf(*g.table, g.options);
}

}  // namespace

// The sheet takes its table from the same course as LatexKey and drops the steps, so the
// fictitious line and its rate agree with the key. An assignment task needs no course and is only
// brought to the form of the steps.
std::string LatexSheet(const LatexRun& run, const std::vector<LatexTask>& tasks) {
  std::ostringstream out;
  WritePreamble(out, Tr("Tasks"));
  bool first = true;
  for (const LatexTask& q : tasks) {
    // Each task begins a page, and the first one follows the preamble without a break.
    if (!first) out << "\\clearpage\n";
    first = false;
    const StepsTask t = run.assignment ? AssignmentTask(*q.task) : CourseOf(run.start, *q.task).task;
    WriteTaskIntro(out, q, t);
    if (run.assignment) {
      out << Sentence(t.maximise
                          ? Tr("Assign each supplier one consumer so that the total yield is the largest.")
                          : Tr("Assign each supplier one consumer so that the total cost is the least."));
    } else {
      out << Sentence(Fmt(Tr("Start by the method {1}, then improve by the potentials up to the optimum."),
                          {std::string("\"") + optimality::StartName(run.start) + "\""}));
    }
    WriteTable(out, SheetTable(t));
  }
  out << "\\end{document}\n";
  return out.str();
}

// Writes only the body of a course, for LatexKey and LatexCourse, which supply the document around
// it. The start's name comes ready for the sentence, with quotes if it is to have them, and as
// plain text, because Sentence escapes it.
void WriteLatexCourse(std::ostream& out, const StepsTask& t, const optimality::StepsResult& r,
                      const std::string& start) {
  // The first sentence reads the first iteration, and front() of an empty vector is undefined.
  if (r.iterations.empty()) return;
  out << Sentence(
      Fmt(Tr("The start by the method {1}: HKF = {2}."), {start, N(r.iterations.front().objective)}));
  for (std::size_t k = 0; k < r.iterations.size(); ++k) {
    const Iteration& it = r.iterations[k];
    out << "\\subsection*{" << LatexEscaped(Fmt(Tr("Table {1}"), {N(static_cast<std::int64_t>(k) + 1)}))
        << "}\n";
    WriteTable(out, IterationTable(t, it));
    std::string line = "HKF = " + N(it.objective);
    if (it.artificial != 0) line += Fmt(Tr(", the artificial lines still carry {1}"), {N(it.artificial)});
    // An iteration without an entering cell gets just its HKF. The leaving cell is tested apart
    // because an iteration may have an entering cell and none that leaves.
    if (it.entering) {
      line += "; " +
              Fmt(Tr("the cell {1} enters (C − u − v = {2}); θ = {3}"),
                  {CellName(*it.entering), MText(it.Reduced(it.entering->i, it.entering->j)), N(it.theta)});
      if (it.leaving) line += "; " + Fmt(Tr("{1} leaves"), {CellName(*it.leaving)});
    }
    // The line is put together as plain text and escaped here once, which turns its −, θ and the ε
    // it may hold into math.
    out << Sentence(line + ".");
  }
  switch (r.status) {
    case optimality::StepsStatus::Optimal:
      out << Sentence(Fmt(r.alternative_optima ? Tr("The optimum: HKF = {1} (not the only optimal table).")
                                               : Tr("The optimum: HKF = {1} (the only optimal table)."),
                          {N(r.objective)}));
      break;
    case optimality::StepsStatus::Infeasible:
      out << Sentence(Tr("The task has no feasible distribution."));
      break;
    case optimality::StepsStatus::Stopped:
      out << Sentence(Tr("The steps stopped before the optimum."));
      break;
  }
}

// For a transport task one call of CourseOf gives both the table of the introduction and the
// steps, so they cannot disagree. An assignment task gets a single solved table and the optimum
// instead, and continue keeps it from the course below.
std::string LatexKey(const LatexRun& run, const std::vector<LatexTask>& tasks) {
  std::ostringstream out;
  WritePreamble(out, Tr("Answer key"));
  bool first = true;
  for (const LatexTask& q : tasks) {
    if (!first) out << "\\clearpage\n";
    first = false;
    if (run.assignment) {
      const StepsTask t = AssignmentTask(*q.task);
      WriteTaskIntro(out, q, t);
      const optimality::AssignmentResult a = optimality::SolveAssignment(t);
      Printed p = SheetTable(t);
      // Each margin of an assignment is 1, so a chosen cell carries 1; the other cells stay blank,
      // as zeros do in the iteration tables.
      for (const Cell& c : a.assignment) p.amount[p.At(c.i, c.j)] = "1";
      // The loops stop at the shorter of the table and the result, so potentials that were not
      // computed leave blanks and are not read past their end.
      for (int i = 0; i < t.m && static_cast<std::size_t>(i) < a.u.size(); ++i) p.u[i] = Number(a.u[i]);
      for (int j = 0; j < t.n && static_cast<std::size_t>(j) < a.v.size(); ++j) p.v[j] = Number(a.v[j]);
      WriteTable(out, p);
      out << Sentence(Fmt(Tr("The optimum: HKF = {1}."), {N(a.objective)}));
      continue;
    }
    const TaskCourse c = CourseOf(run.start, *q.task);
    WriteTaskIntro(out, q, c.task);
    WriteLatexCourse(out, c.task, c.result, std::string("\"") + optimality::StartName(run.start) + "\"");
  }
  out << "\\end{document}\n";
  return out.str();
}

// The document for one course, with a heading from the caller. It states the sense itself and does
// not call WriteTaskIntro, which needs a LatexTask; the sentences on limits and fictitious lines
// are therefore absent here.
std::string LatexCourse(const StepsTask& t, const optimality::StepsResult& r, const std::string& start,
                        const std::string& heading) {
  std::ostringstream out;
  WritePreamble(out, heading);
  out << "\\section*{" << LatexEscaped(heading) << "}\n";
  out << Sentence(t.maximise ? Tr("Maximise the total yield.") : Tr("Minimise the total cost."));
  WriteLatexCourse(out, t, r, start);
  out << "\\end{document}\n";
  return out.str();
}

}  // namespace cli
