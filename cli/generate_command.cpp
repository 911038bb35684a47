// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// vestrin-cli generate: exercises for a class. Its options are its own (sizes,
// promises, the seed), so it parses its command line itself; the search and
// the certificates are the engine's (optimality/generate.h), and this file
// writes what it found: the task files, CSV, the sheet, the answer key and
// the manifest. Nothing in them depends on the time, the machine or the
// folder, so the same arguments give the same bytes.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <variant>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/commands.h"
#include "cli/course_report.h"
#include "cli/exercises.h"
#include "files/files.h"
#include "i18n/i18n.h"
#include "methods/methods.h"
#include "optimality/assignment.h"
#include "report/course.h"
#include "optimality/generate.h"
#include "optimality/steps.h"

namespace cli {

using optimality::Degeneracy;
using optimality::ExerciseRequest;
using optimality::GeneratedTask;
using optimality::HtmlEscaped;
using optimality::HtmlPageHead;
using optimality::Promise;
using optimality::Range;
using optimality::StartMethod;
using optimality::Unbalanced;

namespace {

struct GenerateArgs {
  ExerciseRequest request;
  std::string start = "corner";  // the option's value, as the manifest names it
  int count = 1;
  std::uint64_t seed = 1;
  std::string dir;
  double time_limit = 10.0;
  bool json = false;
  bool help = false;
  bool force = false;  // replace a target that holds anything
  // The language of the sheet and the key: the run's (--lang or the
  // environment's), as every other text of the tool.
  i18n::Language language = i18n::CurrentLanguage();
  // The promises as they were given, for the message that names the hardest.
  std::string promise_text[optimality::kPromises];
  bool named_size = false;
  // Variants of every task, groups A, B, ...; 0: one set, named as ever.
  int groups = 0;
  bool moodle = false;
  MoodleWeights weights;
  bool latex = false;
  bool pdf = false;  // the LaTeX run through pdflatex too
};

// The sets of tasks the run writes: one, or a group each.
int Sets(const GenerateArgs& g) { return std::max(g.groups, 1); }

Fault UsageError(const std::string& what) { return {kExitUsage, what + Tr(" (see vestrin-cli --help)")}; }

// "7", or "A-B" with A <= B, each from lo to hi.
std::optional<Range> ParseRange(const std::string& s, int lo, int hi) {
  auto number = [&](const std::string& t, int& v) {
    if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return false;
    v = std::atoi(t.c_str());
    return v >= lo && v <= hi;
  };
  Range r;
  const std::size_t dash = s.find('-');
  if (dash == std::string::npos) {
    if (!number(s, r.lo)) return std::nullopt;
    r.hi = r.lo;
    return r;
  }
  if (!number(s.substr(0, dash), r.lo) || !number(s.substr(dash + 1), r.hi)) return std::nullopt;
  return r;
}

// The option's value among words; -1 when it is none of them.
int Choice(const std::string& v, std::initializer_list<const char*> words) {
  int k = 0;
  for (const char* w : words) {
    if (v == w) return k;
    ++k;
  }
  return -1;
}

// "start=2,optimum=3": the points of each kind of sub-answer, 1 by default.
bool ParseWeights(const std::string& v, MoodleWeights& w) {
  std::istringstream in(v);
  std::string pair;
  bool any = false;
  while (std::getline(in, pair, ',')) {
    const std::size_t eq = pair.find('=');
    if (eq == std::string::npos) return false;
    const auto points = ParseRange(pair.substr(eq + 1), 1, 100);
    if (!points || points->lo != points->hi) return false;
    const int kind = Choice(pair.substr(0, eq), {"start", "potentials", "entering", "theta", "optimum"});
    int* const slots[] = {&w.start, &w.potentials, &w.entering, &w.theta, &w.optimum};
    if (kind < 0) return false;
    *slots[kind] = points->lo;
    any = true;
  }
  return any && v.back() != ',';
}

// Whether an executable of that name lies on PATH.
bool OnPath(const char* name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::optional<Fault> ParseGenerate(const std::vector<std::string>& args, GenerateArgs& g) {
  ExerciseRequest& s = g.request;
  bool named_start = false, named_round = false, named_rounds = false;
  bool named_command = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& o = args[k];
    auto value = [&]() -> std::optional<std::string> {
      if (k + 1 >= args.size()) return std::nullopt;
      return args[++k];
    };
    auto range = [&](int lo, int hi, const char* what) -> std::variant<Range, Fault> {
      const auto v = value();
      const auto r = v ? ParseRange(*v, lo, hi) : std::nullopt;
      if (!r) return UsageError(Fmt(Tr(what), {o}));
      if (r->lo > r->hi) return UsageError(Fmt(Tr("{1} {2}: the first number is above the second"), {o, *v}));
      return *r;
    };
    if (o == "generate" && !named_command) {
      named_command = true;
    } else if (o == "--help" || o == "-h") {
      g.help = true;
    } else if (o == "--json") {
      g.json = true;
    } else if (o == "--force") {
      g.force = true;
    } else if (o == "-o" || o == "--output") {
      const auto v = value();
      if (!v || v->empty()) return UsageError(Fmt(Tr("{1} needs the folder to write the tasks into"), {o}));
      g.dir = *v;
    } else if (o == "--size") {
      const auto v = value();
      const std::size_t x = v ? v->find('x') : std::string::npos;
      const auto rows = x != std::string::npos ? ParseRange(v->substr(0, x), 1, 50) : std::nullopt;
      const auto columns = x != std::string::npos ? ParseRange(v->substr(x + 1), 1, 50) : std::nullopt;
      if (!rows || !columns) {
        return UsageError(
            Tr("--size needs suppliers x consumers, such as 4x5 or the ranges 3-4x4-5, each from 1 to 50"));
      }
      if (rows->lo > rows->hi || columns->lo > columns->hi) {
        return UsageError(Fmt(Tr("{1} {2}: the first number is above the second"), {o, *v}));
      }
      s.rows = *rows;
      s.columns = *columns;
      g.named_size = true;
    } else if (o == "--start") {
      const auto v = value();
      const int c = v ? Choice(*v, {"corner", "best", "centres", "vogel"}) : -1;
      if (c < 0) return UsageError(Tr("--start needs corner, best, centres or vogel"));
      s.start = static_cast<StartMethod>(c);
      g.start = *v;
      named_start = true;
    } else if (o == "--method") {
      // The methods by the keys every other command takes them by, in the
      // order of the starts.
      static const char* const kStartNames[] = {"corner", "best", "centres", "vogel"};
      const auto v = value();
      const Method* m = v ? FindMethod(*v) : nullptr;
      if (m == nullptr) {
        std::string keys;
        for (const Method& row : kMethods) keys += (keys.empty() ? "" : ", ") + std::string(row.key);
        return UsageError(Fmt(Tr("--method needs one of {1}"), {keys}));
      }
      const auto c = static_cast<std::size_t>(m - kMethods.data());
      s.start = static_cast<StartMethod>(c);
      g.start = kStartNames[c];
      named_start = true;
    } else if (o == "--iterations") {
      auto r = range(0, 9999, "{1} needs the number of improvements A-B, such as 2-3");
      if (auto* f = std::get_if<Fault>(&r)) return *f;
      s.iterations = std::get<Range>(r);
      g.promise_text[static_cast<int>(Promise::Iterations)] = o + " " + args[k];
    } else if (o == "--degenerate") {
      const auto v = value();
      const int c = v ? Choice(*v, {"none", "start", "during", "any"}) : -1;
      if (c < 0) return UsageError(Tr("--degenerate needs none, start, during or any"));
      s.degenerate = static_cast<Degeneracy>(c + 1);
      g.promise_text[static_cast<int>(Promise::Degenerate)] = o + " " + *v;
    } else if (o == "--unique") {
      s.unique = true;
      g.promise_text[static_cast<int>(Promise::Unique)] = o;
    } else if (o == "--unbalanced") {
      const auto v = value();
      const int c = v ? Choice(*v, {"supplier", "consumer", "any"}) : -1;
      if (c < 0) return UsageError(Tr("--unbalanced needs supplier, consumer or any"));
      s.unbalanced = static_cast<Unbalanced>(c + 1);
    } else if (o == "--limits") {
      s.limits = true;
      g.promise_text[static_cast<int>(Promise::LimitBinds)] = o;
    } else if (o == "--maximise" || o == "--max") {
      s.maximise = true;
    } else if (o == "--assignment") {
      const auto v = value();
      const auto r = v ? ParseRange(*v, 1, 50) : std::nullopt;
      if (!r || r->lo != r->hi) {
        return UsageError(Tr("--assignment needs the size N of the N x N task, 1 to 50"));
      }
      s.assignment = r->lo;
    } else if (o == "--rounds") {
      auto r = range(1, 9999, "{1} needs the number of covering-line rounds A-B");
      if (auto* f = std::get_if<Fault>(&r)) return *f;
      s.rounds = std::get<Range>(r);
      g.promise_text[static_cast<int>(Promise::Rounds)] = o + " " + args[k];
      named_rounds = true;
    } else if (o == "--rates") {
      auto r = range(0, 999, "{1} needs the rates LO-HI, each from 0 to 999");
      if (auto* f = std::get_if<Fault>(&r)) return *f;
      s.rates = std::get<Range>(r);
    } else if (o == "--round") {
      const auto v = value();
      const int c = v ? Choice(*v, {"1", "5", "10"}) : -1;
      if (c < 0) return UsageError(Tr("--round needs 5 or 10 (or 1: margins of any size)"));
      s.round = c == 0 ? 1 : c == 1 ? 5 : 10;
      named_round = true;
    } else if (o == "--count") {
      const auto v = value();
      const auto r = v ? ParseRange(*v, 1, 999) : std::nullopt;
      if (!r || r->lo != r->hi) return UsageError(Tr("--count needs the number of tasks, 1 to 999"));
      g.count = r->lo;
    } else if (o == "--seed") {
      const auto v = value();
      char* end = nullptr;
      errno = 0;
      const unsigned long long n = v ? std::strtoull(v->c_str(), &end, 10) : 0;
      if (!v || v->empty() || (*v)[0] == '-' || *end != '\0' || errno != 0 || n > optimality::kMaxSeed) {
        return UsageError(Tr("--seed needs a whole number from 0 to 9007199254740991"));
      }
      g.seed = n;
    } else if (o == "--time-limit") {
      const auto v = value();
      const auto t = v ? ParseSeconds(*v) : std::nullopt;
      if (!t) return UsageError(Tr("--time-limit needs a number of seconds above 0"));
      g.time_limit = *t;
    } else if (o == "--groups") {
      const auto v = value();
      const auto r = v ? ParseRange(*v, 1, 26) : std::nullopt;
      if (!r || r->lo != r->hi)
        return UsageError(Tr("--groups needs the number of groups, 1 to 26 (A to Z)"));
      g.groups = r->lo;
    } else if (o == "--moodle") {
      g.moodle = true;
    } else if (o == "--latex") {
      g.latex = true;
    } else if (o == "--pdf") {
      g.latex = g.pdf = true;
    } else if (o == "--moodle-weights") {
      const auto v = value();
      if (!v || !ParseWeights(*v, g.weights)) {
        return UsageError(
            Tr("--moodle-weights needs KIND=POINTS pairs, such as start=2,optimum=3: the kinds start, "
               "potentials, entering, theta and optimum, the points 1 to 100"));
      }
    } else if (o == "--lang") {
      const auto v = value();
      const auto l = v ? i18n::LanguageByName(*v) : std::nullopt;
      if (!l) return UsageError(Fmt(Tr("--lang needs one of {1}"), {i18n::LanguageNames()}));
      g.language = *l;
    } else {
      return UsageError(Fmt(Tr("generate does not take \"{1}\""), {o}));
    }
  }
  if (g.help) return std::nullopt;
  if (g.pdf && !OnPath("pdflatex")) {
    return UsageError(
        Tr("--pdf needs pdflatex, which is not installed (Debian: texlive-latex-base, "
           "texlive-latex-recommended, texlive-lang-czechslovak); --latex alone writes the .tex files"));
  }
  if (g.dir.empty()) return UsageError(Tr("generate needs -o and the folder to write the tasks into"));
  if (s.assignment > 0) {
    const std::pair<bool, const char*> excluded[] = {{g.named_size, "--size"},
                                                     {named_start, "--start"},
                                                     {s.iterations.has_value(), "--iterations"},
                                                     {s.degenerate != Degeneracy::Unasked, "--degenerate"},
                                                     {s.unbalanced != Unbalanced::No, "--unbalanced"},
                                                     {s.limits, "--limits"},
                                                     {named_round, "--round"}};
    for (const auto& [named, option] : excluded) {
      if (named) {
        return UsageError(
            Fmt(Tr("--assignment N gives an N x N task of unit margins; it excludes {1}"), {option}));
      }
    }
  } else if (named_rounds) {
    return UsageError(Tr("--rounds counts the rounds of the Hungarian method; it needs --assignment N"));
  }
  if (s.limits && s.unbalanced != Unbalanced::No) {
    return UsageError(
        Tr("--limits excludes --unbalanced: with \"Mezni zpusobilost\" the fictitious line that "
           "balances the task gets the route limit 0 and could carry nothing"));
  }
  const bool consumer_side = s.unbalanced == Unbalanced::Consumer || s.unbalanced == Unbalanced::Any;
  const bool supplier_side = s.unbalanced == Unbalanced::Supplier || s.unbalanced == Unbalanced::Any;
  if ((consumer_side && s.columns.hi == 50) || (supplier_side && s.rows.hi == 50)) {
    return UsageError(
        Tr("--unbalanced needs room for the fictitious line: at most 49 lines on its side in --size"));
  }
  return std::nullopt;
}

std::string FileName(std::size_t k, int count) {
  std::ostringstream s;
  s << std::setw(count >= 100 ? 3 : 2) << std::setfill('0') << k + 1 << ".vsn";
  return s.str();
}

std::string SizeText(const CTabulka& t) { return std::to_string(t.DimY) + "x" + std::to_string(t.DimX); }

// The group of the k-th task found, "A" to "Z"; empty without groups.
std::string GroupOf(const GenerateArgs& g, std::size_t k) {
  if (g.groups == 0) return "";
  return std::string(1, static_cast<char>('A' + k / static_cast<std::size_t>(g.count)));
}

// The k-th task's file: 01.vsn, or A01.vsn in group A.
std::string TaskFile(const GenerateArgs& g, std::size_t k) {
  return GroupOf(g, k) + FileName(k % static_cast<std::size_t>(g.count), g.count);
}

std::string TaskHeading(const GenerateArgs& g, std::size_t k) {
  const std::string number = std::to_string(k % static_cast<std::size_t>(g.count) + 1);
  if (g.groups > 0) return Fmt(Tr("Group {1}, task {2} ({3})"), {GroupOf(g, k), number, TaskFile(g, k)});
  return Fmt(Tr("Task {1} ({2})"), {number, TaskFile(g, k)});
}

// The tasks of group `set` (all of them without groups): [first, last).
std::pair<std::size_t, std::size_t> SetOf(const GenerateArgs& g, std::size_t found, int set) {
  const auto count = static_cast<std::size_t>(g.count);
  const std::size_t first = std::min(found, count * static_cast<std::size_t>(set));
  return {first, g.groups > 0 ? std::min(found, first + count) : found};
}

// A file of each group: tasks.html, or tasks-A.html for group A.
std::string SetFile(const GenerateArgs& g, const char* stem, const char* extension, int set) {
  return std::string(stem) + (g.groups > 0 ? "-" + std::string(1, static_cast<char>('A' + set)) : "") +
         extension;
}

// The start a key follows, as a class calls it.
const char* StartText(StartMethod start) {
  switch (start) {
    case StartMethod::Corner:
      return Tr("Start from the north-west corner (\"SZ roh\"); the key follows it.");
    case StartMethod::Best:
      return Tr("Start from the best elements, the index method (\"Nejlepsi\"); the key follows it.");
    case StartMethod::Centres:
      return Tr("Start from the associated centres (\"Sdruzena centra\"); the key follows it.");
    case StartMethod::Vogel:
      break;
  }
  return Tr("Start from Vogel's approximation method; the key follows it.");
}

// What a student must know of a task that is not balanced: the totals and
// the fictitious line that balances it, at the rate the key gives it.
std::string UnbalancedText(const CTabulka& t) {
  const InputCheck k = CheckInput(t);
  if (k.state != InputState::AddConsumer && k.state != InputState::AddSupplier) return "";
  const std::string sa = std::to_string(k.sa), sb = std::to_string(k.sb), x = std::to_string(k.x);
  return k.state == InputState::AddConsumer
             ? Fmt(Tr("The task is unbalanced: the availabilities total {1}, the capacities {2}; a fictitious "
                      "consumer O{4} takes the {3} left, at the rate 0."),
                   {sa, sb, x, std::to_string(t.DimX + 1)})
             : Fmt(Tr("The task is unbalanced: the availabilities total {1}, the capacities {2}; a fictitious "
                      "supplier D{4} supplies the {3} missing, at the rate 0."),
                   {sa, sb, x, std::to_string(t.DimY + 1)});
}

// The sheet of one group (of all the tasks without groups): each task's table
// and what is asked, one task a printed A4 page.
std::string TasksHtml(const GenerateArgs& args, const std::vector<GeneratedTask>& tasks, int set) {
  std::ostringstream h;
  h << HtmlPageHead(Tr("Tasks"),
                    "body { font-family: sans-serif; }\n"
                    "table { border-collapse: collapse; margin: 1em 0; }\n"
                    "th, td { border: 1px solid #444; padding: 0.3em 0.7em; text-align: right; }\n"
                    "td small { color: #555; }\n"
                    "section { margin-bottom: 3em; }\n"
                    "p { overflow-wrap: anywhere; }\n"
                    "@page { size: A4; margin: 15mm; }\n"
                    "@media print { body { margin: 0; } section { break-after: page; margin: 0; }\n"
                    "  table { font-size: 80%; max-width: 100%; } th, td { padding: 0.15em 0.35em; } }\n");
  const auto [first, last] = SetOf(args, tasks.size(), set);
  for (std::size_t k = first; k < last; ++k) {
    const GeneratedTask& task = tasks[k];
    const CTabulka& t = *task.table;
    const bool limits = task.options[MezniZpusobilost] != 0;
    const bool maximise = task.options[Maximalizovat] != 0;
    h << "<section>\n<h2>" << HtmlEscaped(TaskHeading(args, k)) << "</h2>\n<p>"
      << HtmlEscaped(maximise ? Tr("Maximise the total yield.") : Tr("Minimise the total cost."));
    if (args.request.assignment > 0) {
      h << " " << HtmlEscaped(Tr("Assign by the Hungarian method."));
    } else {
      h << " " << HtmlEscaped(StartText(args.request.start));
    }
    if (const std::string unbalanced = UnbalancedText(t); !unbalanced.empty())
      h << " " << HtmlEscaped(unbalanced);
    if (limits) {
      h << " "
        << HtmlEscaped(
               Tr("A route carries at most its limit where one is given (after the rate, in small print)."));
    }
    h << "</p>\n<table>\n<tr><th></th>";
    for (int j = 0; j < t.DimX; ++j) h << "<th>O" << j + 1 << "</th>";
    h << "<th>a</th></tr>\n";
    for (int i = 0; i < t.DimY; ++i) {
      h << "<tr><th>D" << i + 1 << "</th>";
      for (int j = 0; j < t.DimX; ++j) {
        h << "<td>" << t.Tab[i][j].C;
        // A limit of at least the smaller margin binds nothing, and is left out.
        if (limits && t.Tab[i][j].M < std::min(t.Tab[i][kMargin].X, t.Tab[kMargin][j].X)) {
          h << " <small>&le; " << t.Tab[i][j].M << "</small>";
        }
        h << "</td>";
      }
      h << "<td>" << t.Tab[i][kMargin].X << "</td></tr>\n";
    }
    h << "<tr><th>b</th>";
    for (int j = 0; j < t.DimX; ++j) h << "<td>" << t.Tab[kMargin][j].X << "</td>";
    h << "<td></td></tr>\n</table>\n</section>\n";
  }
  h << "</body>\n</html>\n";
  return h.str();
}

// The steps of one task from the start the promises speak of, as steps
// --fictitious-rate 0 --method M shows them; an assignment task's by the
// Hungarian method, as assign shows them.
std::string TaskSteps(const GenerateArgs& g, const GeneratedTask& task, const std::string& heading) {
  using namespace optimality;
  if (g.request.assignment > 0) {
    return AssignmentHtml(SolveAssignment(StepsTaskOf(*task.table, task.options)), heading);
  }
  const TaskCourse c = CourseOf(g.request.start, task);
  return optimality::StepsPage(c.task, c.result, i18n::Quoted(StartName(g.request.start)), heading);
}

// The answer key: each task's page of the steps, whole, in a frame of its
// own, so that its script, its identifiers and its links to its iterations
// stay its own; a script fits each frame to its page as iterations open.
// This is the one place that knows how the key holds the pages of the
// steps. A page of a large task runs to many megabytes, so each is written
// out as soon as it is made.
void WriteKey(std::ostream& out, const GenerateArgs& g, const std::vector<GeneratedTask>& tasks) {
  out << HtmlPageHead(
             Tr("Answer key"),
             "body { font-family: sans-serif; margin: 1.5em; }\n"
             "iframe.key-task { display: block; width: 100%; height: 40em; border: 0; "
             "border-top: 1px solid #888; margin-top: 1em; }\n"
             "@page { size: A4; margin: 12mm; }\n"
             "@media print { body { margin: 0; } nav { display: none; } iframe.key-task { break-after: "
             "page; } }\n")
      << "<h1>" << HtmlEscaped(Tr("Answer key")) << "</h1>\n<nav><ol>\n";
  for (std::size_t k = 0; k < tasks.size(); ++k) {
    out << "<li><a href=\"#t" << k + 1 << "\">" << HtmlEscaped(TaskHeading(g, k)) << "</a></li>\n";
  }
  out << "</ol></nav>\n";
  for (std::size_t k = 0; k < tasks.size() && !ExerciseSet::Stopping(); ++k) {
    const std::string heading = TaskHeading(g, k);
    out << "<iframe class=\"key-task\" id=\"t" << k + 1 << "\" title=\"" << HtmlEscaped(heading)
        << "\" srcdoc=\"" << HtmlEscaped(TaskSteps(g, tasks[k], heading)) << "\"></iframe>\n";
  }
  out << R"(<script>
(function () {
  function fit(f) {
    var d = f.contentDocument;
    if (!d || !d.documentElement) return;
    f.style.height = d.documentElement.scrollHeight + 'px';
    f.setAttribute('data-fitted', String(d.documentElement.scrollHeight));
    var drawn = d.documentElement.getAttribute('data-drawn');
    if (drawn !== null) f.setAttribute('data-drawn', drawn);
  }
  function watch(f) {
    var d = f.contentDocument;
    fit(f);
    d.addEventListener('toggle', function () { fit(f); }, true);
    if (window.ResizeObserver) new ResizeObserver(function () { fit(f); }).observe(d.documentElement);
  }
  var frames = document.querySelectorAll('iframe.key-task');
  for (var k = 0; k < frames.length; ++k) {
    (function (f) {
      if (f.contentDocument && f.contentDocument.readyState === 'complete' && f.contentDocument.body &&
          f.contentDocument.body.firstChild) {
        watch(f);
      } else {
        f.addEventListener('load', function () { watch(f); });
      }
    })(frames[k]);
  }
})();
</script>
</body>
</html>
)";
}

nlohmann::ordered_json Manifest(const GenerateArgs& g, const std::vector<GeneratedTask>& tasks) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (std::size_t k = 0; k < tasks.size(); ++k) {
    const GeneratedTask& t = tasks[k];
    const std::string file = TaskFile(g, k);
    nlohmann::ordered_json j;
    j["file"] = file;
    if (g.groups > 0) j["group"] = GroupOf(g, k);
    j["size"] = SizeText(*t.table);
    if (g.request.assignment == 0) {
      j["start"] = g.start;
      j["start_hkf"] = t.start_hkf;
      j["improvements"] = t.improvements;
      nlohmann::ordered_json where = nlohmann::ordered_json::array();
      if (t.degenerate_start) where.push_back("start");
      if (t.degenerate_during) where.push_back("during");
      j["degenerate"] = where;
    }
    j["unique"] = t.unique;
    j["optimum"] = t.optimum;
    if (g.request.assignment == 0) j["limit_binds"] = t.limit_binds;
    j["seed"] = t.seed;
    j["link"] = "index.html?task=" + file + "&panel=procvicovani";
    list.push_back(j);
  }
  return nlohmann::ordered_json{{"tasks", list}};
}

