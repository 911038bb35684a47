// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The command line of vestrin-cli: the table of commands and of methods, the
// parser that checks the arguments against them, and the run of one command.
// A command is one row here and one body; the usage messages name the commands
// and methods from the tables, so they never drift from them.
//
// Sections: the table of commands (kCommandRows; the methods are the model's
// kStartMethods) and their look-up; the parser (ParseIterations,
// ParseOption, Parse); the run of one command, of each file, of a summary
// (RunOne, RunEach, RunSummary); the language of a run and RunCli.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "cli/commands.h"
#include "files/files.h"
#include "i18n/i18n.h"
#include "methods/methods.h"
#include "vestrin_version.h"

namespace cli {

namespace {

// The columns: name, the file it writes, its method, several files, how the
// task is prepared, balances, time limit, page. steps, check and ranges
// balance the task themselves; assign adds dummy lines of its own instead;
// transship reads a network, not a task file, and balances it itself.
// clang-format off
const Command kCommandRows[] = {
    {"show",    Writes::Never, TakesMethod::No,       true,  Prepare::Read,    false, false, false, Show},
    {"solve",   Writes::May,   TakesMethod::OneOrAll, true,  Prepare::Balance, true,  false, false, Solve},
    {"optimum", Writes::Never, TakesMethod::No,       true,  Prepare::Balance, true,  true,  false, OptimumCommand},
    {"import",  Writes::Must,  TakesMethod::No,       false, Prepare::Nothing, false, false, false, Import},
    {"export",  Writes::Must,  TakesMethod::No,       false, Prepare::Read,    false, false, false, Export},
    {"render",  Writes::Must,  TakesMethod::One,      false, Prepare::Options, true,  false, false, Render},
    {"steps",   Writes::Never, TakesMethod::One,      true,  Prepare::Options, true,  true,  true,  Steps},
    {"check",   Writes::Never, TakesMethod::No,       true,  Prepare::Options, true,  false, false, Check},
    {"assign",  Writes::Never, TakesMethod::No,       true,  Prepare::Options, false, false, true,  Assign},
    {"ranges",  Writes::Never, TakesMethod::No,       true,  Prepare::Options, true,  false, true,  RangesCommand},
    {"transship", Writes::May, TakesMethod::No,       false, Prepare::Nothing, true,  true,  true,  Transship},
    {"bottleneck", Writes::Never, TakesMethod::No,    true,  Prepare::Options, true,  true,  true,  Bottleneck},
};
// clang-format on

}  // namespace

const std::span<const Command> kCommands{kCommandRows};
const std::span<const Method> kMethods{kStartMethods};

const Command* FindCommand(const std::string& name) {
  for (const Command& c : kCommands) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

const Method* FindMethod(const std::string& key) { return FindStartMethod(key); }

int Io::Fail(const Fault& f) {
  // A message may quote a file name or a cell; neither reaches the terminal
  // or the JSON raw.
  const std::string message = MessageText(f.message);
  err << "vestrin-cli: " << message << '\n';
  if (echo && !json) out << "  " << Tr("refused:") << ' ' << message << '\n';
  if (summary != nullptr) ++summary->refused;
  if (json) {
    nlohmann::json j{{"error", message}};
    if (file != nullptr) j["file"] = *file;
    // An error object is short: one line in every form.
    const bool element = in_array && !jsonl;
    out << (element ? "  " : "") << j.dump() << (element ? "" : "\n");
  }
  return f.status;
}

namespace {

// "a, b and c": the words with ", " between them and last before the final one.
std::string Join(const std::vector<std::string>& words, const char* last) {
  std::string s;
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (k > 0) s += k + 1 == words.size() ? last : ", ";
    s += words[k];
  }
  return s;
}

std::vector<std::string> MethodKeys() {
  std::vector<std::string> keys;
  for (const Method& m : kMethods) keys.emplace_back(m.key);
  return keys;
}

std::vector<std::string> CommandsTakingAMethod() {
  std::vector<std::string> names;
  for (const Command& c : kCommands) {
    if (c.method != TakesMethod::No) names.emplace_back(c.name);
  }
  return names;
}

Fault Usage(const std::string& what) { return {kExitUsage, what + Tr(" (see vestrin-cli --help)")}; }

// Which commands make use of an option, read off the rows: the options of the
// task apply where the task is taken as the options make it, --force to the
// commands that write a file or a page.
bool TakesTaskOptions(const Command& c) {
  return c.prepare == Prepare::Options || c.prepare == Prepare::Balance;
}
bool Balances(const Command& c) { return c.balances; }
bool TakesTimeLimit(const Command& c) { return c.time_limit; }
bool WritesAPage(const Command& c) { return c.page; }
bool WritesAFile(const Command& c) { return c.writes != Writes::Never || c.page; }

// The commands that take an option, as a message names them.
std::string CommandsTaking(bool (*takes)(const Command&)) {
  std::vector<std::string> names;
  for (const Command& c : kCommands) {
    if (takes(c)) names.emplace_back(c.name);
  }
  return Join(names, Tr(" and "));
}

// An option that the command has no use for is refused rather than passed
// over, so that a run never looks as if it had done what was asked.
std::optional<Fault> NotTaken(const Command& c, const std::string& option) {
  bool (*takes)(const Command&) = nullptr;
  if (option == "--time-limit") {
    takes = TakesTimeLimit;
  } else if (option == "--force") {
    takes = WritesAFile;
  } else if (option == "--fictitious-rate") {
    takes = Balances;
  } else if (option.starts_with("--") && OptionByKeyword(option.substr(2)) >= 0) {
    takes = TakesTaskOptions;
  }
  if (takes == nullptr || takes(c)) return std::nullopt;
  return Usage(Fmt(Tr("{1} applies to {2}, not to {3}"), {option, CommandsTaking(takes), c.name}));
}

// "first,last", "all", "3-7,12": the ranges of --iterations; all is none.
bool ParseIterations(const std::string& text, std::vector<std::pair<std::size_t, std::size_t>>& ranges) {
  ranges.clear();
  if (text == "all") {
    ranges.emplace_back(1, 0);  // the first to the last
    return true;
  }
  auto number = [](std::string_view w, std::size_t& n) {
    if (w == "first") return n = 1, true;
    if (w == "last") return n = 0, true;
    if (w.empty() || w.size() > 9 || w.find_first_not_of("0123456789") != std::string_view::npos)
      return false;
    n = std::stoul(std::string(w));
    return n > 0;
  };
  std::string_view rest(text);
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view part = rest.substr(0, comma);
    const std::size_t dash = part.find('-');
    std::size_t from = 0, to = 0;
    if (!number(part.substr(0, dash), from)) return false;
    if (dash == std::string_view::npos) {
      to = from;
    } else if (!number(part.substr(dash + 1), to)) {
      return false;
    }
    // A range runs forwards: "3-1" and "last-first" are refused alike; one
    // from the last iteration ends there.
    if ((from != 0 && to != 0 && from > to) || (from == 0 && to != 0)) return false;
    ranges.emplace_back(from, to);
    if (comma == std::string_view::npos) return true;
    rest.remove_prefix(comma + 1);
  }
}

}  // namespace

