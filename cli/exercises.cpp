// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The files of generate for learning systems: the course of a task, the
// answers read off it, and the Moodle XML bank of Cloze questions.
#include "cli/exercises.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <utility>

#include "i18n/i18n.h"
#include "methods/methods.h"
#include "report/course.h"

namespace cli {

using optimality::Cell;
using optimality::HtmlEscaped;
using optimality::MValue;

// Balances a copy, fills it with the starting solution, then solves onward from those amounts. The
// order matters: AmountsOf(t) reads what StartTable left in t, and the dimensions of t are
// compared with the generated table to find an added line.
TaskCourse CourseOf(optimality::StartMethod start, const optimality::GeneratedTask& generated) {
  CTabulka t = optimality::BalancedTable(*generated.table);
  StartTrace derivation;
  {
    // The block ends the recorder's life before derivation is moved into the result, and keeps
    // SolveSteps outside the recording.
    const StartRecorder recording(derivation);
    optimality::StartTable(start, t, generated.options);
  }
  TaskCourse c;
  c.task = optimality::StepsTaskOf(t, generated.options);
  // The line that balancing added is the fictitious one, and the key says so.
  if (t.DimY > generated.table->DimY) c.task.fictitious_row = generated.table->DimY;
  // The old dimension is the zero-based index of the added line: a table of 4 columns balanced to
  // 5 gives fictitious_column 4, which the question shows as O5.
  if (t.DimX > generated.table->DimX) c.task.fictitious_column = generated.table->DimX;
  c.result = optimality::SolveSteps(c.task, optimality::AmountsOf(t));
  c.result.derivation = std::move(derivation);
  return c;
}

namespace {

std::string N(std::int64_t v) { return std::to_string(v); }

// Indexes count from 0 and labels from 1, so the cell {0, 1} reads "D1 O2".
std::string CellName(const Cell& c) { return "D" + N(c.i + 1) + " O" + N(c.j + 1); }

// The limits lie row by row in one vector: with n = 5, row 2 and column 3 are at 2 * 5 + 3 = 13.
std::int64_t LimitAt(const optimality::StepsTask& t, int i, int j) {
  return t.limit[static_cast<std::size_t>(i) * t.n + j];
}

}  // namespace

// Fills the answers in stages and returns early where the course has no more to give, leaving the
// defaults in the rest. Callers must therefore test first_step before reading u and v, and
// entering before theta.
TaskAnswers AnswersOf(const TaskCourse& course) {
  const optimality::StepsTask& t = course.task;
  const optimality::StepsResult& r = course.result;
  TaskAnswers a;
  a.optimum = r.objective;
  if (r.iterations.empty()) return a;
  const optimality::Iteration& first = r.iterations.front();
  a.start_hkf = first.objective;
  // A potential is c plus k times M. One nonzero k, or artificial lines in the first table, means
  // there is no plain number to type, so the questions about the first step are dropped and only
  // the HKF answers remain.
  bool numbers = !first.artificial_lines;
  for (int i = 0; i < t.m && numbers; ++i) numbers = first.u[i].k == 0;
  for (int j = 0; j < t.n && numbers; ++j) numbers = first.v[j].k == 0;
  if (!numbers) return a;
  a.first_step = true;
  for (int i = 0; i < t.m; ++i) a.u.push_back(first.u[i].c);
  for (int j = 0; j < t.n; ++j) a.v.push_back(first.v[j].c);
  for (const Cell& c : first.basis) {
    // A basic cell at either bound makes the start degenerate; QuestionText lists these cells as
    // the ones that hold ε.
    const std::int64_t x = first.X(c.i, c.j);
    if (x == 0 || x == LimitAt(t, c.i, c.j)) a.epsilon.push_back(c);
  }
  // Without an entering cell the start is already optimal: first_step stays true, entering stays
  // empty, and QuestionText says so instead of asking for θ.
  if (!first.entering) return a;
  a.theta = first.theta;
  // The steps take the first of the cells that improve most in row order; a
  // student may take any of them, and each leads to an optimum.
  auto gain = [&](int i, int j) -> std::optional<MValue> {
    // A basic cell is in the basis already, and a route with limit 0 can carry nothing, so neither
    // may count as an answer.
    if (first.Basic(i, j) || LimitAt(t, i, j) == 0) return std::nullopt;
    const MValue d = first.Reduced(i, j);
    // The gain is positive when the move helps. When minimising, a reduced cost of -4 on an empty
    // cell gives 4. A nonbasic cell that carries an amount can only be lowered, so the sign turns:
    // a reduced cost of 3 there also gives a gain of 3.
    const MValue better = t.maximise ? d : -d;
    return first.X(i, j) == 0 ? better : -better;
  };
  // The cell the solver chose sets the mark, and the scan collects each cell whose gain equals it,
  // in row order. The comparison is exact, on the whole MValue.
  const auto most = gain(first.entering->i, first.entering->j);
  for (int i = 0; i < t.m; ++i) {
    for (int j = 0; j < t.n; ++j) {
      if (const auto g = gain(i, j); g && most && *g == *most) a.entering.push_back({i, j});
    }
  }
  return a;
}

// One pass over the input, so the ampersands of the entities it writes are not escaped again.
// UTF-8 bytes such as those of θ pass through unchanged.
std::string XmlEscaped(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (const char ch : s) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

namespace {

// A Cloze sub-answer: {points:NUMERICAL:=value:0}, tolerance 0.
std::string Numerical(int points, std::int64_t value) {
  // Two points for the value 130 give "{2:NUMERICAL:=130:0}".
  return "{" + N(points) + ":NUMERICAL:=" + N(value) + ":0}";
}

// The entering cell typed as "D2 O3" or "D2O3", any of the tied cells full marks.
std::string EnteringAnswer(int points, const std::vector<Cell>& cells) {
  std::string s = "{" + N(points) + ":SHORTANSWER:";
  bool first = true;
  for (const Cell& c : cells) {
    for (const std::string& typed : {CellName(c), "D" + N(c.i + 1) + "O" + N(c.j + 1)}) {
      // The tilde separates alternatives, so it is left out before the first. For the one cell D2
      // O3 at 1 point the result is "{1:SHORTANSWER:%100%D2 O3~%100%D2O3}".
      s += (first ? "%100%" : "~%100%") + typed;
      first = false;
    }
  }
  return s + "}";
}

// The task's table as the question shows it: the balanced task, its
// fictitious line named, route limits where they bind anything.
void TableHtml(std::ostream& h, const optimality::StepsTask& t) {
  h << "<table border=\"1\" style=\"border-collapse: collapse;\">\n<tr><th></th>";
  auto head = [&](int j) {
    // The index is negative when no line was added, so no column matches it then.
    return "O" + N(j + 1) + (j == t.fictitious_column ? HtmlEscaped(Tr(" (fictitious)")) : "");
  };
  for (int j = 0; j < t.n; ++j) h << "<th>" << head(j) << "</th>";
  h << "<th>a</th></tr>\n";
  for (int i = 0; i < t.m; ++i) {
    h << "<tr><th>D" << i + 1 << (i == t.fictitious_row ? HtmlEscaped(Tr(" (fictitious)")) : "") << "</th>";
    for (int j = 0; j < t.n; ++j) {
      h << "<td>" << t.rate[static_cast<std::size_t>(i) * t.n + j];
      const std::int64_t lim = LimitAt(t, i, j);
      // A route can never carry more than the smaller of its two margins. With a = 30 and b = 20,
      // a limit of 20 is left out and a limit of 15 is shown.
      if (lim != optimality::kNoLimit && lim < std::min(t.a[i], t.b[j]))
        h << " <small>&le; " << lim << "</small>";
      h << "</td>";
    }
    h << "<td>" << t.a[i] << "</td></tr>\n";
  }
  h << "<tr><th>b</th>";
  for (int j = 0; j < t.n; ++j) h << "<td>" << t.b[j] << "</td>";
  h << "<td></td></tr>\n</table>\n";
}

// Builds the question's HTML with the Cloze fields inside it. The result is not yet fit for XML;
// MoodleXml escapes it as a whole.
std::string QuestionText(const MoodleRun& run, const MoodleTask& q) {
  const MoodleWeights& w = run.weights;
  std::ostringstream h;
  if (run.assignment) {
    // An assignment question asks only for the optimum, so it takes the table as generated and
    // needs neither balancing nor a course.
    const optimality::StepsTask t = optimality::StepsTaskOf(*q.task->table, q.task->options);
    h << "<p>"
      << HtmlEscaped(q.task->options[Maximalizovat] != 0
                         ? Tr("Assign each supplier one consumer so that the total yield is the largest.")
                         : Tr("Assign each supplier one consumer so that the total cost is the least."))
      << "</p>\n";
    TableHtml(h, t);
    h << "<p>" << HtmlEscaped(Tr("The optimum HKF:")) << " " << Numerical(w.optimum, q.task->optimum)
      << "</p>\n";
    return h.str();
  }
  const TaskCourse course = CourseOf(run.start, *q.task);
  const TaskAnswers a = AnswersOf(course);
  const optimality::StepsTask& t = course.task;
  h << "<p>" << HtmlEscaped(t.maximise ? Tr("Maximise the total yield.") : Tr("Minimise the total cost."));
  if (q.task->options[MezniZpusobilost] != 0) {
    h << " "
      << HtmlEscaped(
             Tr("A route carries at most its limit where one is given (after the rate, in small print)."));
  }
  h << "</p>\n";
  TableHtml(h, t);
  if (t.fictitious_row >= 0) {
    const std::size_t k = static_cast<std::size_t>(t.fictitious_row);
    // The rate is read from the first cell of the fictitious row, at index k * n, so the sentence
    // holds only while the whole line has one rate. The column below is read from row 0 in the
    // same way.
    h << "<p>"
      << HtmlEscaped(Fmt(Tr("D{1} is the fictitious supplier that balances the task, at the rate {2}."),
                         {N(t.fictitious_row + 1), N(t.rate[k * static_cast<std::size_t>(t.n)])}))
      << "</p>\n";
  }
  if (t.fictitious_column >= 0) {
    h << "<p>"
      << HtmlEscaped(
             Fmt(Tr("O{1} is the fictitious consumer that balances the task, at the rate {2}."),
                 {N(t.fictitious_column + 1), N(t.rate[static_cast<std::size_t>(t.fictitious_column)])}))
      << "</p>\n";
  }
  const std::string method = std::string("\"") + optimality::StartName(run.start) + "\"";
  h << "<p>" << HtmlEscaped(Fmt(Tr("HKF of the starting solution by the method {1}:"), {method})) << " "
    << Numerical(w.start, a.start_hkf) << "</p>\n";
  if (a.first_step) {
    if (!a.epsilon.empty()) {
      std::string cells;
      for (const Cell& c : a.epsilon) cells += (cells.empty() ? "" : ", ") + CellName(c);
      h << "<p>"
        << HtmlEscaped(Fmt(Tr("The starting solution is degenerate; its basis holds ε in {1}."), {cells}))
        << "</p>\n";
    }
    h << "<p>" << HtmlEscaped(Tr("The potentials of the starting solution, with u1 = 0:")) << "<br>\n";
    // Starts at 1 because the text gives u1 = 0. The weight counts for each field: a 3 x 4 task
    // has 2 fields for u and 4 for v, so a weight of 1 makes 6 points.
    for (int i = 1; i < t.m; ++i) h << "u" << i + 1 << " = " << Numerical(w.potentials, a.u[i]) << " \n";
    h << "<br>\n";
    for (int j = 0; j < t.n; ++j) h << "v" << j + 1 << " = " << Numerical(w.potentials, a.v[j]) << " \n";
    h << "</p>\n";
    if (!a.entering.empty()) {
      h << "<p>" << HtmlEscaped(Tr("The cell that enters the basis in the first iteration (such as D1 O2):"))
        << " " << EnteringAnswer(w.entering, a.entering) << "</p>\n";
      h << "<p>" << HtmlEscaped(Tr("θ of the first iteration:")) << " " << Numerical(w.theta, a.theta)
        << "</p>\n";
    } else {
      h << "<p>" << HtmlEscaped(Tr("The starting solution is already optimal.")) << "</p>\n";
    }
  }
  // Outside the first_step branch, so a task whose first potentials hold M still asks for its
  // optimum.
  h << "<p>" << HtmlEscaped(Tr("The optimum HKF:")) << " " << Numerical(w.optimum, a.optimum) << "</p>\n";
  return h.str();
}

}  // namespace

std::string MoodleXml(const MoodleRun& run, const std::vector<MoodleTask>& tasks) {
  std::ostringstream x;
  x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
  std::string category;
  for (const MoodleTask& q : tasks) {
    // Only a change from the previous task writes a category question, so tasks of one category
    // must stand together: A, A, B writes two, while A, B, A writes three.
    if (q.category != category) {
      category = q.category;
      x << "  <question type=\"category\">\n    <category><text>$course$/" << XmlEscaped(category)
        << "</text></category>\n    <info format=\"html\"><text></text></info>\n  </question>\n";
    }
    // The question text is HTML carried as XML text, hence the second escaping: "&le;" is written
    // as "&amp;le;", and an XML reader gives back "&le;".
    x << "  <question type=\"cloze\">\n    <name><text>" << XmlEscaped(q.name)
      << "</text></name>\n    <questiontext format=\"html\"><text>" << XmlEscaped(QuestionText(run, q))
      << "</text></questiontext>\n    <generalfeedback format=\"html\"><text></text></generalfeedback>\n"
      << "    <penalty>0.3333333</penalty>\n    <hidden>0</hidden>\n  </question>\n";
  }
  x << "</quiz>\n";
  return x.str();
}

}  // namespace cli
