// The steps and check commands on one task file: the refusals, the renderings
// and the page written through the replacing writer.
#include <cerrno>
#include <cstring>
#include <ostream>

#include "cli/steps.h"
#include "files/files.h"

namespace cli {
namespace {

int Refuse(const std::string& message, bool json, std::ostream& out, std::ostream& err) {
  err << "vestrin-cli: " << message << '\n';
  if (json) out << nlohmann::json{{"error", message}}.dump() << '\n';
  return kExitBadInput;
}

// Fixed charges make the objective a step function of the amounts: the
// potentials prove nothing about it.
std::string FixedCostsRefusal(const std::string& file, const char* command) {
  return file + ": with \"Sek. nakl. char.\" the objective is not linear, so " + command +
         " (the method of potentials) does not apply; vestrin-cli optimum " + file + " solves it";
}

}  // namespace

int StepsCommand(const std::string& file, const Task& started, const std::string& start_name, bool json,
                 const std::string& html, std::ostream& out, std::ostream& err) {
  if (started.options[3] != 0) return Refuse(FixedCostsRefusal(file, "steps"), json, out, err);
  const StepsTask task = StepsTaskOf(started.table, started.options);
  const std::vector<std::int64_t> start = AmountsOf(started.table);
  if (const auto faults = StartFaults(task, start); !faults.empty()) {
    std::string message = file + ": the stored amounts cannot start the steps: " + faults.front();
    if (faults.size() > 1) message += " (and " + std::to_string(faults.size() - 1) + " more; see vestrin-cli check)";
    return Refuse(message, json, out, err);
  }
  const StepsResult r = SolveSteps(task, start);
  if (!html.empty()) {
    const std::string page = StepsHtml(task, r, start_name, file);
    if (WriteFileReplacing(html, reinterpret_cast<const std::uint8_t*>(page.data()), page.size()) !=
        WriteStatus::Written) {
      return Refuse(html + ": cannot write: " + std::strerror(errno), json, out, err);
    }
  }
  if (json) {
    nlohmann::json j = StepsJson(task, r, start_name);
    j["file"] = file;
    if (!html.empty()) j["written"] = html;
    out << j.dump(2) << '\n';
    return kExitOk;
  }
  out << file << ":\n";
  PrintSteps(out, task, r, start_name);
  if (!html.empty()) out << "Written: " << html << '\n';
  return kExitOk;
}

int CheckCommand(const std::string& file, const Task& task, bool json, std::ostream& out, std::ostream& err) {
  if (task.options[3] != 0) return Refuse(FixedCostsRefusal(file, "check"), json, out, err);
  const Grade g = GradeTable(StepsTaskOf(task.table, task.options), AmountsOf(task.table));
  if (json) {
    nlohmann::json j = GradeJson(g);
    j["file"] = file;
    out << j.dump(2) << '\n';
  } else {
    PrintGrade(out, file, g);
  }
  return kExitOk;
}

}  // namespace cli