std::optional<double> ParseSeconds(const std::string& text) {
  // Decimal digits with at most one point: strtod alone would also take
  // "0x10", " 3", "1e3" and "inf".
  const std::size_t point = text.find('.');
  const bool digits = !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos &&
                      (point == std::string::npos || text.find('.', point + 1) == std::string::npos) &&
                      text.front() != '.' && text.back() != '.';
  if (!digits) return std::nullopt;
  const double t = std::strtod(text.c_str(), nullptr);
  if (!(t > 0) || t > 86400) return std::nullopt;
  return t;
}

namespace {

// One option with its value; k moves past the value.
std::optional<Fault> ParseOption(const std::vector<std::string>& args, std::size_t& k, Args& a) {
  const std::string& s = args[k];
  auto value = [&]() -> std::optional<std::string> {
    if (k + 1 >= args.size()) return std::nullopt;
    return args[++k];
  };
  if (s == "--help" || s == "-h") {
    a.help = true;
  } else if (s == "--version") {
    a.version = true;
  } else if (s == "--json") {
    a.json = true;
  } else if (s == "--jsonl") {
    a.json = true;
    a.jsonl = true;
  } else if (s == "--force") {
    a.force = true;
  } else if (s == "--lang") {
    auto v = value();
    const auto language = v ? i18n::LanguageByName(*v) : std::nullopt;
    if (!language) return Usage(Fmt(Tr("--lang needs one of {1}"), {i18n::LanguageNames()}));
    a.language = language;
  } else if (s == "-o" || s == "--output") {
    auto v = value();
    if (!v || v->empty()) return Usage(Fmt(Tr("{1} needs a file name"), {s}));
    a.output = *v;
  } else if (s == "--method") {
    // Which methods apply depends on the command: checked in Parse.
    auto v = value();
    if (!v || v->empty()) return Usage(Fmt(Tr("--method needs one of {1}"), {Join(MethodKeys(), ", ")}));
    a.method = *v;
  } else if (s == "--summary") {
    a.summary = true;
  } else if (s == "--text") {
    a.text = true;
  } else if (s == "--iterations") {
    auto v = value();
    if (!v || !ParseIterations(*v, a.iterations)) {
      return Usage(Tr("--iterations needs first, last, all, N or N-M, several joined by commas"));
    }
  } else if (s == "--html") {
    auto v = value();
    if (!v || v->empty()) return Usage(Fmt(Tr("{1} needs a file name"), {"--html"}));
    a.html = *v;
  } else if (s == "--latex") {
    auto v = value();
    if (!v || v->empty()) return Usage(Fmt(Tr("{1} needs a file name"), {"--latex"}));
    a.latex = *v;
  } else if (s == "--fictitious-rate") {
    auto v = value();
    char* end = nullptr;
    errno = 0;
    const long r = v ? std::strtol(v->c_str(), &end, 10) : -1;
    if (!v || v->empty() || *end != '\0' || errno != 0 || r < 0 || r > 999) {
      return Usage(Tr("--fictitious-rate needs a whole number from 0 to 999"));
    }
    a.fictitious_rate = r;
  } else if (s == "--time-limit") {
    const auto v = value();
    const auto t = v ? ParseSeconds(*v) : std::nullopt;
    if (!t) return Usage(Tr("--time-limit needs a number of seconds above 0"));
    a.time_limit = *t;
  } else if (const int f = s.starts_with("--") ? OptionByKeyword(s.substr(2)) : -1;
             f >= 0 && f != Prirazovaci) {
    // "Prirazovaci" changes the values themselves, so a task keeps it as stored.
    a.overrides = true;
    a.named[f] = true;
  } else {
    return Usage(Fmt(Tr("unknown option \"{1}\""), {s}));
  }
  return std::nullopt;
}

// The arguments checked against the command's row of the table.
std::optional<Fault> Parse(const std::vector<std::string>& args, Args& a) {
  bool options_end = false;        // after "--" every word is a command or a file
  std::vector<std::string> given;  // the options, without their values
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& s = args[k];
    if (!options_end && s == "--") {
      options_end = true;
    } else if (!options_end && s.size() > 1 && s[0] == '-') {
      if (auto f = ParseOption(args, k, a)) return f;
      given.push_back(s);
    } else if (a.command.empty()) {
      a.command = s;
    } else if (const Command* c = FindCommand(a.command);
               a.inputs.empty() || (c != nullptr && c->many_files)) {
      a.inputs.push_back(s);
    } else {
      return Usage(Fmt(Tr("one task file only; \"{1}\" is one too many"), {s}));
    }
  }
  if (!a.inputs.empty()) a.input = a.inputs.front();
  if (a.help || a.version) return std::nullopt;
  if (a.command.empty()) return Usage(Tr("a command is missing"));
  const Command* c = FindCommand(a.command);
  if (c == nullptr) return Usage(Fmt(Tr("unknown command \"{1}\""), {a.command}));
  if (a.input.empty()) return Usage(Fmt(Tr("{1} needs a file to read"), {a.command}));
  if (a.named[Maximalizovat] && a.named[Minimalizovat])
    return Usage(Tr("--max and --min exclude each other"));
  if (c->writes == Writes::Must && a.output.empty())
    return Usage(Fmt(Tr("{1} needs -o and the file to write"), {a.command}));
  if (c->writes == Writes::Never && !a.output.empty()) {
    return Usage(Fmt(Tr("{1} writes no file; -o does not apply"), {a.command}));
  }
  // "-o -" is standard output, which takes text alone: the CSV of export.
  if (a.output == "-" && a.command != "export") {
    return Usage(
        Fmt(a.command == "render"
                ? Tr("-o -: {1} writes a picture, not text for standard output; name a file (./- for one "
                     "named \"-\")")
                : Tr("-o -: {1} writes a task file, not text for standard output; name a file (./- for one "
                     "named \"-\")"),
            {a.command}));
  }
  if (a.output == "-" && a.json)
    return Usage(Tr("-o - puts the CSV on standard output, where --json has no place"));
  if (a.html == "-")
    return Usage(Tr("--html -: the page goes to a file; name one (./- for one named \"-\")"));
  if (a.inputs.size() > 1 && !a.output.empty())
    return Usage(Tr("-o writes one file; give one task file with it"));
  if (c->method == TakesMethod::No && !a.method.empty()) {
    return Usage(Fmt(Tr("--method applies to {1}"), {Join(CommandsTakingAMethod(), Tr(" and "))}));
  }
  if (!a.method.empty()) {
    // The methods this command takes: the four, "all" where every method
    // can run, "stored" where the steps start from the file's own table.
    std::vector<std::string> keys = MethodKeys();
    if (c->method == TakesMethod::OneOrAll) keys.emplace_back("all");
    if (a.command == "steps") keys.emplace_back("stored");
    if (std::find(keys.begin(), keys.end(), a.method) == keys.end()) {
      return Usage(Fmt(Tr("{1} takes --method {2}; \"{3}\" is none of them"),
                       {a.command, Join(keys, Tr(" or ")), a.method}));
    }
  }
  if (c->method == TakesMethod::OneOrAll && a.method.empty()) a.method = "all";
  if (c->method == TakesMethod::OneOrAll && a.method == "all" && !a.output.empty()) {
    return Usage(
        Fmt(Tr("-o writes one distribution; choose it with --method {1}"), {Join(MethodKeys(), Tr(" or "))}));
  }
  if (!a.iterations.empty() && a.command != "steps") return Usage(Tr("--iterations applies to steps"));
  if (a.summary && a.command != "check") return Usage(Tr("--summary applies to check"));
  if (a.text && (a.command != "steps" || a.html.empty() || a.json))
    return Usage(Tr("--text applies to steps with --html, without --json"));
  if (a.summary && a.json) return Usage(Tr("--summary is a text; --json gives every file's object"));
  if (!a.html.empty() && !c->page)
    return Usage(Fmt(Tr("--html applies to {1}"), {CommandsTaking(WritesAPage)}));
  if (a.inputs.size() > 1 && !a.html.empty())
    return Usage(Tr("--html writes one page; give one task file with it"));
  if (!a.latex.empty() && a.command != "steps") return Usage(Tr("--latex applies to steps"));
  if (a.latex == "-")
    return Usage(Tr("--latex -: the document goes to a file; name one (./- for one named \"-\")"));
  if (a.inputs.size() > 1 && !a.latex.empty())
    return Usage(Tr("--latex writes one document; give one task file with it"));
  for (const std::string& option : given) {
    if (auto f = NotTaken(*c, option)) return f;
  }
  return std::nullopt;
}