// The folder's own name, as the bank's category names the run.
std::string FolderName(const std::string& dir) {
  std::filesystem::path p = std::filesystem::absolute(dir).lexically_normal();
  if (p.filename().empty()) p = p.parent_path();
  return p.filename().string();
}

// The bank: the questions of each group in a category of their own.
std::string MoodleXml(const GenerateArgs& g, const std::vector<GeneratedTask>& tasks) {
  MoodleRun run;
  run.start = g.request.start;
  run.assignment = g.request.assignment > 0;
  run.weights = g.weights;
  std::vector<MoodleTask> questions;
  const std::string category = "VESTRIN/" + FolderName(g.dir);
  for (std::size_t k = 0; k < tasks.size(); ++k) {
    questions.push_back({TaskHeading(g, k), category + (g.groups > 0 ? "/" + GroupOf(g, k) : ""), &tasks[k]});
  }
  return cli::MoodleXml(run, questions);
}

// stem.tex in dir made into stem.pdf by pdflatex, its .aux and .log removed
// once it succeeded; the log's first error is the message when it failed,
// naming the file as it will be in shown (the set's target).
std::optional<Fault> Pdflatex(const std::string& dir, const std::string& shown, const std::string& stem) {
  const pid_t child = fork();
  if (child < 0) return Fault{kExitBadInput, Fmt(Tr("cannot run pdflatex: {1}"), {i18n::ErrnoText(errno)})};
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    const std::string tex = stem + ".tex";
    execlp("pdflatex", "pdflatex", "-interaction=nonstopmode", "-halt-on-error", "-no-shell-escape",
           tex.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const std::filesystem::path base = std::filesystem::path(dir) / stem;
  std::error_code ec;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    std::filesystem::remove(base.string() + ".aux", ec);
    std::filesystem::remove(base.string() + ".log", ec);
    return std::nullopt;
  }
  std::ifstream log(base.string() + ".log");
  std::string line, error;
  while (std::getline(log, line)) {
    if (!line.empty() && line[0] == '!') {
      error = line;
      break;
    }
  }
  std::filesystem::remove(base.string() + ".pdf", ec);
  return Fault{kExitBadInput, Fmt(Tr("{1}: pdflatex failed: {2}"),
                                  {(std::filesystem::path(shown) / (stem + ".tex")).string(),
                                   error.empty() ? Tr("see its .log") : error})};
}

