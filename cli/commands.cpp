// The commands of vestrin-cli: argument parsing, reading and writing the task
// files, the balancing, the methods and the reports. Every fault ends in a
// message naming the file and the exit status 1 (bad input) or 2 (bad usage);
// nothing is written before the whole result is ready, and then only the file
// named by -o, through a temporary file renamed over it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>

#include "cli/cli.h"
#include "cli/report.h"
#include "files/files.h"
#include "methods/methods.h"

namespace cli {
namespace {

struct Fault {
  int status;
  std::string message;
};

struct Args {
  std::string command;
  std::string input;
  std::string output;
  std::string method;
  bool json = false;
  bool help = false;
  bool overrides = false;
  bool max = false, min = false, limits = false, fixed_costs = false, representative = false;
  std::optional<long> fictitious_rate;
  double time_limit = 10.0;
};

struct Method {
  const char* key;
  const char* name;
  bool (*run)(CTabulka&, const std::int8_t (&)[kOptions]);
};

const Method kMethods[] = {
    {"nw", "SZ roh", SeverRozdel},
    {"best", "Nejlepsi", NejlepsiRozdel},
    {"centres", "Sdruzena centra", CentraRozdel},
    {"vogel", "Vogel", VogelRozdel},
};

Fault Usage(const std::string& what) { return {kExitUsage, what + " (see vestrin-cli --help)"}; }

std::optional<Fault> Parse(const std::vector<std::string>& args, Args& a) {
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& s = args[k];
    auto value = [&]() -> std::optional<std::string> {
      if (k + 1 >= args.size()) return std::nullopt;
      return args[++k];
    };
    if (s == "--help" || s == "-h") {
      a.help = true;
    } else if (s == "--json") {
      a.json = true;
    } else if (s == "-o" || s == "--output") {
      auto v = value();
      if (!v || v->empty()) return Usage(s + " needs a file name");
      a.output = *v;
    } else if (s == "--method") {
      auto v = value();
      if (!v) return Usage("--method needs nw, best, centres, vogel or all");
      if (*v != "nw" && *v != "best" && *v != "centres" && *v != "vogel" && *v != "all") {
        return Usage("unknown method \"" + *v + "\": nw, best, centres, vogel or all");
      }
      a.method = *v;
    } else if (s == "--fictitious-rate") {
      auto v = value();
      char* end = nullptr;
      errno = 0;
      const long r = v ? std::strtol(v->c_str(), &end, 10) : -1;
      if (!v || v->empty() || *end != '\0' || errno != 0 || r < 0 || r > 999) {
        return Usage("--fictitious-rate needs a whole number from 0 to 999");
      }
      a.fictitious_rate = r;
    } else if (s == "--time-limit") {
      auto v = value();
      char* end = nullptr;
      const double t = v ? std::strtod(v->c_str(), &end) : -1;
      if (!v || v->empty() || *end != '\0' || !(t > 0) || t > 86400) {
        return Usage("--time-limit needs a number of seconds above 0");
      }
      a.time_limit = t;
    } else if (s == "--max" || s == "--min" || s == "--limits" || s == "--fixed-costs" ||
               s == "--representative") {
      a.overrides = true;
      (s == "--max" ? a.max : s == "--min" ? a.min : s == "--limits" ? a.limits
       : s == "--fixed-costs" ? a.fixed_costs : a.representative) = true;
    } else if (s.size() > 1 && s[0] == '-') {
      return Usage("unknown option \"" + s + "\"");
    } else if (a.command.empty()) {
      a.command = s;
    } else if (a.input.empty()) {
      a.input = s;
    } else {
      return Usage("one task file only; \"" + s + "\" is one too many");
    }
  }
  if (a.help) return std::nullopt;
  static const char* const kCommands[] = {"show", "solve", "optimum", "import", "export", "render"};
  if (a.command.empty()) return Usage("a command is missing");
  if (std::find(std::begin(kCommands), std::end(kCommands), a.command) == std::end(kCommands)) {
    return Usage("unknown command \"" + a.command + "\"");
  }
  if (a.input.empty()) return Usage(a.command + " needs a file to read");
  if (a.max && a.min) return Usage("--max and --min exclude each other");
  const bool writes = a.command == "import" || a.command == "export" || a.command == "render";
  if (writes && a.output.empty()) return Usage(a.command + " needs -o and the file to write");
  if ((a.command == "show" || a.command == "optimum") && !a.output.empty()) {
    return Usage(a.command + " writes no file; -o does not apply");
  }
  if (a.command == "solve" && a.method.empty()) a.method = "all";
  if (a.command == "solve" && a.method == "all" && !a.output.empty()) {
    return Usage("-o writes one distribution; choose it with --method nw, best, centres or vogel");
  }
  if (a.command == "render" && a.method == "all") return Usage("render shows one method");
  if (a.command != "solve" && a.command != "render" && !a.method.empty()) {
    return Usage("--method applies to solve and render");
  }
  return std::nullopt;
}

std::string ReadAll(const std::string& path, std::size_t limit, std::optional<Fault>& fault) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fault = Fault{kExitBadInput, path + ": cannot open: " + std::strerror(errno)};
    return {};
  }
  std::string data(limit, '\0');
  in.read(data.data(), static_cast<std::streamsize>(limit));
  if (in.bad()) {
    fault = Fault{kExitBadInput, path + ": cannot read it"};
    return {};
  }
  data.resize(static_cast<std::size_t>(in.gcount()));
  return data;
}

