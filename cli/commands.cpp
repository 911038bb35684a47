// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The commands of vestrin-cli: reading and writing the task files, the
// balancing, the methods and the reports. Every fault ends in a
// message naming the file and the exit status 1 (bad input) or 2 (bad usage);
// nothing is written before the whole result is ready, and then only the file
// named by -o, through a temporary file renamed over it.
//
// Sections: reading and writing (ReadAll, ReadTask, WriteFile); the task as
// asked (ApplyOverrides, Balance, RunMethod); the properties; the commands
// show, solve, optimum, import, export and render.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>

#include <unistd.h>

#include "cli/commands.h"
#include "cli/report.h"
#include "i18n/i18n.h"
#include "files/files.h"
#include "methods/methods.h"
#include "report/optimum_text.h"
#include "report/prepare.h"

namespace cli {

namespace {

// Why a file could not be opened or read, if it could not.
std::optional<Fault> OpenFault(const std::string& path, const FileStart& file) {
  switch (file.status) {
    case OpenStatus::Opened:
      break;
    case OpenStatus::CannotOpen:
      return Fault{kExitBadInput, Fmt(Tr("{1}: cannot open: {2}"), {path, i18n::ErrnoText(file.error)})};
    case OpenStatus::NotRegular:
      return Fault{kExitBadInput,
                   Fmt(Tr("{1}: cannot open: it is {2}, not a regular file"), {path, DescribeFile(path)})};
  }
  if (file.error != 0) {
    return Fault{kExitBadInput, Fmt(Tr("{1}: cannot read it: {2}"), {path, i18n::ErrnoText(file.error)})};
  }
  return std::nullopt;
}

}  // namespace

std::string ReadAll(const std::string& path, std::size_t limit, Beyond beyond, std::optional<Fault>& fault) {
  // One byte more than the limit tells a file that is longer.
  const FileStart file = ReadFileStart(path, limit + 1);
  fault = OpenFault(path, file);
  if (fault) return {};
  if (file.bytes.size() > limit && beyond == Beyond::Refuse) {
    fault =
        Fault{kExitBadInput, Fmt(Tr("{1}: too large: more than {2} bytes"), {path, std::to_string(limit)})};
    return {};
  }
  // In one block: a copy from bytes to chars element by element costs more
  // than the rest of a short command.
  return std::string(reinterpret_cast<const char*>(file.bytes.data()), std::min(file.bytes.size(), limit));
}

namespace {

const char* BadValueText(BadValue why) {
  switch (why) {
    case BadValue::Dimension:
      return Tr("the number of consumers or of suppliers is not 1 to 50");
    case BadValue::Scroll:
      return Tr("the scroll position lies outside the table");
    case BadValue::Cursor:
      return Tr("the cursor lies outside the shown part of the table");
    case BadValue::Focused:
      return Tr("a cell's marked number (which of its numbers takes digits) is not 0 to 3");
    case BadValue::None:
      break;
  }
  return Tr("values the program never writes");
}

}  // namespace

// Reads a task file as the program's Load does, SetDim included.
std::optional<Fault> ReadTask(const std::string& path, Task& task) {
  // Bytes past the task are not read, as the window program's Load does.
  const FileStart file = ReadFileStart(path, kTaskFileSize);
  if (auto fault = OpenFault(path, file)) return fault;
  // Decoded from the bytes as read, straight into the task: a refused file's
  // task is not used again.
  const std::size_t size = file.bytes.size();
  BadValue why = BadValue::None;
  const auto status = DecodeTaskInto(file.bytes.data(), size, task.table, task.options, &why);
  switch (status) {
    case ReadStatus::Complete:
      break;
    case ReadStatus::NotTaskFile:
      return Fault{kExitBadInput,
                   Fmt(Tr("{1}: not a task file (it does not begin with \"VSN File\")"), {path})};
    case ReadStatus::Short:
      return Fault{kExitBadInput, Fmt(Tr("{1}: short: {2} bytes where a task file has {3}"),
                                      {path, std::to_string(size), std::to_string(kTaskFileSize)})};
    case ReadStatus::BadValues:
      return Fault{kExitBadInput, Fmt(Tr("{1}: impossible values: {2}"), {path, BadValueText(why)})};
  }
  RebuildView(task.table);
  return std::nullopt;
}

namespace {

// The message of a writer's fault; errno holds its reason.
std::optional<Fault> WriteFault(const std::string& path, WriteStatus status) {
  const std::string& name = path;
  switch (status) {
    case WriteStatus::Written:
      return std::nullopt;
    case WriteStatus::CannotCreate:
      return Fault{kExitBadInput, Fmt(Tr("{1}: cannot create: {2}"), {name, i18n::ErrnoText(errno)})};
    case WriteStatus::NotRegular:
      return Fault{kExitBadInput,
                   Fmt(Tr("{1}: cannot write: it is {2}, not a regular file; it was left as it is"),
                       {name, DescribeFile(path)})};
    case WriteStatus::LinkUnresolved:
      return Fault{
          kExitBadInput,
          Fmt(Tr("{1}: cannot write: it is {2}, so the file cannot be replaced safely; it was left as it is"),
              {name, DescribeFile(path)})};
    case WriteStatus::WriteShort:
      break;
  }
  return Fault{kExitBadInput, Fmt(Tr("{1}: cannot write: {2}"), {name, i18n::ErrnoText(errno)})};
}

// A stream's bytes into the replacing writer, in blocks (left unwritten
// until the output fills them, as FdOutput's).
class FileBuffer : public std::streambuf {
 public:
  explicit FileBuffer(ReplacingFile& file)
      : file_(file), block_(std::make_unique_for_overwrite<char[]>(kBlock)) {
    setp(block_.get(), block_.get() + kBlock);
  }
  int error() const { return error_; }