// A file that -o or --html would replace is refused when it is one of the
// files read, or a task file, unless --force: one slip of the name would lose
// a task.
std::optional<Fault> Protected(const Args& a) {
  if (a.force) return std::nullopt;
  for (const std::string* target : {&a.output, &a.html, &a.latex}) {
    if (target->empty() || *target == "-") continue;
    struct stat t {};
    if (::stat(target->c_str(), &t) != 0 || !S_ISREG(t.st_mode)) continue;
    for (const std::string& input : a.inputs) {
      struct stat i {};
      if (::stat(input.c_str(), &i) == 0 && i.st_dev == t.st_dev && i.st_ino == t.st_ino) {
        return Fault{
            kExitBadInput,
            Fmt(Tr("{1}: it is the file being read, {2}; it was left as it is (--force replaces it)"),
                {*target, input})};
      }
    }
    const FileStart start = ReadFileStart(*target, 8);
    if (start.status == OpenStatus::Opened && start.bytes.size() == 8 &&
        std::equal(start.bytes.begin(), start.bytes.end(), IDRet)) {
      return Fault{kExitBadInput,
                   Fmt(Tr("{1}: it is a task file; it was left as it is (--force replaces it)"), {*target})};
    }
  }
  return std::nullopt;
}

// Every run ends here, whatever its outcome: the one place where the output
// is finished.
int Finish(int status, Io& io) {
  io.out.flush();
  // A full disk shows here at the latest, once the buffered output is handed
  // on; the report is lost, so the run has failed.
  if (!io.out) {
    int error = errno;
    if (const auto* buffer = dynamic_cast<const FdOutput*>(io.out.rdbuf()); buffer && buffer->error() != 0)
      error = buffer->error();
    io.err << "vestrin-cli: " << Tr("cannot write the output:") << ' ' << i18n::ErrnoText(error) << '\n';
    return status != kExitOk ? status : kExitBadInput;
  }
  return status;
}