// Reads a task file as the program's Load does, SetDim included.
std::optional<Fault> ReadTask(const std::string& path, Task& task) {
  std::optional<Fault> fault;
  const std::string data = ReadAll(path, kTaskFileSize, fault);
  if (fault) return fault;
  auto fresh = std::make_unique<Task>();
  const auto status = DecodeTask(reinterpret_cast<const std::uint8_t*>(data.data()), data.size(),
                                 fresh->table, fresh->options);
  switch (status) {
    case ReadStatus::Complete:
      break;
    case ReadStatus::NotTaskFile:
      return Fault{kExitBadInput, path + ": not a task file (it does not begin with \"VSN File\")"};
    case ReadStatus::Short:
      return Fault{kExitBadInput, path + ": short: " + std::to_string(data.size()) +
                                      " bytes where a task file has " + std::to_string(kTaskFileSize)};
    case ReadStatus::BadValues:
      return Fault{kExitBadInput, path + ": impossible values: the dimension, the cursor or the scroll "
                                         "position lies outside the table"};
  }
  RebuildView(fresh->table);
  task = *fresh;
  return std::nullopt;
}

// Writes the whole file or nothing, as the window program saves its tasks.
std::optional<Fault> WriteFile(const std::string& path, const void* data, std::size_t size) {
  switch (WriteFileReplacing(path, static_cast<const std::uint8_t*>(data), size)) {
    case WriteStatus::Written:
      return std::nullopt;
    case WriteStatus::CannotCreate:
      return Fault{kExitBadInput, path + ": cannot create: " + std::strerror(errno)};
    case WriteStatus::WriteShort:
      break;
  }
  return Fault{kExitBadInput, path + ": cannot write: " + std::strerror(errno)};
}

// The options of the command line in place of the file's: the sense (minimise
// unless --max), the three switches; "Prirazovaci" stays as the file has it.
// The working rates follow, as switching the check boxes makes them.
void ApplyOverrides(const Args& a, Task& task) {
  if (!a.overrides) return;
  task.options[0] = a.max ? 1 : 0;
  task.options[1] = a.max ? 0 : 1;
  task.options[2] = a.limits ? 1 : 0;
  task.options[3] = a.fixed_costs ? 1 : 0;
  task.options[4] = a.representative ? 1 : 0;
  CountC2(task.table, task.options);
}