 protected:
  int overflow(int ch) override {
    if (!Drain()) return traits_type::eof();
    if (ch != traits_type::eof()) {
      *pptr() = static_cast<char>(ch);
      pbump(1);
    }
    return traits_type::not_eof(ch);
  }
  int sync() override { return Drain() ? 0 : -1; }

 private:
  bool Drain() {
    const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    setp(block_.get(), block_.get() + kBlock);
    if (n > 0 && !file_.Write(block_.get(), n)) {
      error_ = errno;
      return false;
    }
    return error_ == 0;
  }
  static constexpr std::size_t kBlock = 64 << 10;
  ReplacingFile& file_;
  std::unique_ptr<char[]> block_;
  int error_ = 0;
};

}  // namespace

FdOutput::FdOutput(int fd) : fd_(fd), block_(std::make_unique_for_overwrite<char[]>(kBlock)) {
  setp(block_.get(), block_.get() + kBlock);
}

int FdOutput::overflow(int ch) {
  if (!Drain()) return traits_type::eof();
  if (ch != traits_type::eof()) {
    *pptr() = static_cast<char>(ch);
    pbump(1);
  }
  return traits_type::not_eof(ch);
}

int FdOutput::sync() { return Drain() ? 0 : -1; }

bool FdOutput::Drain() {
  const char* p = pbase();
  std::size_t n = static_cast<std::size_t>(pptr() - pbase());
  setp(block_.get(), block_.get() + kBlock);
  while (n > 0 && error_ == 0) {
    const ssize_t w = ::write(fd_, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      error_ = w < 0 ? errno : EIO;
      break;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return error_ == 0;
}

std::optional<Fault> WriteFile(const std::string& path, const void* data, std::size_t size) {
  return WriteFault(path, WriteFileReplacing(path, static_cast<const std::uint8_t*>(data), size));
}

std::optional<Fault> WriteStream(const std::string& path, const std::function<void(std::ostream&)>& make) {
  ReplacingFile file(path);
  {
    FileBuffer buffer(file);
    std::ostream stream(&buffer);
    // A writer that cannot even start says so before the contents are made.
    if (file.Write("", 0)) {
      const i18n::ForFile utf8;
      make(stream);
    }
    stream.flush();
    if (!stream) file.Fail(buffer.error() != 0 ? buffer.error() : EIO);
  }
  return WriteFault(path, file.Commit());
}

// The options of the command line in place of the file's: the sense (minimise
// unless --max), the three switches; "Prirazovaci" stays as the file has it.
// The working rates follow, as switching the check boxes makes them.
void ApplyOverrides(const Args& a, Task& task) {
  if (!a.overrides) return;
  task.options[Maximalizovat] = a.named[Maximalizovat] ? 1 : 0;
  task.options[Minimalizovat] = a.named[Maximalizovat] ? 0 : 1;
  for (Volba v : {MezniZpusobilost, SekNaklChar, Reprezentant}) task.options[v] = a.named[v] ? 1 : 0;
  CountC2(task.table, task.options);
}

// A margin below 1 is refused by every command, with the window program's
// message.
std::optional<Fault> RefuseImpossible(const Args& a, const Task& task) {
  Preparation p;
  p.check = CheckInput(task.table);
  if (p.check.state != InputState::ZeroAvailability && p.check.state != InputState::ZeroCapacity)
    return std::nullopt;
  return Fault{kExitBadInput, a.input + ": " + report::PreparationRefusal(p)};
}

// The task prepared for the engines, the rate of a fictitious line from the
// command line in place of the program's prompt.
std::optional<Fault> Balance(const Args& a, Task& task, Preparation* prepared) {
  std::optional<std::uint16_t> rate;
  if (a.fictitious_rate) rate = static_cast<std::uint16_t>(*a.fictitious_rate);
  const Preparation p = PrepareTask(task.table, task.options, rate);
  if (prepared != nullptr) *prepared = p;
  if (p.Ready()) return std::nullopt;
  if (p.assignment_rate) {
    return Fault{kExitUsage, Fmt(Tr("{1}: an assignment task takes the rate 0 or 1 only"), {a.input})};
  }
  const std::string why = report::PreparationRefusal(p);
  if (p.needs_rate) {
    return Fault{kExitUsage, Fmt(Tr("{1}: {2}; give its rate with --fictitious-rate N"), {a.input, why})};
  }
  return Fault{kExitBadInput, a.input + ": " + why};
}

std::unique_ptr<Task> RunMethod(const Method& m, const Task& task, bool& complete) {
  auto out = std::make_unique<Task>(task);
  complete = m.run(out->table, out->options);
  out->table.Solved = 1;
  return out;
}

nlohmann::json PropertiesJson(const Task& task) {
  const TaskProperties p = ComputeProperties(task.table, task.options);
  return {{"balanced", p.balanced},
          {"secondarily_balanced", p.secondarily_balanced},
          {"degenerate", p.degenerate},
          {"objective", p.objective}};
}

namespace {

void PrintProperties(std::ostream& out, const Task& task) {
  const TaskProperties p = ComputeProperties(task.table, task.options);
  auto yes = [](bool b) { return b ? "ano" : "ne"; };
  out << "Vyrovnana uloha: " << yes(p.balanced) << "\nSek. vyrovnana uloha: " << yes(p.secondarily_balanced)
      << "\nDegenerovana uloha: " << yes(p.degenerate) << "\nHKF: " << p.objective << '\n';
}

// "Written: name", or with --json the fields of the report and the name.
void ReportWritten(const Args& a, Io& io, nlohmann::json j) {
  if (a.json) {
    j["written"] = a.output;
    EmitJson(io, j);
  } else {
    io.out << Tr("Written:") << ' ' << Printable(a.output) << '\n';
  }
}

}  // namespace

int Show(const Args& a, Task& task, Io& io) {
  std::ostream& out = io.out;
  if (a.json) {
    nlohmann::json j = TaskJson(task);
    j["file"] = a.input;
    j["properties"] = PropertiesJson(task);
    EmitJson(io, j);
    return kExitOk;
  }
  out << Printable(a.input) << ": ";
  bool amounts = task.table.Solved != 0;
  for (int i = 0; i < task.table.DimY; ++i) {
    for (int j = 0; j < task.table.DimX; ++j) amounts = amounts || task.table.Tab[i][j].X != 0;
  }
  PrintTask(out, task, amounts);
  PrintProperties(out, task);
  return kExitOk;
}

int Solve(const Args& a, Task& task, Io& io) {
  std::ostream& out = io.out;
  nlohmann::json runs = nlohmann::json::array();
  std::unique_ptr<Task> written;
  for (const Method& m : kMethods) {
    if (a.method != "all" && a.method != m.key) continue;
    bool complete = false;
    auto solved = RunMethod(m, task, complete);
    const std::int64_t hkf = ComputeProperties(solved->table, solved->options).objective;
    if (a.json) {
      runs.push_back({{"method", m.key},
                      {"name", m.name},
                      {"complete", complete},
                      {"amounts", AmountsJson(solved->table)},
                      {"rests", RestsJson(solved->table)},
                      {"objective", hkf},
                      {"properties", PropertiesJson(*solved)}});
    } else {
      out << m.name << ":\n";
      PrintAmounts(out, *solved);
      out << (complete ? kSolved : kNotSolved) << '\n';
      PrintRests(out, solved->table);
      out << "HKF: " << hkf << "\n\n";
    }
    written = std::move(solved);
  }
  if (!a.output.empty()) {
    const TaskBytes bytes = EncodeTask(written->table, written->options);
    if (auto f = WriteFile(a.output, bytes.data(), bytes.size())) return io.Fail(*f);
  }
  if (a.json) {
    nlohmann::json j = TaskJson(task);
    j["file"] = a.input;
    j["methods"] = runs;
    if (!a.output.empty()) j["written"] = a.output;
    EmitJson(io, j);
  } else if (!a.output.empty()) {
    out << Tr("Written:") << ' ' << Printable(a.output) << '\n';
  }
  return kExitOk;
}

namespace {

// The task again in a table that held it before a method ran on it: a
// method changes only the cells of the task's rows and of the margin row
// (amounts, working rates, the margins' colours) and the table's own fields,
// so the rows below stay as the first copy made them.
void CopyWorkedRows(const Task& from, Task& to) {
  const CTabulka& f = from.table;
  CTabulka& t = to.table;
  for (int i = 0; i < f.DimY; ++i) std::memcpy(t.Tab[i], f.Tab[i], sizeof f.Tab[i]);
  std::memcpy(t.Tab[kMargin], f.Tab[kMargin], sizeof f.Tab[kMargin]);
  t.DimX = f.DimX;
  t.DimY = f.DimY;
  t.DimX0 = f.DimX0;
  t.DimY0 = f.DimY0;
  t.SizeX = f.SizeX;
  t.SizeY = f.SizeY;
  t.PocX = f.PocX;
  t.PocY = f.PocY;
  t.Selected = f.Selected;
  std::memcpy(t.Vlastp, f.Vlastp, sizeof f.Vlastp);
  t.MovedX = f.MovedX;
  t.MovedY = f.MovedY;
  std::memcpy(t.IndexyD, f.IndexyD, sizeof f.IndexyD);
  std::memcpy(t.IndexyO, f.IndexyO, sizeof f.IndexyO);
  t.Solved = f.Solved;
  std::memcpy(to.options, from.options, sizeof from.options);
}

}  // namespace

int OptimumCommand(const Args& a, Task& task, Io& io) {
  std::ostream& out = io.out;
  const Optimum opt = SolveOptimum(task.table, task.options, a.time_limit);
  if (opt.status == OptimumStatus::Refused) {
    if (opt.result_refused) return io.Fail({kExitBadInput, a.input + ": " + DisbeliefText(opt.disbelief)});
    return io.Fail({kExitBadInput, a.input + ": " + optimality::GlpkMissingText(opt.solver_error)});
  }
  const bool maximise = task.options[Maximalizovat] != 0;
  const bool found = opt.status != OptimumStatus::Infeasible;
  // The table of the optimum for the text alone; JSON takes the amounts as they are.
  std::unique_ptr<Task> optimal;
  if (found && !a.json) {
    optimal = std::make_unique<Task>(task);
    for (int i = 0; i < task.table.DimY; ++i) {
      for (int j = 0; j < task.table.DimX; ++j) {
        optimal->table.Tab[i][j].X = opt.amounts[static_cast<std::size_t>(i) * task.table.DimX + j];
      }
    }
  }
  nlohmann::json methods = nlohmann::json::array();
  std::ostringstream lines;
  // One table for every method's run, and for every file of a batch: a
  // table is 52 kB, taken and given back four times a file otherwise.
  static const auto scratch = std::make_unique<Task>();
  bool copied = false;
  for (const Method& m : kMethods) {
    bool complete = false;
    // The whole task once (the rows below its own hold what this file
    // holds), then the rows a method works on.
    if (!copied) {
      *scratch = task;
    } else {
      CopyWorkedRows(task, *scratch);
    }
    copied = true;
    complete = m.run(scratch->table, scratch->options);
    scratch->table.Solved = 1;
    const Task* solved = scratch.get();
    const std::int64_t hkf = ComputeProperties(solved->table, solved->options).objective;
    const auto gap = (found && complete) ? GapPercent(hkf, opt.objective, maximise) : std::nullopt;
    const double percent = gap.value_or(0.0);
    // Each method's row in the one form asked for: the text's formatting of
    // the numbers was most of the work of a JSON report's methods.
    if (a.json) {
      nlohmann::json j{{"method", m.key}, {"name", m.name}, {"complete", complete}, {"objective", hkf}};
      j["gap_percent"] = gap ? nlohmann::json(percent) : nlohmann::json(nullptr);
      methods.push_back(j);
      continue;
    }
    lines << std::left << std::setw(17) << m.name << std::right << std::setw(14) << hkf;
    if (!complete) {
      lines << Tr("   not completely solved") << '\n';
    } else if (gap) {
      char figure[32];
      std::snprintf(figure, sizeof figure, "%10.2f %%\n", percent);
      lines << i18n::Decimal(figure);
    } else {
      lines << "         -\n";
    }
  }
  const char* status = opt.status == OptimumStatus::Optimal    ? "optimal"
                       : opt.status == OptimumStatus::Feasible ? "feasible"
                                                               : "infeasible";
  if (a.json) {
    // The fields as text: the report of one file of a batch of hundreds.
    JsonFields j;
    TaskFields(task, j);
    j.Set("file", a.input);
    auto yes = [](bool b) { return b ? std::string("true") : std::string("false"); };
    std::string o =
        "{\"amounts\":" + (found ? AmountsText(opt.amounts, task.table.DimY, task.table.DimX) : "null") +
        ",\"fixed_charge\":" + yes(opt.fixed_charge) +
        ",\"objective\":" + (found ? std::to_string(opt.objective) : "null") +
        ",\"placeable\":" + std::to_string(opt.placeable) +
        ",\"proven_optimal\":" + yes(opt.status == OptimumStatus::Optimal);
    if (!opt.solver_error.empty()) o += ",\"solver_error\":" + nlohmann::json(opt.solver_error).dump();
    o += ",\"status\":\"" + std::string(status) + "\",\"total\":" + std::to_string(opt.total) + "}";
    j.Raw("optimum", std::move(o));
    std::vector<std::string> items;
    for (const nlohmann::json& m : methods) items.push_back(m.dump());
    j.List("methods", std::move(items));
    EmitFields(io, j);
    return kExitOk;
  }
  if (!found) {
    out << Fmt(Tr("No distribution meets every margin within the route limits: at most {1} of {2} can be placed."),
               {std::to_string(opt.placeable), std::to_string(opt.total)})
        << '\n';
  } else {
    out << Tr("Optimum:") << ' ' << opt.objective
        << (opt.status == OptimumStatus::Optimal ? std::string(Tr(" (proven optimal)"))
            : opt.solver_error.empty()
                ? std::string(Tr(" (the best found in the time limit, not proven optimal)"))
                : Fmt(Tr(" (not proven optimal: {1})"), {opt.solver_error}))
        << '\n';
    PrintAmounts(out, *optimal);
  }
  out << '\n' << Tr("Method                      HKF   Gap") << '\n' << lines.str();
  return kExitOk;
}

int Import(const Args& a, Task& task, Io& io) {
  std::optional<Fault> fault;
  // A CSV of a 50 x 50 task with every block stays far below this; a longer
  // file is refused whole rather than read in part.
  const std::string text = ReadAll(a.input, kCsvLimit, Beyond::Refuse, fault);
  if (fault) return io.Fail(*fault);
  std::string error;
  // A workbook is a zip archive, whatever its name says.
  const bool workbook = IsXlsxName(a.input) || text.starts_with("PK\x03\x04");
  if (!(workbook ? ImportXlsx(text, task, error) : ImportCsv(text, task, error))) {
    return io.Fail(Fault{kExitBadInput, a.input + ": " + error});
  }
  CountC2(task.table, task.options);
  const TaskBytes bytes = EncodeTask(task.table, task.options);
  if (auto f = WriteFile(a.output, bytes.data(), bytes.size())) return io.Fail(*f);
  nlohmann::json j = a.json ? TaskJson(task) : nlohmann::json::object();
  j["file"] = a.input;
  ReportWritten(a, io, j);
  return kExitOk;
}

int Export(const Args& a, Task& task, Io& io) {
  if (IsXlsxName(a.output)) {
    if (auto f = ExportXlsx(task, a.output)) return io.Fail(*f);
    ReportWritten(a, io, {{"file", a.input}});
    return kExitOk;
  }
  const std::string csv = ExportCsv(task);
  if (a.output == "-") {
    io.out << csv;
    return kExitOk;
  }
  if (auto f = WriteFile(a.output, csv.data(), csv.size())) return io.Fail(*f);
  ReportWritten(a, io, {{"file", a.input}});
  return kExitOk;
}

// Without a method the picture is the task as the program opens it; with one,
// the task is balanced and solved first.
int Render(const Args& a, Task& task, Io& io) {
  const Task* shown = &task;
  std::unique_ptr<Task> solved;
  if (!a.method.empty()) {
    if (auto f = Balance(a, task)) return io.Fail(*f);
    bool complete = false;
    solved = RunMethod(*FindMethod(a.method), task, complete);
    shown = solved.get();
  }
  std::vector<std::uint8_t> png;
  if (auto f = RenderPng(*shown, a.input, png)) return io.Fail(Fault{kExitBadInput, *f});
  if (auto f = WriteFile(a.output, png.data(), png.size())) return io.Fail(*f);
  ReportWritten(a, io, {{"file", a.input}});
  return kExitOk;
}

}  // namespace cli
