// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The teaching panel's calls into the program's page: the steps, the check
// and the practice course on the task the program holds (Tabulka under
// Nastaveni), each answered as JSON for platform/web_teach.js to draw. The
// engines are the model's (optimality/); nothing here computes a step.
//
// Order of use: the page writes a request's text into teach_buffer, then
// calls one of the functions with the request's length in bytes; the answer
// stays valid until the next call. A request is at most kMaxRequest bytes
// and never read beyond the length given or the buffer: a larger one, or a
// length the buffer does not hold, is refused with a message.
// teach_stamp tells the page when the task has changed, so that an open
// panel is drawn again after a command of the program. teach_import reads a
// table pasted into the panel as `vestrin-cli import` reads CSV and keeps its
// task file's bytes for the page to open; the program's task is not touched.
//
// Sections: the course kept between calls; the JSON (nlohmann's, as the
// tool's) of tables, loops and iterations; the practice's JSON; the page's
// calls (teach_buffer, teach_language, teach_tr, teach_methods, teach_stamp,
// teach_steps, teach_iteration, teach_page, teach_check,
// teach_practice_start, teach_practice_answer, teach_practice_reveal,
// teach_import, teach_imported).
#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "files/files.h"
#include "i18n/i18n.h"
#include "methods/methods.h"
#include "report/course.h"
#include "report/practice.h"
#include "optimality/steps.h"
#include "table/table.h"