// The command on the one file a.input.
int RunOne(const Command& c, const Args& a, Io& io) {
  if (auto f = Protected(a)) return io.Fail(*f);
  auto task = std::make_unique<Task>();
  if (c.prepare != Prepare::Nothing) {
    if (auto f = ReadTask(a.input, *task)) return io.Fail(*f);
  }
  if (c.prepare == Prepare::Options || c.prepare == Prepare::Balance) ApplyOverrides(a, *task);
  if (c.prepare == Prepare::Balance) {
    if (auto f = Balance(a, *task)) return io.Fail(*f);
  }
  return c.run(a, *task, io);
}

// Room for a run that ran out of memory to end well: some destructors take
// memory of their own (a JSON tree flattens its children onto a list as it
// goes) and end the program when they cannot have it. The first allocation
// that fails gives the first room back and is tried again, wherever it was
// made; the next one gives the second room back, and fails unless the run
// is already unwinding, so that the unwinding has room.
char* spare_room[2] = {nullptr, nullptr};
void GiveSpareRoom() {
  if (spare_room[0] != nullptr) {
    delete[] spare_room[0];
    spare_room[0] = nullptr;
    return;
  }
  if (spare_room[1] == nullptr) throw std::bad_alloc();
  delete[] spare_room[1];
  spare_room[1] = nullptr;
  if (std::uncaught_exceptions() == 0) throw std::bad_alloc();
}