// A file's contents, UTF-8 whatever the terminal's character set.
template <typename Make>
auto InFile(const Make& make) {
  const i18n::ForFile utf8;
  return make();
}

// Every file of the set, through the one writer of the set's folder.
std::optional<Fault> WriteAll(ExerciseSet& set, const GenerateArgs& g,
                              const std::vector<GeneratedTask>& tasks, const std::string& manifest) {
  for (std::size_t k = 0; k < tasks.size(); ++k) {
    const std::string file = TaskFile(g, k);
    const TaskBytes bytes = EncodeTask(*tasks[k].table, tasks[k].options);
    if (auto f = set.Add(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
      return f;
    Task task;
    task.table = *tasks[k].table;
    std::copy(std::begin(tasks[k].options), std::end(tasks[k].options), task.options);
    if (auto f = set.Add(file.substr(0, file.size() - 4) + ".csv", ExportCsv(task))) return f;
  }
  for (int s = 0; s < Sets(g); ++s) {
    if (auto f = set.Add(SetFile(g, "tasks", ".html", s), InFile([&] { return TasksHtml(g, tasks, s); })))
      return f;
  }
  if (auto f =
          set.AddStream("key.html", [&](std::ostream& out) { InFile([&] { WriteKey(out, g, tasks); }); }))
    return f;
  if (g.moodle) {
    if (auto f = set.Add("moodle.xml", InFile([&] { return MoodleXml(g, tasks); }))) return f;
  }
  if (g.latex) {
    const LatexRun run{g.request.start, g.request.assignment > 0};
    std::vector<LatexTask> all;
    for (std::size_t k = 0; k < tasks.size(); ++k) all.push_back({TaskHeading(g, k), &tasks[k]});
    for (int s = 0; s < Sets(g); ++s) {
      const auto [first, last] = SetOf(g, tasks.size(), s);
      const std::vector<LatexTask> group(all.begin() + static_cast<std::ptrdiff_t>(first),
                                         all.begin() + static_cast<std::ptrdiff_t>(last));
      if (auto f = set.Add(SetFile(g, "tasks", ".tex", s), InFile([&] { return LatexSheet(run, group); })))
        return f;
    }
    if (auto f = set.Add("key.tex", InFile([&] { return LatexKey(run, all); }))) return f;
  }
  // pdflatex works in the set's folder, so the PDFs join the set before it
  // takes the target's place.
  if (g.pdf) {
    for (int s = 0; s < Sets(g); ++s) {
      const std::string stem = SetFile(g, "tasks", "", s);
      if (auto f = Pdflatex(set.Folder(), set.Shown(), stem)) return f;
      if (auto f = set.Adopt(stem + ".pdf")) return f;
    }
    if (auto f = Pdflatex(set.Folder(), set.Shown(), "key")) return f;
    if (auto f = set.Adopt("key.pdf")) return f;
  }
  if (auto f = set.Add("manifest.json", manifest)) return f;
  return set.Commit();
}

// One line a task for the terminal.
std::string TaskLine(const GenerateArgs& g, const GeneratedTask& t, const std::string& file) {
  std::vector<std::string> parts;
  if (g.request.assignment == 0) {
    const auto n = static_cast<unsigned long>(t.improvements);
    parts.push_back(Fmt(Tr("start HKF {1}"), {std::to_string(t.start_hkf)}));
    parts.push_back(Fmt(TrN("{1} improvement", "{1} improvements", n), {std::to_string(n)}));
    parts.emplace_back(t.degenerate_start && t.degenerate_during ? Tr("degenerate at the start and during")
                       : t.degenerate_start                      ? Tr("degenerate at the start")
                       : t.degenerate_during                     ? Tr("degenerate during the steps")
                                                                 : Tr("never degenerate"));
  }
  if (g.request.assignment > 0) {
    const auto n = static_cast<unsigned long>(t.rounds);
    parts.push_back(
        Fmt(TrN("{1} round of covering lines", "{1} rounds of covering lines", n), {std::to_string(n)}));
  }
  parts.push_back(Fmt(t.unique ? Tr("optimum {1} (the only one)") : Tr("optimum {1} (not the only one)"),
                      {std::to_string(t.optimum)}));
  if (t.limit_binds) parts.emplace_back(Tr("a limit binds"));
  std::string line = file + "  " + SizeText(*t.table) + "  ";
  for (std::size_t k = 0; k < parts.size(); ++k) line += (k > 0 ? ", " : "") + parts[k];
  return line;
}

std::string Seconds(double s) {
  std::ostringstream o;
  o << s;
  return o.str();
}

}  // namespace

bool IsGenerate(const std::vector<std::string>& args) {
  // The command is the first word that is neither an option nor its value.
  // The options of both parsers that take a value, which is never the command.
  static const char* const kValued[] = {
      "-o",       "--output",     "--lang",       "--time-limit",      "--seed",
      "--count",  "--size",       "--groups",     "--moodle-weights",  "--method",
      "--start",  "--iterations", "--degenerate", "--unbalanced",      "--assignment",
      "--rounds", "--rates",      "--round",      "--fictitious-rate", "--html"};
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& s = args[k];
    if (std::find(std::begin(kValued), std::end(kValued), s) != std::end(kValued)) {
      ++k;
    } else if (s.empty() || s[0] != '-') {
      return s == "generate";
    }
  }
  return false;
}

