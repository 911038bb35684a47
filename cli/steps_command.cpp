// The steps and check commands on one task file: the refusals, the renderings
// and the page written through the replacing writer.
#include <ostream>
#include <sstream>

#include "cli/commands.h"
#include "cli/steps_report.h"

namespace cli {

// The engines' data is what this file renders.
using namespace optimality;
namespace {

// Fixed charges make the objective a step function of the amounts: the
// potentials prove nothing about it.
Fault FixedCostsRefusal(const std::string& file, const char* command) {
  return {kExitBadInput, file + ": with \"Sek. nakl. char.\" the objective is not linear, so " + command +
                             " (the method of potentials) does not apply; vestrin-cli optimum " + file +
                             " solves it"};
}

// "10", "0.5": the seconds as given.
std::string SecondsText(double seconds) {
  std::ostringstream s;
  s << seconds;
  return s.str();
}

}  // namespace

int Steps(const Args& a, Task& task, Io& io) {
  if (task.options[3] != 0) return io.Fail(FixedCostsRefusal(a.input, "steps"));
  const int rows = task.table.DimY, columns = task.table.DimX;
  if (auto f = Balance(a, task)) return io.Fail(*f);
  const Task* started = &task;
  std::unique_ptr<Task> solved;
  std::string start_name = "the stored table";
  if (a.method == "stored") {
    // A fictitious line is new to the stored table: it carries nothing yet,
    // whatever the cells it grew over held before.
    CTabulka& t = task.table;
    for (int i = 0; i < t.DimY; ++i) {
      for (int j = 0; j < t.DimX; ++j) {
        if (i >= rows || j >= columns) t.Tab[i][j].X = 0;
      }
    }
  } else {
    const Method& m = *FindMethod(a.method.empty() ? "nw" : a.method);
    bool complete = false;
    solved = RunMethod(m, task, complete);
    started = solved.get();
    start_name = std::string("\"") + m.name + "\"";
  }
  const StepsTask t = StepsTaskOf(started->table, started->options);
  const std::vector<std::int64_t> start = AmountsOf(started->table);
  if (const auto faults = StartFaults(t, start); !faults.empty()) {
    std::string message = a.input + ": the stored amounts cannot start the steps: " + faults.front();
    if (faults.size() > 1) message += " (and " + std::to_string(faults.size() - 1) + " more; see vestrin-cli check)";
    return io.Fail({kExitBadInput, message});
  }
  StepsLimits limits;
  limits.seconds = a.time_limit;
  const StepsResult r = SolveSteps(t, start, limits);
  if (r.status == StepsStatus::Stopped) {
    const std::string after = "the course was stopped after " + std::to_string(r.tables) + " tables";
    if (r.time_ran_out) {
      return io.Fail({kExitUsage, a.input + ": " + after + ", at the time limit of " + SecondsText(a.time_limit) +
                                      " s; give more with --time-limit SECONDS"});
    }
    return io.Fail({kExitUsage, a.input + ": " + after + ", the most a course of " + std::to_string(rows) + " x " +
                                    std::to_string(columns) + " may take (" + std::to_string(StepsLimits::kCapPerCell) +
                                    " for each cell of the table with its artificial lines)"});
  }
  if (!a.html.empty()) {
    const std::string title = Shown(a.input);
    if (auto f = WriteStream(a.html, [&](std::ostream& page) { StepsHtml(page, t, r, start_name, title); })) {
      return io.Fail(*f);
    }
  }
  if (a.json) {
    nlohmann::json head{{"file", a.input}};
    if (!a.html.empty()) head["written"] = a.html;
    JsonWriter w(io);
    WriteStepsJson(w, t, r, start_name, head);
    return kExitOk;
  }
  io.out << Shown(a.input) << ":\n";
  PrintSteps(io.out, t, r, start_name);
  if (!a.html.empty()) io.out << "Written: " << Shown(a.html) << '\n';
  return kExitOk;
}

int Check(const Args& a, Task& task, Io& io) {
  if (task.options[3] != 0) return io.Fail(FixedCostsRefusal(a.input, "check"));
  if (auto f = RefuseImpossible(a, task)) return io.Fail(*f);
  const Grade g = GradeTable(StepsTaskOf(task.table, task.options), AmountsOf(task.table));
  if (a.json) {
    nlohmann::json j = GradeJson(g);
    j["file"] = a.input;
    EmitJson(io, j);
  } else {
    PrintGrade(io.out, Shown(a.input), g);
  }
  return kExitOk;
}

}  // namespace cli