namespace {

using namespace optimality;

std::string answer;
std::vector<char> request(1);
// Far above any request of the panel: the fields of a 51 x 51 table.
constexpr int kMaxRequest = 1 << 20;

// The request as the page says it wrote it, when the buffer holds it.
std::optional<std::string_view> Request(int length) {
  if (length < 0 || static_cast<std::size_t>(length) > request.size()) return std::nullopt;
  return std::string_view(request.data(), static_cast<std::size_t>(length));
}

std::string RequestRefusal() {
  return Fmt(Tr("The request is not in the buffer: at most {1} bytes, written by teach_buffer."),
             {std::to_string(kMaxRequest)});
}
std::unique_ptr<Practice> practice;
// The course that the steps' panel shows.
struct Course {
  StepsTask task;
  StepsResult result;
  std::string start;
};
std::unique_ptr<Course> steps;
// The task file of the last table teach_import read.
TaskBytes imported{};

// ---- JSON: the objects keep their keys in the order they are put. ----

using Json = nlohmann::ordered_json;

// The answer's text, kept for the page until the next call. A byte that is
// not UTF-8 (in a pasted table's fault, say) is replaced, never thrown on.
const char* Give(const Json& j) {
  answer = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  return answer.c_str();
}

template <typename F>
Json Array(int count, F item) {
  Json a = Json::array();
  for (int k = 0; k < count; ++k) a.push_back(item(k));
  return a;
}

Json CellJson(Cell c) { return Json::array({c.i, c.j}); }

// One grid over the table's fields, row by row.
template <typename F>
Json Grid(const Iteration& it, F item) {
  return Array(Rows(it), [&](int i) { return Array(Columns(it), [&](int j) { return item(i, j); }); });
}

Json Limit(const StepsTask& t, int i, int j) {
  const std::int64_t lim = LimitOf(t, i, j);
  return lim == kNoLimit ? Json(nullptr) : Json(lim);
}

bool AtLimit(const StepsTask& t, const Iteration& it, int i, int j) {
  const std::int64_t lim = LimitOf(t, i, j);
  return !it.Basic(i, j) && lim != kNoLimit && lim > 0 && it.X(i, j) == lim;
}

std::int64_t Margin(const StepsTask& t, const Iteration& it, bool row, int k) {
  if (row) return k < t.m ? t.a[k] : it.artificial + it.X(t.m, t.n);
  return k < t.n ? t.b[k] : it.artificial + it.X(t.m, t.n);
}

// What every drawing of a table needs: its lines, rates, limits, margins,
// amounts and basis, put into o.
void PutTable(Json& o, const StepsTask& t, const Iteration& it) {
  o["rows"] = Rows(it);
  o["columns"] = Columns(it);
  o["artificial_lines"] = it.artificial_lines;
  o["rate"] = Grid(it, [&](int i, int j) { return Json(MText(RateOf(t, i, j))); });
  o["limit"] = Grid(it, [&](int i, int j) { return Limit(t, i, j); });
  o["a"] = Array(Rows(it), [&](int i) { return Json(Margin(t, it, true, i)); });
  o["b"] = Array(Columns(it), [&](int j) { return Json(Margin(t, it, false, j)); });
  o["x"] = Grid(it, [&](int i, int j) { return Json(it.X(i, j)); });
  o["basic"] = Grid(it, [&](int i, int j) { return Json(it.Basic(i, j)); });
  o["at_limit"] = Grid(it, [&](int i, int j) { return Json(AtLimit(t, it, i, j)); });
  o["objective"] = it.objective;
  o["hkf"] = HkfText(t, it);
  o["artificial"] = it.artificial;
}

Json LoopJson(const Iteration& it) {
  return Array(static_cast<int>(it.loop.size()), [&](int k) {
    const Cell c = it.loop[static_cast<std::size_t>(k)];
    return Json::array({c.i, c.j, LoopSign(it, c)});
  });
}

Json Reduced(const Iteration& it) {
  return Grid(it,
              [&](int i, int j) { return it.Basic(i, j) ? Json(nullptr) : Json(MText(it.Reduced(i, j))); });
}

Json IterationJson(const StepsTask& t, const Iteration& it) {
  Json o = Json::object();
  PutTable(o, t, it);
  o["u"] = Array(Rows(it), [&](int i) { return Json(MText(it.u[i])); });
  o["v"] = Array(Columns(it), [&](int j) { return Json(MText(it.v[j])); });
  o["reduced"] = Reduced(it);
  if (it.entering) {
    o["entering"] = CellJson(*it.entering);
    o["entering_decreases"] = it.entering_decreases;
    o["loop"] = LoopJson(it);
    o["theta"] = it.theta;
    o["leaving"] = CellJson(*it.leaving);
  }
  return o;
}

TeachStart StartOf(int start) {
  switch (start) {
    case 1:
      return TeachStart::SzRoh;
    case 2:
      return TeachStart::Nejlepsi;
    case 3:
      return TeachStart::Centra;
    case 4:
      return TeachStart::Vogel;
    default:
      return TeachStart::Stored;
  }
}

const char* Refused(const std::string& why) { return Give({{"refusal", why}}); }

Json PracticeJson(const Practice& p) {
  static const char* const kStages[] = {"potentials", "reduced", "entering", "loop",
                                        "theta",      "leaving", "next",     "done"};
  const Iteration& it = p.Table();
  const int stage = static_cast<int>(p.stage);
  Json o = {{"stage", kStages[stage]},
            {"iteration", static_cast<int>(p.iteration)},
            {"iterations", static_cast<int>(p.course.iterations.size())}};
  PutTable(o, p.task, it);
  o["maximise"] = p.task.maximise;
  // What the student has found so far on this table, in their normalisation.
  if (stage > static_cast<int>(PracticeStage::Potentials)) {
    o["u"] = Array(Rows(it), [&](int i) { return Json(MText(StudentU(p, i))); });
    o["v"] = Array(Columns(it), [&](int j) { return Json(MText(StudentV(p, j))); });
  }
  // The reduced costs once the student has worked them out, or, when only
  // the entering cell is asked for, once it is found.
  if (stage > static_cast<int>(p.ask_reduced ? PracticeStage::Reduced : PracticeStage::Entering)) {
    o["reduced"] = Reduced(it);
  }
  if (stage > static_cast<int>(PracticeStage::Entering) && it.entering) {
    o["entering"] = CellJson(*it.entering);
    o["entering_decreases"] = it.entering_decreases;
  }
  if (stage > static_cast<int>(PracticeStage::Loop) && it.entering) o["loop"] = LoopJson(it);
  if (stage > static_cast<int>(PracticeStage::Theta) && it.entering) o["theta"] = it.theta;
  if (stage > static_cast<int>(PracticeStage::Leaving) && it.entering) o["leaving"] = CellJson(*it.leaving);
  o["steps_done"] = p.steps_done;
  o["answers"] = p.answers;
  o["hints"] = p.hints;
  o["reveals"] = p.reveals;
  o["status"] = p.course.status == StepsStatus::Optimal ? "optimal" : "infeasible";
  o["alternative_optima"] = p.course.alternative_optima;
  return o;
}

// The fields' texts, one a line: n line breaks part n + 1 fields.
std::vector<std::string> Lines(std::string_view s) {
  std::vector<std::string> lines;
  for (;;) {
    const std::size_t end = s.find('\n');
    lines.emplace_back(s.substr(0, end));
    if (end == std::string_view::npos) return lines;
    s.remove_prefix(end + 1);
  }
}

// Pairs of numbers apart by spaces; whatever is not a digit ends a number.
std::vector<Cell> CellList(std::string_view s) {
  std::vector<int> numbers;
  for (std::size_t k = 0; k < s.size();) {
    if (s[k] < '0' || s[k] > '9') {
      ++k;
      continue;
    }
    int v = 0;
    for (; k < s.size() && s[k] >= '0' && s[k] <= '9' && v < 1000; ++k) v = v * 10 + (s[k] - '0');
    numbers.push_back(v);
  }
  std::vector<Cell> cells;
  for (std::size_t k = 0; k + 1 < numbers.size(); k += 2) cells.push_back({numbers[k], numbers[k + 1]});
  return cells;
}

Json EntryJson(const PracticeEntry& e) {
  return {{"values", e.values},
          {"cells", Array(static_cast<int>(e.cells.size()), [&](int k) { return CellJson(e.cells[k]); })},
          {"optimal", e.optimal}};
}

}  // namespace