// The program's input check, with the rate of a fictitious line from the
// command line in place of the prompt.
std::optional<Fault> Balance(const Args& a, Task& task) {
  CTabulka& t = task.table;
  const Kontrola k = KontrolaZadani(t);
  std::int64_t sa = 0, sb = 0;
  for (int i = 0; i < t.DimY; ++i) sa += t.Tab[i][kMargin].X;
  for (int j = 0; j < t.DimX; ++j) sb += t.Tab[kMargin][j].X;
  switch (k.stav) {
    case Zadani::Vyrovnane:
      return std::nullopt;
    case Zadani::NulovaDispozice:
      return Fault{kExitBadInput, a.input + ": " + kNulovaDispozice + std::to_string(k.chyba + 1)};
    case Zadani::NulovaKapacita:
      return Fault{kExitBadInput, a.input + ": " + kNulovaKapacita + std::to_string(k.chyba + 1)};
    case Zadani::PlnoOdberatelu:
      return Fault{kExitBadInput, a.input + ": " + kPlnoOdberatelu};
    case Zadani::PlnoDodavatelu:
      return Fault{kExitBadInput, a.input + ": " + kPlnoDodavatelu};
    case Zadani::PridatOdberatele:
    case Zadani::PridatDodavatele:
      break;
  }
  const bool consumer = sa > sb;
  const std::int64_t diff = consumer ? sa - sb : sb - sa;
  if (sa != k.sa || sb != k.sb || diff > 2147483647) {
    return Fault{kExitBadInput, a.input + ": impossible values: the totals of the margins (" +
                                    std::to_string(sa) + " and " + std::to_string(sb) +
                                    ") are beyond what the program adds up"};
  }
  const std::string what = std::string("the task is not balanced (availabilities ") + std::to_string(sa) +
                           ", capacities " + std::to_string(sb) + "): a fictitious " +
                           (consumer ? "consumer" : "supplier") + " takes " + std::to_string(diff);
  if (!a.fictitious_rate) return Fault{kExitUsage, a.input + ": " + what + "; give its rate with --fictitious-rate N"};
  if (task.options[5] != 0 && *a.fictitious_rate > 1) {
    return Fault{kExitUsage, a.input + ": an assignment task takes the rate 0 or 1 only"};
  }
  PridatFiktivni(t, consumer ? 0 : 1, static_cast<std::int32_t>(diff),
                 static_cast<std::uint16_t>(*a.fictitious_rate));
  return std::nullopt;
}

std::unique_ptr<Task> RunMethod(const Method& m, const Task& task, bool& complete) {
  auto out = std::make_unique<Task>(task);
  complete = m.run(out->table, out->options);
  out->table.Solved = 1;
  return out;
}

const Method* FindMethod(const std::string& key) {
  for (const Method& m : kMethods) {
    if (key == m.key) return &m;
  }
  return nullptr;
}

nlohmann::json PropertiesJson(const Task& task) {
  const TaskProperties p = ComputeProperties(task.table, task.options);
  return {{"balanced", p.balanced}, {"secondarily_balanced", p.secondarily_balanced},
          {"degenerate", p.degenerate}, {"objective", p.objective}};
}

void PrintProperties(std::ostream& out, const Task& task) {
  const TaskProperties p = ComputeProperties(task.table, task.options);
  auto yes = [](bool b) { return b ? "ano" : "ne"; };
  out << "Vyrovnana uloha: " << yes(p.balanced) << "\nSek. vyrovnana uloha: " << yes(p.secondarily_balanced)
      << "\nDegenerovana uloha: " << yes(p.degenerate) << "\nHKF: " << p.objective << '\n';
}

int Show(const Args& a, const Task& task, std::ostream& out) {
  if (a.json) {
    nlohmann::json j = TaskJson(task);
    j["file"] = a.input;
    j["properties"] = PropertiesJson(task);
    out << j.dump(2) << '\n';
    return kExitOk;
  }
  out << a.input << ": ";
  bool amounts = task.table.Solved != 0;
  for (int i = 0; i < task.table.DimY; ++i) {
    for (int j = 0; j < task.table.DimX; ++j) amounts = amounts || task.table.Tab[i][j].X != 0;
  }
  PrintTask(out, task, amounts);
  PrintProperties(out, task);
  return kExitOk;
}

