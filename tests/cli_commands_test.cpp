// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// vestrin-cli end to end through RunCli: exit statuses and exact messages,
// files written only when asked and only when everything succeeded, and the
// written task files read back by the program's own reader.
//
// Sections: faults and their statuses (plain and --json, a bad input leaving
// an output alone); solve and optimum; show; CSV import and export; render;
// damaged files; help and version; several files in one call.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <random>
#include <fstream>
#include <map>
#include <sstream>

#include "cli/cli.h"
#include "cli/commands.h"
#include "files/commands.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "screen/screen.h"
#include "methods/methods.h"
#include "tests/cli_support.h"
#include "tests/hostile_files.h"
#include "vestrin_version.h"

namespace {

namespace fs = std::filesystem;

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

class CliCommands : public cli_test::TaskFolder {
 protected:
  CliCommands() : TaskFolder("cli") {}

  CliRun Cli(std::vector<std::string> args) const {
    for (auto& a : args) {
      if (a.rfind("@", 0) == 0) a = Path(a.substr(1));
    }
    std::ostringstream out, err;
    const int status = cli::RunCli(args, out, err);
    return {status, out.str(), err.str()};
  }

  void WriteBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  std::string ReadBytes(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::unique_ptr<cli::Task> ReadTask(const std::string& name) const {
    const std::string b = ReadBytes(name);
    auto task = std::make_unique<cli::Task>();
    EXPECT_EQ(
        DecodeTask(reinterpret_cast<const std::uint8_t*>(b.data()), b.size(), task->table, task->options),
        ReadStatus::Complete);
    return task;
  }

  // The 2 x 2 task of availabilities 20, 30 and capacities 25, 25 with the
  // rates 4, 1 / 2, 3: north-west corner 20, 0 / 5, 25 (HKF 165), optimum 85.
  static std::unique_ptr<cli::Task> Small() {
    auto task = std::make_unique<cli::Task>();
    cli_test::SetTask(*task, {{4, 1}, {2, 3}}, {20, 30}, {25, 25});
    return task;
  }
};

TEST_F(CliCommands, FaultsGiveTheirStatusAndMessageAndWriteNothing) {
  auto small = Small();
  WriteTask("small.vsn", *small);
  auto zero = Small();
  zero->table.Tab[1][kMargin].X = 0;
  WriteTask("zero.vsn", *zero);
  auto unbalanced = Small();
  unbalanced->table.Tab[0][kMargin].X = 40;
  WriteTask("unbalanced.vsn", *unbalanced);
  auto full = std::make_unique<cli::Task>();
  full->table.SetDim(50, 1);
  full->table.Tab[0][kMargin].X = 60;
  for (int j = 0; j < 50; ++j) full->table.Tab[kMargin][j].X = 1;
  WriteTask("full.vsn", *full);
  const TaskBytes good = EncodeTask(small->table, small->options);
  WriteBytes("short.vsn", std::string(good.begin(), good.end() - 1));
  WriteBytes("text.vsn", "VSN file and more");
  std::string bad(good.begin(), good.end());
  bad[14] = 51;  // DimX 51
  WriteBytes("bad.vsn", bad);
  std::string focused(good.begin(), good.end());
  focused[18 + 16 * 2 + 14] = 4;  // Focused of D1/O3
  WriteBytes("focused.vsn", focused);
  WriteBytes("bad.csv", "rates,O1,a\nD1,x,5\nb,5\n");

  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const std::string d = dir_.string() + "/";
  // The cases keep a row each, as they were laid out by hand.
  // clang-format off
  const Case cases[] = {
      {{}, 2, "a command is missing (see vestrin-cli --help)"},
      {{"solv", "@small.vsn"}, 2, "unknown command \"solv\" (see vestrin-cli --help)"},
      {{"show"}, 2, "show needs a file to read (see vestrin-cli --help)"},
      {{"show", "@small.vsn", "--colour"}, 2, "unknown option \"--colour\" (see vestrin-cli --help)"},
      {{"export", "@small.vsn", "@small.vsn", "-o", "@out"}, 2,
       "one task file only; \"" + d + "small.vsn\" is one too many (see vestrin-cli --help)"},
      {{"show", "@small.vsn", "@small.vsn", "-o", "@out"}, 2,
       "show writes no file; -o does not apply (see vestrin-cli --help)"},
      {{"solve", "@small.vsn", "@small.vsn", "--method", "nw", "-o", "@out"}, 2,
       "-o writes one file; give one task file with it (see vestrin-cli --help)"},
      {{"steps", "@small.vsn", "@small.vsn", "--html", "@out"}, 2,
       "--html writes one page; give one task file with it (see vestrin-cli --help)"},
      {{"solve", "@small.vsn", "--max", "--min", "-o", "@out"}, 2,
       "--max and --min exclude each other (see vestrin-cli --help)"},
      {{"solve", "@small.vsn", "--method", "simplex", "-o", "@out"}, 2,
       "solve takes --method nw, best, centres, vogel or all; \"simplex\" is none of them (see vestrin-cli --help)"},
      {{"solve", "@small.vsn", "--method", "all", "-o", "@out"}, 2,
       "-o writes one distribution; choose it with --method nw, best, centres or vogel (see vestrin-cli --help)"},
      {{"solve", "@unbalanced.vsn", "--fictitious-rate", "1000", "-o", "@out"}, 2,
       "--fictitious-rate needs a whole number from 0 to 999 (see vestrin-cli --help)"},
      {{"import", "@bad.csv"}, 2, "import needs -o and the file to write (see vestrin-cli --help)"},
      // An option the command does not use is refused, not passed over.
      {{"show", "@small.vsn", "--max", "--limits"}, 2,
       "--max applies to solve, optimum, render, steps, check, assign, ranges and bottleneck, not to show (see vestrin-cli "
       "--help)"},
      {{"import", "@bad.csv", "-o", "@out", "--representative"}, 2,
       "--representative applies to solve, optimum, render, steps, check, assign, ranges and bottleneck, not to import (see "
       "vestrin-cli --help)"},
      {{"export", "@unbalanced.vsn", "--fictitious-rate", "3", "-o", "@out"}, 2,
       "--fictitious-rate applies to solve, optimum, render, steps, check, ranges, transship and bottleneck, not to export (see "
       "vestrin-cli --help)"},
      {{"assign", "@small.vsn", "--fictitious-rate", "3"}, 2,
       "--fictitious-rate applies to solve, optimum, render, steps, check, ranges, transship and bottleneck, not to assign (see "
       "vestrin-cli --help)"},
      {{"solve", "@small.vsn", "--time-limit", "5", "--method", "nw", "-o", "@out"}, 2,
       "--time-limit applies to optimum, steps, transship and bottleneck, not to solve (see vestrin-cli --help)"},
      // Decimal seconds only: not hexadecimal, not with blanks, not 1e3.
      {{"optimum", "@small.vsn", "--time-limit", "0x10"}, 2,
       "--time-limit needs a number of seconds above 0 (see vestrin-cli --help)"},
      {{"optimum", "@small.vsn", "--time-limit", " 3"}, 2,
       "--time-limit needs a number of seconds above 0 (see vestrin-cli --help)"},
      {{"optimum", "@small.vsn", "--time-limit", "1e3"}, 2,
       "--time-limit needs a number of seconds above 0 (see vestrin-cli --help)"},
      {{"show", "@small.vsn", "-o", "@out"}, 2, "show writes no file; -o does not apply (see vestrin-cli --help)"},
      {{"solve", "@missing.vsn", "--method", "nw", "-o", "@out"}, 1,
       d + "missing.vsn: cannot open: No such file or directory"},
      {{"solve", "@text.vsn", "--method", "nw", "-o", "@out"}, 1,
       d + "text.vsn: not a task file (it does not begin with \"VSN File\")"},
      {{"solve", "@short.vsn", "--method", "nw", "-o", "@out"}, 1,
       d + "short.vsn: short: 41643 bytes where a task file has 41644"},
      {{"export", "@bad.vsn", "-o", "@out"}, 1,
       d + "bad.vsn: impossible values: the number of consumers or of suppliers is not 1 to 50"},
      {{"show", "@focused.vsn"}, 1,
       d + "focused.vsn: impossible values: a cell's marked number (which of its numbers takes digits) is not 0 to 3"},
      {{"solve", "@zero.vsn", "--method", "nw", "-o", "@out"}, 1,
       d + "zero.vsn: Spatne zadani: Nulova dispozice dodavatele c.2"},
      {{"solve", "@unbalanced.vsn", "--method", "nw", "-o", "@out"}, 2,
       d + "unbalanced.vsn: the task is not balanced (availabilities 70, capacities 50): a fictitious consumer "
           "takes 20; give its rate with --fictitious-rate N"},
      {{"optimum", "@full.vsn", "--fictitious-rate", "5"}, 1,
       d + "full.vsn: Nelze pridat fiktivniho odberatele: uloha uz ma 50 odberatelu."},
      {{"import", "@bad.csv", "-o", "@out"}, 1, d + "bad.csv: row 2, column 2: \"x\" is not a whole number from 0 to 65535"},
      {{"render", "@text.vsn", "-o", "@out"}, 1, d + "text.vsn: not a task file (it does not begin with \"VSN File\")"},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    const CliRun r = Cli(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, "vestrin-cli: " + c.err + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(Path("out")));
  }
  // Nothing but the fixtures is left in the folder: no temporary files either.
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 9);
}

// A FIFO, a directory or a device, to read or to write: refused at once with
// what it is, and left as it is.
TEST_F(CliCommands, FilesThatAreNotRegularAreRefusedByWhatTheyAre) {
  ASSERT_EQ(::mkfifo(Path("fifo.vsn").c_str(), 0666), 0);
  fs::create_directory(Path("dir.vsn"));
  hostile_test::MakeDevice(Path("device"));
  fs::create_symlink("/dev/null", Path("null.vsn"));
  WriteTask("small.vsn", *Small());
  WriteBytes("t.csv", cli::ExportCsv(*Small()));
  const std::string d = dir_.string() + "/";
  const std::string fifo = "cannot open: it is a FIFO (named pipe), not a regular file";
  const std::string left = ", not a regular file; it was left as it is";
  const std::string device =
      ::geteuid() == 0 ? "a character device" : "a link to /dev/null, a character device";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // The cases keep a row each, as they were laid out by hand.
  // clang-format off
  const Case cases[] = {
      {{"show", "@fifo.vsn"}, d + "fifo.vsn: " + fifo},
      {{"import", "@fifo.vsn", "-o", "@out.vsn"}, d + "fifo.vsn: " + fifo},
      {{"solve", "@dir.vsn"}, d + "dir.vsn: cannot open: it is a directory, not a regular file"},
      {{"render", "@dir.vsn", "-o", "@out.png"}, d + "dir.vsn: cannot open: it is a directory, not a regular file"},
      {{"show", "/dev/zero", "--json"}, "/dev/zero: cannot open: it is a character device, not a regular file"},
      {{"import", "/dev/zero", "-o", "@out.vsn"}, "/dev/zero: cannot open: it is a character device, not a regular file"},
      {{"export", "@null.vsn", "-o", "@out.csv"},
       d + "null.vsn: cannot open: it is a link to /dev/null, a character device, not a regular file"},
      {{"import", "@t.csv", "-o", "@fifo.vsn"}, d + "fifo.vsn: cannot write: it is a FIFO (named pipe)" + left},
      {{"solve", "@small.vsn", "--method", "nw", "-o", "@dir.vsn"}, d + "dir.vsn: cannot write: it is a directory" + left},
      {{"export", "@small.vsn", "-o", "@device"}, d + "device: cannot write: it is " + device + left},
      {{"render", "@small.vsn", "-o", "@null.vsn"},
       d + "null.vsn: cannot write: it is a link to /dev/null, a character device" + left},
  };
  // clang-format on
  hostile_test::FifoWatchdog watchdog({Path("fifo.vsn")}, std::chrono::seconds(5));
  for (const Case& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    const CliRun r = Cli(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vestrin-cli: " + c.err + "\n");
    EXPECT_FALSE(fs::exists(Path("out.vsn")) || fs::exists(Path("out.png")) || fs::exists(Path("out.csv")));
  }
  // Where the standard output goes (a pipe, a terminal or a file) the
  // descriptor's link is never replaced.
  const CliRun r = Cli({"export", "@small.vsn", "-o", "/dev/stdout"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("vestrin-cli: /dev/stdout: cannot write: it is a link to ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(left), std::string::npos) << r.err;
  EXPECT_FALSE(watchdog.expired()) << "a FIFO held the tool";
  EXPECT_TRUE(fs::is_fifo(Path("fifo.vsn")));
  EXPECT_TRUE(fs::is_directory(Path("dir.vsn")));
  EXPECT_TRUE(fs::is_character_file(Path("device")));
}

// With --json every fault, whichever command meets it, is also an error object
// on standard output, so that a script always has one to parse.
TEST_F(CliCommands, EveryFaultIsAnErrorObjectWithJson) {
  WriteTask("small.vsn", *Small());
  WriteBytes("task.csv", cli::ExportCsv(*Small()));
  const std::string d = dir_.string() + "/";
  const std::string no_folder = d + "none/out.vsn: cannot create: No such file or directory";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The cases keep a row each, as they were laid out by hand.
  // clang-format off
  const Case cases[] = {
      {{"solve", "@small.vsn", "--method", "nw", "-o", "@none/out.vsn"}, no_folder},
      {{"import", "@task.csv", "-o", "@none/out.vsn"}, no_folder},
      {{"export", "@small.vsn", "-o", "@none/out.vsn"}, no_folder},
      {{"import", "@missing.csv", "-o", "@out.vsn"}, d + "missing.csv: cannot open: No such file or directory"},
      {{"show", "@missing.vsn"}, d + "missing.vsn: cannot open: No such file or directory"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    std::vector<std::string> args = c.args;
    args.push_back("--json");
    const CliRun r = Cli(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vestrin-cli: " + c.message + "\n");
    EXPECT_EQ(r.out, "{\"error\":\"" + c.message + "\"}\n");
  }
}

TEST_F(CliCommands, ABadInputLeavesAnExistingOutputAlone) {
  WriteBytes("text.vsn", "not a task");
  WriteBytes("out.vsn", "precious");
  for (const char* command : {"solve", "export", "render"}) {
    std::vector<std::string> args{command, "@text.vsn", "-o", "@out.vsn"};
    if (std::string(command) == "solve") args.insert(args.end(), {"--method", "nw"});
    EXPECT_EQ(Cli(args).status, 1) << command;
  }
  EXPECT_EQ(ReadBytes("out.vsn"), "precious");
}

TEST_F(CliCommands, SolveWritesTheDistributionTheWindowProgramShows) {
  auto task = Small();
  task->table.SetDim(2, 2);
  task->table.Selected = {1, 50};
  WriteTask("small.vsn", *task);
  struct Case {
    const char* method;
    bool (*run)(CTabulka&, const std::int8_t (&)[kOptions]);
  };
  const Case cases[] = {{"nw", SeverDistribution},
                        {"best", NejlepsiDistribution},
                        {"centres", CentraDistribution},
                        {"vogel", VogelDistribution}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    const CliRun r = Cli({"solve", "@small.vsn", "--method", c.method, "-o", "@out.vsn", "--force"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::file_size(Path("out.vsn")), kTaskFileSize);
    auto out = ReadTask("out.vsn");
    auto expected = std::make_unique<cli::Task>(*task);
    c.run(expected->table, expected->options);
    expected->table.Solved = 1;
    const TaskBytes a = EncodeTask(out->table, out->options),
                    b = EncodeTask(expected->table, expected->options);
    EXPECT_TRUE(a == b);
  }
  // The corner method's report, word for word.
  const CliRun r = Cli({"solve", "@small.vsn", "--method", "nw"});
  EXPECT_EQ(r.out,
            "SZ roh:\n"
            "Amounts X:\n"
            "       O1  O2 |   a\n"
            "   D1  20   0 |  20\n"
            "   D2   5  25 |  30\n"
            "    b  25  25\n"
            "Uloha uplne vyresena.\n"
            "HKF: 165\n\n");
}

TEST_F(CliCommands, SolveBalancesWithTheGivenRateAndReportsRests) {
  auto task = Small();
  task->table.Tab[0][kMargin].X = 40;   // 20 more than the consumers take
  task->options[MezniZpusobilost] = 1;  // limits, all 0 but these
  task->table.Tab[0][0].M = 25;
  task->table.Tab[1][1].M = 25;
  WriteTask("task.vsn", *task);
  const CliRun r =
      Cli({"solve", "@task.vsn", "--method", "nw", "--fictitious-rate", "7", "-o", "@out.vsn", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["consumers"], 3);
  EXPECT_EQ(j["rates"], nlohmann::json::parse("[[4,1,7],[2,3,7]]"));
  EXPECT_EQ(j["capacities"], nlohmann::json::parse("[25,25,20]"));
  const auto& run = j["methods"][0];
  EXPECT_EQ(run["method"], "nw");
  EXPECT_EQ(run["complete"], false);
  // 25 at D1/O1, then the path detours along D1 (limit 0) and down O1; D2/O2
  // takes 25; D1 keeps 15 and D2 5 in their rests, and O3 gets nothing.
  EXPECT_EQ(run["amounts"], nlohmann::json::parse("[[25,0,0],[0,25,0]]"));
  EXPECT_EQ(run["rests"]["suppliers"], nlohmann::json::parse("[15,5]"));
  EXPECT_EQ(run["rests"]["consumers"], nlohmann::json::parse("[0,0,20]"));
  EXPECT_EQ(run["objective"], 4 * 25 + 3 * 25);
  auto out = ReadTask("out.vsn");
  EXPECT_EQ(out->table.DimX, 3);
  EXPECT_EQ(out->table.Tab[kMargin][2].X, 20);
  EXPECT_EQ(out->table.Tab[0][kMargin].Color, kRestColour);
  EXPECT_EQ(out->table.Solved, 1);
}

TEST_F(CliCommands, OptimumReportsEveryMethodsGap) {
  WriteTask("small.vsn", *Small());
  const CliRun r = Cli({"optimum", "@small.vsn"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Optimum: 85 (proven optimal)\n"
            "Amounts X:\n"
            "       O1  O2 |   a\n"
            "   D1   0  20 |  20\n"
            "   D2  25   5 |  30\n"
            "    b  25  25\n"
            "\n"
            "Method                      HKF   Gap\n"
            "SZ roh                      165     94.12 %\n"
            "Nejlepsi                     85      0.00 %\n"
            "Sdruzena centra              85      0.00 %\n"
            "Vogel                        85      0.00 %\n");
  const auto j = nlohmann::json::parse(Cli({"optimum", "@small.vsn", "--max", "--json"}).out);
  EXPECT_EQ(j["optimum"]["status"], "optimal");
  EXPECT_EQ(j["optimum"]["objective"], 165);
  EXPECT_EQ(j["methods"][0]["gap_percent"], 0.0);
}

TEST_F(CliCommands, OptimumOfATaskTheLimitsCannotCarry) {
  auto task = Small();
  task->options[MezniZpusobilost] = 1;
  task->table.Tab[0][0].M = 5;
  task->table.Tab[0][1].M = 3;
  task->table.Tab[1][0].M = 30;
  task->table.Tab[1][1].M = 30;
  WriteTask("task.vsn", *task);
  const CliRun r = Cli({"optimum", "@task.vsn"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "No distribution meets every margin within the route limits: at most 38 of 50 can be placed.");
  EXPECT_NE(r.out.find("SZ roh"), std::string::npos);
  EXPECT_NE(r.out.find("not completely solved"), std::string::npos);
}

TEST_F(CliCommands, ShowGivesThePanelsProperties) {
  auto task = Small();
  task->options[SekNaklChar] = 1;
  task->table.Tab[1][0].P = 9;
  SeverDistribution(task->table, task->options);
  task->table.Solved = 1;
  WriteTask("task.vsn", *task);
  const CliRun r = Cli({"show", "@task.vsn"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string head =
      Path("task.vsn") + ": 2 suppliers x 2 consumers; options: Minimalizovat, Sek. nakl. char.\n";
  EXPECT_EQ(r.out, head +
                       "Rates C:\n"
                       "       O1  O2 |   a\n"
                       "   D1   4   1 |  20\n"
                       "   D2   2   3 |  30\n"
                       "    b  25  25\n"
                       "Fixed costs P:\n"
                       "       O1  O2\n"
                       "   D1   0   0\n"
                       "   D2   9   0\n"
                       "Amounts X:\n"
                       "       O1  O2\n"
                       "   D1  20   0\n"
                       "   D2   5  25\n"
                       "Vyrovnana uloha: ano\n"
                       "Sek. vyrovnana uloha: ne\n"
                       "Degenerovana uloha: ne\n"
                       "HKF: 174\n");
  const auto j = nlohmann::json::parse(Cli({"show", "@task.vsn", "--json"}).out);
  EXPECT_EQ(j["properties"]["objective"], 174);
  EXPECT_EQ(j["properties"]["balanced"], true);
  EXPECT_EQ(j["solved"], true);
}

TEST_F(CliCommands, CsvRoundTripThroughFiles) {
  const std::string csv =
      "rates,O1,O2,O3,a\r\nD1,4,1,2,20\r\nD2,2,3,5,30\r\nb,25,15,10\r\n"
      "limits,O1,O2,O3\r\nD1,5,6,7\r\nD2,9,9,9\r\noptions,max,limits\r\n";
  WriteBytes("task.csv", csv);
  ASSERT_EQ(Cli({"import", "@task.csv", "-o", "@task.vsn"}).status, 0);
  auto task = ReadTask("task.vsn");
  EXPECT_EQ(task->table.Tab[1][2].C, 5);
  EXPECT_EQ(task->options[Maximalizovat], 1);
  ASSERT_EQ(Cli({"export", "@task.vsn", "-o", "@back.csv"}).status, 0);
  EXPECT_EQ(ReadBytes("back.csv"), csv);
}

// Leaves the pattern in memory that the next allocations and calls reuse, as
// earlier work in a long run would.
[[gnu::noinline]] void Soil(unsigned char pattern) {
  volatile unsigned char stack[1 << 18];
  for (auto& b : stack) b = pattern;
  void* heap = std::malloc(sizeof(cli::Task));
  std::memset(heap, pattern, sizeof(cli::Task));
  std::free(heap);
}

TEST_F(CliCommands, ImportRunTwiceGivesIdenticalBytes) {
  // A table built in memory that held anything starts with the same bytes.
  alignas(CTabulka) unsigned char place[2][sizeof(CTabulka)];
  TaskBytes built[2];
  for (int k = 0; k < 2; ++k) {
    std::memset(place[k], k == 0 ? 0xA5 : 0x5A, sizeof place[k]);
    CTabulka* t = new (place[k]) CTabulka;
    built[k] = EncodeTask(*t, Nastaveni);
    t->~CTabulka();
  }
  EXPECT_TRUE(built[0] == built[1]);

  WriteBytes("task.csv", "rates,O1,O2,a\nD1,4,1,20\nD2,2,3,30\nb,25,25\n");
  Soil(0xA5);
  ASSERT_EQ(Cli({"import", "@task.csv", "-o", "@one.vsn"}).status, 0);
  Soil(0x5A);
  ASSERT_EQ(Cli({"import", "@task.csv", "-o", "@two.vsn"}).status, 0);
  const std::string one = ReadBytes("one.vsn");
  ASSERT_EQ(one.size(), 41644u);
  EXPECT_TRUE(one == ReadBytes("two.vsn"));
  // The working rate of a cell outside the used area is 0, like the file of a
  // new task holds it.
  EXPECT_TRUE(std::string(one.begin() + 18 + (10 * 51 + 10) * 16 + 10,
                          one.begin() + 18 + (10 * 51 + 10) * 16 + 14) == std::string(4, '\0'));
}

TEST_F(CliCommands, RenderWritesTheScreenAsPng) {
  WriteTask("small.vsn", *Small());
  const CliRun r = Cli({"render", "@small.vsn", "-o", "@screen.png", "--method", "best"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Written: " + Path("screen.png") + "\n");
  const CliRun j = Cli({"render", "@small.vsn", "-o", "@screen.png", "--json"});
  ASSERT_EQ(j.status, 0) << j.err;
  EXPECT_EQ(nlohmann::json::parse(j.out),
            (nlohmann::json{{"file", Path("small.vsn")}, {"written", Path("screen.png")}}));
  const std::string png = ReadBytes("screen.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 640);
  EXPECT_EQ(be32(20), 480);

  // Without a method the picture is the program's own start with that file.
  auto solved = Small();
  solved->options[SekNaklChar] = 1;
  solved->table.Tab[0][1].P = 12;
  SeverDistribution(solved->table, solved->options);
  solved->table.Solved = 1;
  solved->table.Selected = {50, 1};
  WriteTask("solved.vsn", *solved);
  ASSERT_EQ(Cli({"render", "@solved.vsn", "-o", "@cli.png"}).status, 0);
  headless::Install();
  ResetScreenState();
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, ".");
  GraphOn = 1;
  DrawMain();
  DrawButtons();
  Otevrit(Path("solved.vsn").c_str());
  ASSERT_TRUE(headless::SavePng(Path("program.png")));
  closegraph();
  GraphOn = 0;
  EXPECT_TRUE(ReadBytes("cli.png") == ReadBytes("program.png"));
}

TEST_F(CliCommands, DamagedFilesNeverCrashAndAreAnsweredWithAStatus) {
  std::mt19937 rng(5);
  auto task = Small();
  task->options[MezniZpusobilost] = 1;
  task->table.Tab[0][0].M = 30;
  task->table.Tab[1][1].M = 30;
  const TaskBytes good = EncodeTask(task->table, task->options);
  const std::string csv = cli::ExportCsv(*task);
  // Offsets where a change matters: options, dimension, the used cells and
  // margins, the cursor, the scroll offsets and the solved flag.
  const std::size_t hot[] = {
      8,     10,    11,    14,    15,   16, 17, 18, 20, 24, 34, 818, 824, 18 + 16 * 50 + 6, 18 + 816 * 50 + 6,
      41634, 41636, 41638, 41640, 41642};
  for (int k = 0; k < 300; ++k) {
    std::string bytes(good.begin(), good.end());
    for (int n = 0; n < 3; ++n) bytes[hot[rng() % std::size(hot)]] = static_cast<char>(rng());
    if (k % 10 == 0) bytes.resize(rng() % bytes.size());
    WriteBytes("damaged.vsn", bytes);
    std::string text = csv;
    for (int n = 0; n < 2; ++n) text[rng() % text.size()] = "0123456789,;\n\"x-"[rng() % 16];
    WriteBytes("damaged.csv", text);
    // The cases keep a row each, as they were laid out by hand.
    // clang-format off
    const std::vector<std::vector<std::string>> runs = {
        {"show", "@damaged.vsn", "--json"},
        {"solve", "@damaged.vsn", "--fictitious-rate", "3"},
        {"optimum", "@damaged.vsn", "--fictitious-rate", "3", "--time-limit", "0.5"},
        {"import", "@damaged.csv", "-o", "@imported.vsn"},
    };
    // clang-format on
    for (const auto& args : runs) {
      const CliRun r = Cli(args);
      ASSERT_TRUE(r.status == 0 || r.status == 1 || r.status == 2) << args[0] << " gave " << r.status;
      EXPECT_EQ(r.status == 0, r.err.empty()) << args[0] << ": " << r.err;
    }
    EXPECT_EQ(ReadBytes("damaged.vsn"), bytes);
  }
}

TEST_F(CliCommands, HelpStatesTheLayoutAndVogelsRule) {
  const CliRun r = Cli({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, cli::HelpText());
  EXPECT_NE(r.out.find("difference between its two best rates"), std::string::npos);
  EXPECT_NE(r.out.find("ties to the first line"), std::string::npos);
  EXPECT_NE(r.out.find("rates,O1,O2,O3,a"), std::string::npos);
  // Each form of an option is introduced once in the list of options.
  const std::size_t options = r.out.find("\nOptions:\n");
  std::istringstream lines(r.out.substr(options, r.out.find("\nMethods:\n") - options));
  std::map<std::string, int> introduced;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  -", 0) == 0) ++introduced[line.substr(2, line.find("  ", 2) - 2)];
  }
  for (const auto& [option, times] : introduced) EXPECT_EQ(times, 1) << option;
  // The paragraph on several files names every command that takes them.
  const std::size_t several = r.out.find("Several files:");
  std::string paragraph = r.out.substr(several, r.out.find("\n\n", several) - several);
  std::replace(paragraph.begin(), paragraph.end(), '\n', ' ');
  for (const cli::Command& c : cli::kCommands) {
    EXPECT_EQ(paragraph.find(std::string(" ") + c.name) != std::string::npos, c.many_files) << c.name;
  }
}

// --version answers alone, like --help: the rest of the line is neither read
// nor run, but a line that cannot be parsed is still refused.
TEST_F(CliCommands, VersionIsTheProjectsAndReadsNothing) {
  const std::string version = std::string("vestrin-cli ") + VESTRIN_VERSION + "\n";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out, err;
    // The cases keep a row each, as they were laid out by hand.
    // clang-format off
  } const cases[] = {
      {{"--version"}, 0, version, ""},
      {{"solve", "@missing.vsn", "--method", "nw", "--version"}, 0, version, ""},
      {{"--version", "--colour"}, 2, "", "vestrin-cli: unknown option \"--colour\" (see vestrin-cli --help)\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const CliRun r = Cli(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

// Several task files in one call: each file is answered as a call of its own
// would answer it, the text after a line naming the file, the JSON values
// together in one array.
TEST_F(CliCommands, SeveralFilesAreEachAnsweredAsAlone) {
  WriteTask("small.vsn", *Small());
  std::mt19937 rng(5);
  WriteTask("other.vsn", *cli_test::RandomTask(rng, 6));
  const std::vector<std::vector<std::string>> commands = {
      {"show"},  {"solve", "--method", "best"},    {"solve"}, {"optimum"}, {"optimum", "--max", "--limits"},
      {"steps"}, {"steps", "--method", "centres"}, {"check"}, {"ranges"}};
  for (const auto& command : commands) {
    for (const bool json : {false, true}) {
      SCOPED_TRACE(command[0] + (json ? " --json" : ""));
      auto args = [&](std::vector<std::string> files) {
        std::vector<std::string> a = {command[0]};
        a.insert(a.end(), files.begin(), files.end());
        a.insert(a.end(), command.begin() + 1, command.end());
        if (json) a.push_back("--json");
        return a;
      };
      const CliRun both = Cli(args({"@small.vsn", "@other.vsn"}));
      const CliRun small = Cli(args({"@small.vsn"}));
      const CliRun other = Cli(args({"@other.vsn"}));
      ASSERT_EQ(small.status, 0);
      ASSERT_EQ(other.status, 0);
      EXPECT_EQ(both.status, 0);
      EXPECT_EQ(both.err, "");
      if (json) {
        EXPECT_EQ(nlohmann::json::parse(both.out), nlohmann::json::array({nlohmann::json::parse(small.out),
                                                                          nlohmann::json::parse(other.out)}));
      } else {
        // steps and check name their one file first; under the "==>" line
        // of several files they do not name it again.
        auto section = [&](const std::string& file, std::string out) {
          const std::string named = Path(file) + ":\n";
          if ((command[0] == "steps" || command[0] == "check") && out.starts_with(named))
            out.erase(0, named.size());
          return out;
        };
        EXPECT_EQ(both.out, "==> " + Path("small.vsn") + " <==\n" + section("small.vsn", small.out) +
                                "\n==> " + Path("other.vsn") + " <==\n" + section("other.vsn", other.out));
      }
    }
  }
}

// A bad file among good ones is answered with its fault, the others as ever;
// the status is the worst of the files' (bad usage 2 above bad input 1).
TEST_F(CliCommands, SeveralFilesGiveTheWorstStatusAndEachItsFault) {
  WriteTask("small.vsn", *Small());
  auto unbalanced = Small();
  unbalanced->table.Tab[0][kMargin].X = 40;
  WriteTask("unbalanced.vsn", *unbalanced);
  const std::string missing = Path("missing.vsn") + ": cannot open: No such file or directory";
  const std::string needs_rate =
      Path("unbalanced.vsn") +
      ": the task is not balanced (availabilities 70, capacities 50): a fictitious "
      "consumer takes 20; give its rate with --fictitious-rate N";
  const std::string small_text = Cli({"optimum", "@small.vsn"}).out;
  const nlohmann::json small_json = nlohmann::json::parse(Cli({"optimum", "@small.vsn", "--json"}).out);
  struct Case {
    std::vector<std::string> files;
    int status;
    std::vector<std::string> faults;  // in the order of the files
    // The cases keep a row each, as they were laid out by hand.
    // clang-format off
  } const cases[] = {
      {{"small.vsn", "missing.vsn", "small.vsn"}, 1, {missing}},
      {{"missing.vsn", "unbalanced.vsn", "small.vsn"}, 2, {missing, needs_rate}},
      {{"unbalanced.vsn", "small.vsn", "missing.vsn"}, 2, {needs_rate, missing}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files[0] + " " + c.files[1] + " " + c.files[2]);
    std::vector<std::string> args = {"optimum"};
    for (const auto& f : c.files) args.push_back("@" + f);
    std::string err, out;
    nlohmann::json array = nlohmann::json::array();
    std::size_t fault = 0;
    for (std::size_t k = 0; k < c.files.size(); ++k) {
      out += (k > 0 ? "\n==> " : "==> ") + Path(c.files[k]) + " <==\n";
      if (c.files[k] == "small.vsn") {
        out += small_text;
        array.push_back(small_json);
      } else {
        err += "vestrin-cli: " + c.faults[fault] + "\n";
        // A refused file's section says why on standard output too.
        out += "  refused: " + c.faults[fault] + "\n";
        array.push_back({{"error", c.faults[fault]}, {"file", Path(c.files[k])}});
        ++fault;
      }
    }
    const CliRun text = Cli(args);
    EXPECT_EQ(text.status, c.status);
    EXPECT_EQ(text.out, out);
    EXPECT_EQ(text.err, err);
    args.push_back("--json");
    const CliRun json = Cli(args);
    EXPECT_EQ(json.status, c.status);
    EXPECT_EQ(nlohmann::json::parse(json.out), array);
    EXPECT_EQ(json.err, err);
  }
}

}  // namespace