static int GenerateRun(const std::vector<std::string>& args, Io& io) {
  GenerateArgs g;
  std::optional<Fault> fault = ParseGenerate(args, g);
  io.json = g.json;
  if (!fault && g.help) {
    io.out << i18n::Plain(HelpText("generate"));
    return kExitOk;
  }
  if (fault) return io.Fail(*fault);
  if (const auto p = optimality::ImpossibleOnItsFace(g.request)) {
    return io.Fail(UsageError(Fmt(Tr("no task can keep {1} with these sizes and rates; nothing was written"),
                                  {g.promise_text[static_cast<int>(*p)]})));
  }
  // A target that would be refused is refused before the search.
  if (auto set = ExerciseSet::Open(g.dir, g.force); std::holds_alternative<Fault>(set)) {
    return io.Fail(std::get<Fault>(set));
  }
  // A stop while the target was looked at: the run ends before its search.
  if (ExerciseSet::Stopping()) return kExitBadInput;
  const int wanted = g.count * Sets(g);
  const optimality::GenerateResult r = optimality::Generate(g.request, g.seed, wanted, g.time_limit);
  const nlohmann::ordered_json manifest = Manifest(g, r.tasks);
  const int found = static_cast<int>(r.tasks.size());
  const std::string first = TaskFile(g, 0);
  const std::string last = found > 0 ? TaskFile(g, r.tasks.size() - 1) : first;
  const std::string dir = Printable(g.dir);
  // A run that found nothing leaves the folder as it was.
  if (found > 0) {
    auto opened = ExerciseSet::Open(g.dir, g.force);
    if (auto* f = std::get_if<Fault>(&opened)) return io.Fail(*f);
    ExerciseSet& set = *std::get<std::unique_ptr<ExerciseSet>>(opened);
    const i18n::Language run = i18n::CurrentLanguage();
    i18n::SetLanguage(g.language);
    std::optional<Fault> written = WriteAll(set, g, r.tasks, manifest.dump(2) + "\n");
    i18n::SetLanguage(run);
    if (written) return io.Fail(*written);
  }
  if (!g.json) {
    for (std::size_t k = 0; k < r.tasks.size(); ++k)
      io.out << TaskLine(g, r.tasks[k], TaskFile(g, k)) << '\n';
    std::string files;
    for (int set = 0; set < Sets(g); ++set) files += SetFile(g, "tasks", ".html", set) + ", ";
    files += "key.html, manifest.json";
    if (g.moodle) files += ", moodle.xml";
    if (g.latex) {
      for (int set = 0; set < Sets(g); ++set) files += ", " + SetFile(g, "tasks", ".tex", set);
      files += ", key.tex";
    }
    if (g.pdf) {
      for (int set = 0; set < Sets(g); ++set) files += ", " + SetFile(g, "tasks", ".pdf", set);
      files += ", key.pdf";
    }
    if (found == 1) files = first + ", " + first.substr(0, first.size() - 4) + ".csv, " + files;
    if (found > 1) files = Fmt(Tr("{1} to {2} with their .csv"), {first, last}) + ", " + files;
    if (found > 0) io.out << Fmt(Tr("Written into {1}: {2}"), {dir, files}) << '\n';
  }
  if (found == wanted) {
    if (g.json) io.out << manifest.dump(2) << '\n';
    return kExitOk;
  }
  std::string m =
      Fmt(TrN("found {1} of {2} task within the time limit of {3} s",
              "found {1} of {2} tasks within the time limit of {3} s", static_cast<unsigned long>(wanted)),
          {std::to_string(found), std::to_string(wanted), Seconds(g.time_limit)});
  if (found == 0) m += Fmt(Tr(" ({1} was left as it was)"), {dir});
  if (found == 1) m += Fmt(Tr(" ({1} kept in {2})"), {first, dir});
  if (found > 1) m += Fmt(Tr(" ({1} to {2} kept in {3})"), {first, last, dir});
  if (const auto p = r.Hardest()) {
    m += Fmt(Tr("; the hardest promise is {1}: {2} of {3} candidates broke it"),
             {g.promise_text[static_cast<int>(*p)], std::to_string(r.broken[static_cast<int>(*p)]),
              std::to_string(r.candidates)});
  }
  // With --json the manifest of the tasks found carries the message, as one
  // object on standard output.
  if (g.json) {
    nlohmann::ordered_json j = manifest;
    j["error"] = m;
    io.out << j.dump(2) << '\n';
    io.json = false;
  }
  return io.Fail({kExitBadInput, m});
}

// The search and the writing keep every task in memory; a run that needs
// more than the system gives ends with a message, as every command does, and
// the set's folder goes with the set. A stop signal ends the run by the
// signal once the folder has gone.
int Generate(const std::vector<std::string>& args, Io& io) {
  int status = kExitBadInput;
  try {
    status = GenerateRun(args, io);
  } catch (const std::bad_alloc&) {
    status = io.Fail({kExitBadInput, Tr("out of memory: the run needs more than this system gives it")});
  } catch (const std::length_error&) {
    status = io.Fail({kExitBadInput, Tr("out of memory: the run needs more than this system gives it")});
  }
  if (const int s = ExerciseSet::StopSignal(); s != 0) {
    io.out.flush();
    std::signal(s, SIG_DFL);
    std::raise(s);
  }
  return status;
}

}  // namespace cli