// A run that needs more memory than the system gives ends as a fault of its
// own file; the writers' temporary files have gone with their owners.
int RunGuarded(const Command& c, const Args& a, Io& io) {
  for (char*& room : spare_room) {
    if (room == nullptr) room = new (std::nothrow) char[512 << 10];
  }
  std::set_new_handler(GiveSpareRoom);
  try {
    return RunOne(c, a, io);
  } catch (const std::bad_alloc&) {
    return io.Fail(
        {kExitBadInput, a.input + ": out of memory: the task needs more than this system gives the run"});
  } catch (const std::length_error&) {
    return io.Fail(
        {kExitBadInput, a.input + ": out of memory: the task needs more than this system gives the run"});
  }
}

// The command on every file in turn, each as if it were the only one, so that
// every command of the table takes several files alike. The text of each
// file follows a line "==> FILE <==" (as head and tail separate files); with
// --json the files' objects make one array, written element by element as
// each file is run, a fault's error object naming its file; with --jsonl
// each object is a line of its own. The status is the worst (the highest) of
// the files'.
int RunEach(const Command& c, const Args& a, Io& io) {
  int worst = kExitOk;
  const bool array = a.json && !a.jsonl;
  if (array) io.out << "[\n";
  // Each file's arguments name that file alone: copying the whole list for
  // every file made a batch quadratic in its files.
  Args each = a;
  each.inputs.clear();
  for (std::size_t k = 0; k < a.inputs.size(); ++k) {
    Args one = each;
    one.input = a.inputs[k];
    one.inputs = {a.inputs[k]};
    Io file_io{io.out, io.err, a.json, &one.input};
    file_io.jsonl = a.jsonl;
    file_io.in_array = array;
    if (array && k > 0) io.out << ",\n";
    if (!a.json) {
      io.out << (k > 0 ? "\n" : "") << "==> " << Escaped(one.input) << " <==\n";
      one.headed = true;
      file_io.echo = true;
    }
    worst = std::max(worst, RunGuarded(c, one, file_io));
  }
  if (array) io.out << "\n]\n";
  return worst;
}

