// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The commands of vestrin-cli, private to cli/: the parsed command line, the
// table of commands, and what their bodies share.
//
// Order of a run: Parse fills Args by the table (cli/command_table.cpp);
// RunCli reads the task file as the command's entry says (the file's options
// or the command line's, balanced or not), calls the body, and ends in Finish.
// Every fault goes through Io::Fail.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/cli.h"
#include "i18n/i18n.h"
#include "methods/methods.h"
#include "table/table.h"

namespace cli {

struct Fault {
  int status;
  std::string message;
};

struct Args {
  std::string command;
  std::string input;                // the first task file, the only one for most commands
  std::vector<std::string> inputs;  // every file named, input first
  std::string output;
  std::string method;
  std::string html;    // the page of the steps
  std::string latex;   // the steps as a LaTeX document
  bool json = false;   // --json or --jsonl: the report as JSON
  bool jsonl = false;  // --jsonl: one object a file, each on one line
  bool force = false;  // -o and --html may replace a task file
  bool help = false;
  bool version = false;
  bool overrides = false;
  bool named[kOptions] = {};  // the options named on the command line
  std::optional<long> fictitious_rate;
  std::optional<i18n::Language> language;  // --lang
  // --iterations: 1-based inclusive ranges of the iterations shown (text
  // and JSON), 0 for the last; none for all.
  std::vector<std::pair<std::size_t, std::size_t>> iterations;
  bool summary = false;  // check --summary: one line a file and a total
  bool text = false;     // steps --html --text: the text course too, not a line
  bool headed = false;   // the file's name already heads its section
  double time_limit = 10.0;
};

// Where a command's words go. Fail is the one failure path of every command:
// the message on err, and with --json an error object on out, which names the
// file when one of several is run.
struct Io {
  std::ostream& out;
  std::ostream& err;
  bool json;
  const std::string* file = nullptr;
  // In a section of several files: a refusal is told there on out too.
  bool echo = false;
  struct Summary {
    int files = 0, feasible = 0, optimal = 0, refused = 0;
  }* summary = nullptr;
  bool jsonl = false;     // each object on one line
  bool in_array = false;  // an element of the batch's array: indented, its line ended by the array

  int Fail(const Fault& f);
};

// The JSON of a report in the form the run asked for. With --json an object
// has a line for each field, a field's value on it whole (arrays of numbers
// on one line), and an array of objects (the iterations, the methods) one
// element a line; with --jsonl the object is one line. The keys are those of
// the value, in its order. EmitJson writes a whole object; JsonWriter writes
// one field by field, for a course whose tables are made into JSON one at a
// time and never held together.
class JsonWriter {
 public:
  explicit JsonWriter(Io& io);
  void Field(const std::string& key, const nlohmann::json& value);
  void Raw(const std::string& key, const std::string& text);  // text: a compact JSON value
  void BeginList(const std::string& key);
  void Item(const nlohmann::json& value);
  void RawItem(const std::string& text);
  void EndList();
  void End();