int Solve(const Args& a, const Task& task, std::ostream& out, std::ostream& err) {
  nlohmann::json runs = nlohmann::json::array();
  std::unique_ptr<Task> written;
  for (const Method& m : kMethods) {
    if (a.method != "all" && a.method != m.key) continue;
    bool complete = false;
    auto solved = RunMethod(m, task, complete);
    const std::int64_t hkf = ComputeProperties(solved->table, solved->options).objective;
    if (a.json) {
      runs.push_back({{"method", m.key}, {"name", m.name}, {"complete", complete},
                      {"amounts", AmountsJson(solved->table)}, {"rests", RestsJson(solved->table)},
                      {"objective", hkf}, {"properties", PropertiesJson(*solved)}});
    } else {
      out << m.name << ":\n";
      PrintAmounts(out, *solved);
      out << (complete ? kVyreseno : kNevyreseno) << '\n';
      PrintRests(out, solved->table);
      out << "HKF: " << hkf << "\n\n";
    }
    written = std::move(solved);
  }
  if (!a.output.empty()) {
    const TaskBytes bytes = EncodeTask(written->table, written->options);
    if (auto f = WriteFile(a.output, bytes.data(), bytes.size())) {
      err << "vestrin-cli: " << f->message << '\n';
      return f->status;
    }
  }
  if (a.json) {
    nlohmann::json j = TaskJson(task);
    j["file"] = a.input;
    j["methods"] = runs;
    if (!a.output.empty()) j["written"] = a.output;
    out << j.dump(2) << '\n';
  } else if (!a.output.empty()) {
    out << "Written: " << a.output << '\n';
  }
  return kExitOk;
}

int OptimumCommand(const Args& a, const Task& task, std::ostream& out) {
  const Optimum opt = SolveOptimum(task.table, task.options, a.time_limit);
  const bool maximise = task.options[0] != 0;
  const bool found = opt.status != OptimumStatus::Infeasible;
  auto optimal = std::make_unique<Task>(task);
  if (found) {
    for (int i = 0; i < task.table.DimY; ++i) {
      for (int j = 0; j < task.table.DimX; ++j) {
        optimal->table.Tab[i][j].X = opt.amounts[static_cast<std::size_t>(i) * task.table.DimX + j];
      }
    }
  }
  nlohmann::json methods = nlohmann::json::array();
  std::ostringstream lines;
  for (const Method& m : kMethods) {
    bool complete = false;
    auto solved = RunMethod(m, task, complete);
    const std::int64_t hkf = ComputeProperties(solved->table, solved->options).objective;
    const auto gap = (found && complete) ? GapPercent(hkf, opt.objective, maximise) : std::nullopt;
    const double percent = gap.value_or(0.0);
    nlohmann::json j{{"method", m.key}, {"name", m.name}, {"complete", complete}, {"objective", hkf}};
    j["gap_percent"] = gap ? nlohmann::json(percent) : nlohmann::json(nullptr);
    methods.push_back(j);
    lines << std::left << std::setw(17) << m.name << std::right << std::setw(14) << hkf;
    if (!complete) {
      lines << "   not completely solved\n";
    } else if (gap) {
      lines << std::setw(10) << std::fixed << std::setprecision(2) << percent << " %\n";
    } else {
      lines << "         -\n";
    }
  }
  const char* status = opt.status == OptimumStatus::Optimal    ? "optimal"
                       : opt.status == OptimumStatus::Feasible ? "feasible"
                                                               : "infeasible";
  if (a.json) {
    nlohmann::json j = TaskJson(task);
    j["file"] = a.input;
    nlohmann::json o{{"status", status}, {"proven_optimal", opt.status == OptimumStatus::Optimal},
                     {"fixed_charge", opt.fixed_charge}, {"total", opt.total}, {"placeable", opt.placeable}};
    o["objective"] = found ? nlohmann::json(opt.objective) : nlohmann::json(nullptr);
    o["amounts"] = found ? AmountsJson(optimal->table) : nlohmann::json(nullptr);
    if (!opt.solver_error.empty()) o["solver_error"] = opt.solver_error;
    j["optimum"] = o;
    j["methods"] = methods;
    out << j.dump(2) << '\n';
    return kExitOk;
  }
  if (!found) {
    out << "No distribution meets every margin within the route limits: at most " << opt.placeable << " of "
        << opt.total << " can be placed.\n";
  } else {
    out << "Optimum: " << opt.objective
        << (opt.status == OptimumStatus::Optimal ? " (proven optimal)"
            : opt.solver_error.empty()           ? " (the best found in the time limit, not proven optimal)"
                                                 : " (not proven optimal: " + opt.solver_error + ")")
        << '\n';
    PrintAmounts(out, *optimal);
  }
  out << "\nMethod                      HKF   Gap\n" << lines.str();
  return kExitOk;
}