// check --summary: a heading, one line a file (a refused file's line says
// so), and the total.
int RunSummary(const Command& c, const Args& a, Io& io) {
  Io::Summary total;
  io.out << Tr("file\tfeasible\tHKF\toptimum\tgap\tverdict") << '\n';
  int worst = kExitOk;
  Args each = a;
  each.inputs.clear();
  for (const std::string& file : a.inputs) {
    Args one = each;
    one.input = file;
    one.inputs = {file};
    std::ostringstream refusal;
    Io file_io{io.out, refusal, false, &one.input, false, &total};
    const int status = RunGuarded(c, one, file_io);
    if (status != kExitOk) {
      io.err << refusal.str();
      std::string why = refusal.str();
      if (why.starts_with("vestrin-cli: ")) why.erase(0, 13);
      while (!why.empty() && why.back() == '\n') why.pop_back();
      io.out << Escaped(file) << '\t' << Tr("refused:") << ' ' << why << '\n';
    }
    worst = std::max(worst, status);
  }
  io.out << Fmt(Tr("Total: {1} files, {2} feasible, {3} optimal, {4} refused"),
                {std::to_string(total.files + total.refused), std::to_string(total.feasible),
                 std::to_string(total.optimal), std::to_string(total.refused)})
         << '\n';
  return worst;
}

// JSON holds only UTF-8 text, and a file name that is not cannot be given back
// faithfully, so such a run is refused before it reads or writes anything.
std::optional<Fault> JsonCarries(const Args& a) {
  std::vector<std::string> names = a.inputs;
  for (const std::string* written : {&a.output, &a.html, &a.latex})
    if (!written->empty()) names.push_back(*written);
  for (const std::string& name : names) {
    if (!IsUtf8(name)) {
      return Fault{kExitBadInput,
                   Fmt(Tr("{1}: the name is not UTF-8 text, which --json cannot carry"), {name})};
    }
  }
  return std::nullopt;
}

}  // namespace

namespace {

// --lang holds for one run; the language of the caller (the front door's,
// from the environment) is back once it ends.
struct LanguageOfRun {
  i18n::Language before = i18n::CurrentLanguage();
  explicit LanguageOfRun(std::optional<i18n::Language> chosen) {
    if (chosen) i18n::SetLanguage(*chosen);
  }
  ~LanguageOfRun() { i18n::SetLanguage(before); }
};

// The language is the first thing taken from the command line, so that
// even a refusal of the rest speaks it.
std::optional<i18n::Language> LanguageOf(const std::vector<std::string>& args) {
  for (std::size_t k = 0; k + 1 < args.size(); ++k) {
    if (args[k] == "--lang") return i18n::LanguageByName(args[k + 1]);
  }
  return std::nullopt;
}

int RunUnguarded(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (IsGenerate(args)) {
    Io io{out, err, false};
    return Finish(Generate(args, io), io);
  }
  Args a;
  const std::optional<Fault> fault = Parse(args, a);
  Io io{out, err, a.json};
  if (a.help && !fault) {
    out << i18n::Plain(HelpText(a.command));
    return Finish(kExitOk, io);
  }
  if (a.version && !fault) {
    out << "vestrin-cli " VESTRIN_VERSION "\n";
    return Finish(kExitOk, io);
  }
  if (fault) return Finish(io.Fail(*fault), io);
  if (a.json) {
    if (auto f = JsonCarries(a)) return Finish(io.Fail(*f), io);
  }
  const Command& c = *FindCommand(a.command);
  io.jsonl = a.jsonl;
  if (a.summary) return Finish(RunSummary(c, a, io), io);
  if (a.inputs.size() > 1) return Finish(RunEach(c, a, io), io);
  return Finish(RunGuarded(c, a, io), io);
}

}  // namespace

// Out of memory anywhere in a run, outside a file's own guard too (the
// parsing, the help, a summary's total), is a message and status 1.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const LanguageOfRun language(LanguageOf(args));
  try {
    return RunUnguarded(args, out, err);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  out.flush();
  err << "vestrin-cli: " << Tr("out of memory: the run needs more than this system gives it") << '\n';
  return kExitBadInput;
}

}  // namespace cli