 private:
  void Key(const std::string& key);
  Io& io_;
  std::string indent_;
  bool first_ = true;
  bool first_item_ = true;
};
void EmitJson(Io& io, const nlohmann::json& object);
struct JsonFields;
void EmitFields(Io& io, const JsonFields& object);

// What happens to the named file before the body runs.
enum class Prepare {
  Nothing,  // the body reads its input itself
  Read,     // the task file read as the window program's Load reads it
  Options,  // read, then the command line's options in place of the file's
  Balance,  // read, options, then the program's input check with balancing
};

enum class Writes { Never, May, Must };  // the file named by -o

enum class TakesMethod {
  No,
  One,       // at most one method; without one the body decides
  OneOrAll,  // one, or "all" (the default); -o then needs one
};

struct Command {
  const char* name;
  Writes writes;
  TakesMethod method;
  bool many_files;  // several task files in one run
  Prepare prepare;
  bool balances;    // an unbalanced task gets a fictitious line, at --fictitious-rate
  bool time_limit;  // --time-limit bounds its work
  bool page;        // --html writes its page
  int (*run)(const Args& a, Task& task, Io& io);
};

extern const std::span<const Command> kCommands;
const Command* FindCommand(const std::string& name);

using Method = StartMethodRow;
extern const std::span<const Method> kMethods;
const Method* FindMethod(const std::string& key);

// The command bodies, in cli/commands.cpp.
int Show(const Args& a, Task& task, Io& io);
int Solve(const Args& a, Task& task, Io& io);
int OptimumCommand(const Args& a, Task& task, Io& io);
int Import(const Args& a, Task& task, Io& io);
int Export(const Args& a, Task& task, Io& io);
int Render(const Args& a, Task& task, Io& io);
// In cli/steps_command.cpp.
int Steps(const Args& a, Task& task, Io& io);
int Check(const Args& a, Task& task, Io& io);
// In cli/course_commands.cpp.
int Assign(const Args& a, Task& task, Io& io);
int RangesCommand(const Args& a, Task& task, Io& io);
// In cli/network_commands.cpp: transship reads its network itself.
int Transship(const Args& a, Task& task, Io& io);
int Bottleneck(const Args& a, Task& task, Io& io);
// In cli/generate_command.cpp: generate parses its own options (sizes,
// promises, a seed) and reads no task file.
bool IsGenerate(const std::vector<std::string>& args);
int Generate(const std::vector<std::string>& args, Io& io);

// In cli/exercise_set.cpp: a folder of files written as one. Every file of
// the set goes through Add or AddStream into a fresh folder beside the
// target; Commit puts it in the target's place in one rename, so that the
// target holds either its earlier contents or the whole new set, whatever
// fails or stops the run. A target that holds anything but an earlier set
// is refused unless forced; runs into one target take turns at the rename,
// and the later one replaces the earlier set whole. SIGINT, SIGTERM and SIGHUP
// while the set is open stop it at the next file: the folder beside the
// target goes, and StopSignal() names the signal, for the caller to end by it
// once it has cleaned up.
class ExerciseSet {
 public:
  // The target checked (a fault when it is refused) and the folder made.
  static std::variant<std::unique_ptr<ExerciseSet>, Fault> Open(const std::string& dir, bool force);
  ExerciseSet(const ExerciseSet&) = delete;
  ExerciseSet& operator=(const ExerciseSet&) = delete;
  ~ExerciseSet();
  std::optional<Fault> Add(const std::string& name, std::string_view bytes);
  std::optional<Fault> AddStream(const std::string& name, const std::function<void(std::ostream&)>& make);
  std::optional<Fault> Commit();
  // A file that another program made in the set's folder (pdflatex's PDF)
  // joins the set.
  std::optional<Fault> Adopt(const std::string& name);
  // The folder the set is made in, where such a program works, and the
  // target as the messages name it.
  const std::string& Folder() const { return folder_; }
  const std::string& Shown() const { return shown_; }
  // True once a stop signal came; long writers look at it between pieces.
  static bool Stopping();
  static int StopSignal();

 private:
  ExerciseSet() = default;
  Fault Stopped() const;
  std::string target_, folder_, shown_;
  int folder_fd_ = -1;
  bool force_ = false, committed_ = false, open_ = false;
  std::vector<std::string> names_;
};

// What the bodies share.
// The first limit bytes of the file; what lies beyond is left unread
// (Ignore) or makes the file a fault (Refuse).
enum class Beyond { Ignore, Refuse };
constexpr std::size_t kCsvLimit = 4 << 20;
std::string ReadAll(const std::string& path, std::size_t limit, Beyond beyond, std::optional<Fault>& fault);
std::optional<Fault> ReadTask(const std::string& path, Task& task);
// Writes the whole file or nothing, as the window program saves its tasks.
std::optional<Fault> WriteFile(const std::string& path, const void* data, std::size_t size);
// The workbook of the task into path, whole or not at all (cli/xlsx.cpp).
std::optional<Fault> ExportXlsx(const Task& task, const std::string& path);
// The same for contents made into a stream piece by piece (a page of many
// tables): make writes into the file's stream as it goes. Any fault of the
// stream or of the disk, or an exception out of make, leaves the old file
// and removes the new one; nothing is reported written before the rename.
std::optional<Fault> WriteStream(const std::string& path, const std::function<void(std::ostream&)>& make);
// A file name as every message and report shows it (cli.h: Escaped).
inline std::string Printable(const std::string& name) { return Escaped(name); }
void ApplyOverrides(const Args& a, Task& task);
// The seconds of --time-limit: decimal digits with at most one point, above 0
// and at most a day; none otherwise.
std::optional<double> ParseSeconds(const std::string& text);

std::optional<Fault> Balance(const Args& a, Task& task, Preparation* prepared = nullptr);
// A margin below 1 makes a task that no command solves: refused as the
// program's input check refuses it, with its message.
std::optional<Fault> RefuseImpossible(const Args& a, const Task& task);
std::unique_ptr<Task> RunMethod(const Method& m, const Task& task, bool& complete);
nlohmann::json PropertiesJson(const Task& task);

}  // namespace cli