extern "C" {

// Room for a request of size bytes (its terminator included); none for a
// size beyond kMaxRequest, and then the next call is refused.
EMSCRIPTEN_KEEPALIVE char* teach_buffer(int size) {
  if (size > kMaxRequest) {
    request.assign(1, '\0');
    return nullptr;
  }
  request.assign(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
  return request.data();
}

// 0 English, 1 Czech, 2 Slovak.
EMSCRIPTEN_KEEPALIVE void teach_language(int language) {
  i18n::SetLanguage(language == 1   ? i18n::Language::Czech
                    : language == 2 ? i18n::Language::Slovak
                                    : i18n::Language::English);
}

// The text of the msgid of length bytes in teach_buffer in the current
// language, for the panel's own words; "" for a request the buffer does not hold.
EMSCRIPTEN_KEEPALIVE const char* teach_tr(int length) {
  static std::string msgid;
  const auto text = Request(length);
  msgid.assign(text ? *text : std::string_view());
  return Tr(msgid.c_str());
}

// The starting methods the panel offers after the stored table, in the order
// of teach_steps' numbers 1, 2, ...: each one's key and its name, the msgid
// that the panel shows through teach_tr.
EMSCRIPTEN_KEEPALIVE const char* teach_methods() {
  Json methods = Json::array();
  for (const StartMethodRow& m : kStartMethods) methods.push_back({{"key", m.key}, {"name", m.name}});
  return Give(methods);
}

// Changes whenever the task, its amounts or its options change.
EMSCRIPTEN_KEEPALIVE unsigned teach_stamp() {
  std::uint32_t h = 2166136261u;
  auto mix = [&](std::int64_t v) {
    for (int k = 0; k < 8; ++k) {
      h ^= static_cast<std::uint8_t>(v >> (8 * k));
      h *= 16777619u;
    }
  };
  const CTabulka& t = Tabulka;
  mix(t.DimX);
  mix(t.DimY);
  for (const std::int8_t o : Nastaveni) mix(o);
  for (int i = 0; i < t.DimY; ++i) mix(t.Tab[i][kMargin].X);
  for (int j = 0; j < t.DimX; ++j) mix(t.Tab[kMargin][j].X);
  for (int i = 0; i < t.DimY; ++i) {
    for (int j = 0; j < t.DimX; ++j) {
      mix(t.Tab[i][j].C);
      mix(t.Tab[i][j].M);
      mix(t.Tab[i][j].X);
    }
  }
  return h;
}

// The steps from start (0 the stored table, n the n-th method of
// teach_methods): the course with a headline of each
// iteration; teach_iteration gives an iteration's tables when the page opens
// it, so that a course of a thousand tables costs the page one at a time.
EMSCRIPTEN_KEEPALIVE const char* teach_steps(int start) {
  const TeachTask k = TeachTaskOf(Tabulka, Nastaveni, StartOf(start));
  steps.reset();
  if (!k.refusal.empty()) return Refused(k.refusal);
  steps = std::make_unique<Course>(Course{k.task, SolveSteps(k.task, k.start), k.start_name});
  steps->result.derivation = k.derivation;
  const StepsResult& r = steps->result;
  const bool limits =
      std::any_of(k.task.limit.begin(), k.task.limit.end(), [](std::int64_t l) { return l != kNoLimit; });
  Json o = {{"start", k.start_name},
            {"maximise", k.task.maximise},
            {"limits", limits},
            {"status", r.status == StepsStatus::Optimal ? "optimal" : "infeasible"},
            {"objective", r.objective},
            {"alternative_optima", r.alternative_optima},
            {"loops_moved", r.loops_moved},
            {"task_lines", TaskLines(k.task)},
            {"start_lines", StartLines(k.task, r, k.start_name)},
            {"ending_lines", EndingLines(k.task, r)}};
  Json& iterations = o["iterations"] = Json::array();
  for (const Iteration& it : r.iterations) {
    iterations.push_back({{"objective", it.objective},
                          {"hkf", HkfText(k.task, it)},
                          {"artificial_lines", it.artificial_lines},
                          {"artificial", it.artificial}});
  }
  return Give(o);
}

// Iteration n (from 0) of the last course of teach_steps.
EMSCRIPTEN_KEEPALIVE const char* teach_iteration(int n) {
  if (!steps || n < 0 || static_cast<std::size_t>(n) >= steps->result.iterations.size()) return Refused("");
  const Iteration& it = steps->result.iterations[static_cast<std::size_t>(n)];
  Json o = IterationJson(steps->task, it);
  o["equation_lines"] = PotentialLines(steps->task, it);
  o["step_lines"] = StepLines(steps->task, steps->result, static_cast<std::size_t>(n));
  return Give(o);
}

// The last course of teach_steps as `vestrin-cli steps --html` writes it.
EMSCRIPTEN_KEEPALIVE const char* teach_page() {
  if (!steps) return "";
  answer = StepsPage(steps->task, steps->result, steps->start, "VESTRIN");
  return answer.c_str();
}

// The grade of the table the program holds, as `vestrin-cli check` gives it,
// with the improving cell of a table that the steps can start from.
EMSCRIPTEN_KEEPALIVE const char* teach_check() {
  TeachTask k = TeachTaskOf(Tabulka, Nastaveni, TeachStart::Stored);
  // A table with faulty amounts is still graded; only a task that the steps
  // cannot take at all is refused.
  if (!k.refusal.empty() && k.task.m == 0) return Refused(k.refusal);
  k.start = AmountsOf(Tabulka);
  const Grade g = GradeTable(k.task, k.start);
  // The check's own lines, as vestrin-cli check prints them under the file.
  std::ostringstream told;
  TellGrade(told, k.task, g);
  const std::string text = told.str();
  std::vector<std::string> lines;
  for (std::string_view rest = text; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    if (!line.empty()) lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return Give({{"verdict", VerdictCode(VerdictOf(g))},
               {"optimal", g.optimal},
               {"lines", lines},
               {"reasons", ReasonTexts(k.task, g)}});
}

EMSCRIPTEN_KEEPALIVE const char* teach_practice_start(int start, int ask_reduced) {
  const TeachTask k = TeachTaskOf(Tabulka, Nastaveni, StartOf(start));
  if (!k.refusal.empty()) return Refused(k.refusal);
  practice = std::make_unique<Practice>(StartPractice(k.task, k.start, ask_reduced != 0));
  return Give({{"start", k.start_name}, {"state", PracticeJson(*practice)}});
}

// The request, length bytes: the chosen cells as pairs of 0-based row and
// column numbers on the first line, then the fields' texts one a line. A
// request the buffer does not hold is a wrong answer that says so.
EMSCRIPTEN_KEEPALIVE const char* teach_practice_answer(int optimal, int length) {
  if (!practice) return Refused("");
  const auto request_text = Request(length);
  PracticeAnswer a;
  if (!request_text) {
    a.hint = RequestRefusal();
  } else {
    std::string_view text = *request_text;
    // The page's strings end in a zero byte, which ends the request too.
    text = text.substr(0, text.find('\0'));
    const std::size_t split = text.find('\n');
    PracticeEntry e;
    e.cells = CellList(text.substr(0, split));
    if (split != std::string_view::npos) e.values = Lines(text.substr(split + 1));
    e.optimal = optimal != 0;
    a = Answer(*practice, e);
  }
  return Give(
      {{"right", a.right},
       {"hint", a.hint},
       {"wrong_values", a.wrong_values},
       {"wrong_cells", Array(static_cast<int>(a.wrong_cells.size()),
                             [&](int n) { return CellJson(a.wrong_cells[static_cast<std::size_t>(n)]); })},
       {"state", PracticeJson(*practice)}});
}

EMSCRIPTEN_KEEPALIVE const char* teach_practice_reveal() {
  if (!practice) return Refused("");
  const PracticeEntry e = Reveal(*practice);
  return Give({{"entry", EntryJson(e)}, {"state", PracticeJson(*practice)}});
}

// The request, length bytes, as a CSV text (a spreadsheet's table pasted:
// tab-separated, perhaps with the decimal comma): {"task":true} with its
// task file's bytes in teach_imported, or the reader's fault naming the row
// and the column.
EMSCRIPTEN_KEEPALIVE const char* teach_import(int length) {
  const auto text = Request(length);
  if (!text) return Refused(RequestRefusal());
  cli::Task task;
  std::string error;
  // The page's strings end in a zero byte, which is no part of the table.
  if (!cli::ImportCsv(std::string(text->substr(0, text->find('\0'))), task, error)) return Refused(error);
  imported = EncodeTask(task.table, task.options);
  return Give({{"task", true}});
}

// The task file of the last table that teach_import read, kTaskFileSize bytes.
EMSCRIPTEN_KEEPALIVE const unsigned char* teach_imported() { return imported.data(); }

}  // extern "C"
