// The command line of vestrin-cli: the table of commands and of methods, the
// parser that checks the arguments against them, and the run of one command.
// A command is one row here and one body; the usage messages name the commands
// and methods from the tables, so they never drift from them.
#include <cerrno>
#include <cstdlib>
#include <ostream>

#include "cli/commands.h"
#include "methods/methods.h"
#include "vestrin_version.h"

namespace cli {

namespace {

const Command kCommandRows[] = {
    {"show", Writes::Never, TakesMethod::No, false, Prepare::Read, Show},
    {"solve", Writes::May, TakesMethod::OneOrAll, false, Prepare::Balance, Solve},
    {"optimum", Writes::Never, TakesMethod::No, false, Prepare::Balance, OptimumCommand},
    {"import", Writes::Must, TakesMethod::No, false, Prepare::Nothing, Import},
    {"export", Writes::Must, TakesMethod::No, false, Prepare::Read, Export},
    {"render", Writes::Must, TakesMethod::One, false, Prepare::Options, Render},
    {"steps", Writes::Never, TakesMethod::One, false, Prepare::Balance, Steps},
    {"check", Writes::Never, TakesMethod::No, false, Prepare::Options, Check},
};
const Method kMethodRows[] = {
    {"nw", "SZ roh", SeverRozdel},
    {"best", "Nejlepsi", NejlepsiRozdel},
    {"centres", "Sdruzena centra", CentraRozdel},
    {"vogel", "Vogel", VogelRozdel},
};

}  // namespace

const std::span<const Command> kCommands{kCommandRows};
const std::span<const Method> kMethods{kMethodRows};

const Command* FindCommand(const std::string& name) {
  for (const Command& c : kCommands) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

const Method* FindMethod(const std::string& key) {
  for (const Method& m : kMethods) {
    if (key == m.key) return &m;
  }
  return nullptr;
}

int Io::Fail(const Fault& f) {
  err << "vestrin-cli: " << f.message << '\n';
  if (json) out << nlohmann::json{{"error", f.message}}.dump() << '\n';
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

Fault Usage(const std::string& what) { return {kExitUsage, what + " (see vestrin-cli --help)"}; }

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
  } else if (s == "-o" || s == "--output") {
    auto v = value();
    if (!v || v->empty()) return Usage(s + " needs a file name");
    a.output = *v;
  } else if (s == "--method") {
    const std::string choices = Join(MethodKeys(), ", ") + " or all";
    auto v = value();
    if (!v) return Usage("--method needs " + choices);
    if (*v != "all" && *v != "stored" && FindMethod(*v) == nullptr) return Usage("unknown method \"" + *v + "\": " + choices);
    a.method = *v;
  } else if (s == "--html") {
    auto v = value();
    if (!v || v->empty()) return Usage("--html needs a file name");
    a.html = *v;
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
  } else if (const int f = s.starts_with("--") ? OptionByKeyword(s.substr(2)) : -1;
             f >= 0 && f != Prirazovaci) {
    // "Prirazovaci" changes the values themselves, so a task keeps it as stored.
    a.overrides = true;
    a.named[f] = true;
  } else {
    return Usage("unknown option \"" + s + "\"");
  }
  return std::nullopt;
}

// The arguments checked against the command's row of the table.
std::optional<Fault> Parse(const std::vector<std::string>& args, Args& a) {
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& s = args[k];
    if (s.size() > 1 && s[0] == '-') {
      if (auto f = ParseOption(args, k, a)) return f;
    } else if (a.command.empty()) {
      a.command = s;
    } else if (a.inputs.empty()) {
      a.inputs.push_back(s);
    } else if (const Command* c = FindCommand(a.command); c != nullptr && c->many_files) {
      a.inputs.push_back(s);
    } else {
      return Usage("one task file only; \"" + s + "\" is one too many");
    }
  }
  if (!a.inputs.empty()) a.input = a.inputs.front();
  if (a.help || a.version) return std::nullopt;
  if (a.command.empty()) return Usage("a command is missing");
  const Command* c = FindCommand(a.command);
  if (c == nullptr) return Usage("unknown command \"" + a.command + "\"");
  if (a.input.empty()) return Usage(a.command + " needs a file to read");
  if (a.named[Maximalizovat] && a.named[Minimalizovat]) return Usage("--max and --min exclude each other");
  if (c->writes == Writes::Must && a.output.empty()) return Usage(a.command + " needs -o and the file to write");
  if (c->writes == Writes::Never && !a.output.empty()) {
    return Usage(a.command + " writes no file; -o does not apply");
  }
  if (c->method == TakesMethod::OneOrAll && a.method.empty()) a.method = "all";
  if (c->method == TakesMethod::OneOrAll && a.method == "all" && !a.output.empty()) {
    return Usage("-o writes one distribution; choose it with --method " + Join(MethodKeys(), " or "));
  }
  if (c->method == TakesMethod::One && a.method == "all") return Usage(a.command + " shows one method");
  if (c->method == TakesMethod::No && !a.method.empty()) {
    return Usage("--method applies to " + Join(CommandsTakingAMethod(), " and "));
  }
  // The steps alone start from a stored table and draw a page.
  if (a.method == "stored" && a.command != "steps") return Usage("--method stored applies to steps");
  if (!a.html.empty() && a.command != "steps") return Usage("--html applies to steps");
  return std::nullopt;
}

// Every run ends here, whatever its outcome: the one place where the output
// is finished.
int Finish(int status, Io& io) {
  io.out.flush();
  return status;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  const std::optional<Fault> fault = Parse(args, a);
  Io io{out, err, a.json};
  if (a.help && !fault) {
    out << HelpText();
    return Finish(kExitOk, io);
  }
  if (a.version && !fault) {
    out << "vestrin-cli " VESTRIN_VERSION "\n";
    return Finish(kExitOk, io);
  }
  if (fault) return Finish(io.Fail(*fault), io);
  const Command& c = *FindCommand(a.command);
  auto task = std::make_unique<Task>();
  if (c.prepare != Prepare::Nothing) {
    if (auto f = ReadTask(a.input, *task)) return Finish(io.Fail(*f), io);
  }
  if (c.prepare == Prepare::Options || c.prepare == Prepare::Balance) ApplyOverrides(a, *task);
  if (c.prepare == Prepare::Balance) {
    if (auto f = Balance(a, *task)) return Finish(io.Fail(*f), io);
  }
  return Finish(c.run(a, *task, io), io);
}

}  // namespace cli