int Import(const Args& a, std::ostream& out, std::ostream& err) {
  std::optional<Fault> fault;
  // A CSV of a 50 x 50 task with every block stays far below this.
  const std::string text = ReadAll(a.input, 4 << 20, fault);
  if (fault) {
    err << "vestrin-cli: " << fault->message << '\n';
    return fault->status;
  }
  auto task = std::make_unique<Task>();
  std::string error;
  if (!ImportCsv(text, *task, error)) {
    err << "vestrin-cli: " << a.input << ": " << error << '\n';
    if (a.json) out << nlohmann::json{{"error", a.input + ": " + error}}.dump() << '\n';
    return kExitBadInput;
  }
  CountC2(task->table, task->options);
  const TaskBytes bytes = EncodeTask(task->table, task->options);
  if (auto f = WriteFile(a.output, bytes.data(), bytes.size())) {
    err << "vestrin-cli: " << f->message << '\n';
    return f->status;
  }
  if (a.json) {
    nlohmann::json j = TaskJson(*task);
    j["file"] = a.input;
    j["written"] = a.output;
    out << j.dump(2) << '\n';
  } else {
    out << "Written: " << a.output << '\n';
  }
  return kExitOk;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::optional<Fault> fault = Parse(args, a);
  auto report = [&](const Fault& f) {
    err << "vestrin-cli: " << f.message << '\n';
    if (a.json) out << nlohmann::json{{"error", f.message}}.dump() << '\n';
    return f.status;
  };
  if (a.help && !fault) {
    out << HelpText();
    return kExitOk;
  }
  if (fault) return report(*fault);
  if (a.command == "import") return Import(a, out, err);

  auto task = std::make_unique<Task>();
  if (auto f = ReadTask(a.input, *task)) return report(*f);
  if (a.command == "show") return Show(a, *task, out);
  if (a.command == "export") {
    const std::string csv = ExportCsv(*task);
    if (auto f = WriteFile(a.output, csv.data(), csv.size())) return report(*f);
    if (a.json) {
      out << nlohmann::json{{"file", a.input}, {"written", a.output}}.dump(2) << '\n';
    } else {
      out << "Written: " << a.output << '\n';
    }
    return kExitOk;
  }
  ApplyOverrides(a, *task);
  if (a.command == "render" && a.method.empty()) {
    if (auto f = RenderPng(*task, a.input, a.output)) return report(Fault{kExitBadInput, *f});
    return kExitOk;
  }
  if (auto f = Balance(a, *task)) return report(*f);
  if (a.command == "solve") return Solve(a, *task, out, err);
  if (a.command == "optimum") return OptimumCommand(a, *task, out);
  bool complete = false;
  auto solved = RunMethod(*FindMethod(a.method), *task, complete);
  if (auto f = RenderPng(*solved, a.input, a.output)) return report(Fault{kExitBadInput, *f});
  return kExitOk;
}

}  // namespace cli
