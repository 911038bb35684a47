// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The faults that hostile runs of vestrin-cli found, each reproduced as it
// was found: under a memory limit (ulimit -v in the shell of the run), with a
// stand-in GLPK or libpng first on LD_LIBRARY_PATH, in a folder deeper than
// PATH_MAX, with names that hold escape sequences or begin with "-". A row
// is a shell command ("$CLI" the tool, "@/" the row's folder), the exit
// status and the exact standard error it must give, and a check of what it
// left. VESTRIN_CLI_UNDER_TEST runs the table against another build.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "files/files.h"
#include "tests/process_support.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::string Bytes(const cli::Task& task) {
  const TaskBytes b = EncodeTask(task.table, task.options);
  return {b.begin(), b.end()};
}

// 2 x 2: a = (20, 30), b = (25, 25), rates 4 1 / 2 3.
std::unique_ptr<cli::Task> Small() {
  auto task = std::make_unique<cli::Task>();
  CTabulka& t = task->table;
  t.SetDim(2, 2);
  const int rates[2][2] = {{4, 1}, {2, 3}};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) t.Tab[i][j].C = static_cast<std::uint16_t>(rates[i][j]);
  t.Tab[0][kMargin].X = 20;
  t.Tab[1][kMargin].X = 30;
  t.Tab[kMargin][0].X = 25;
  t.Tab[kMargin][1].X = 25;
  return task;
}

// The task the check once graded: a = (-5, 20), b = (15).
std::string NegativeMargin() {
  auto task = std::make_unique<cli::Task>();
  CTabulka& t = task->table;
  t.SetDim(1, 2);
  t.Tab[0][0].C = 1;
  t.Tab[1][0].C = 2;
  t.Tab[0][kMargin].X = -5;
  t.Tab[1][kMargin].X = 20;
  t.Tab[kMargin][0].X = 15;
  return Bytes(*task);
}

std::string FixedCharges() {
  auto task = Small();
  task->options[SekNaklChar] = 1;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) task->table.Tab[i][j].P = static_cast<std::uint16_t>(5 + 2 * i + j);
  return Bytes(*task);
}

// 30 x 30 with route limits that leave little room (a random distribution,
// the margins its sums, each limit its amount plus 0 to 2): a course of some
// 1,400 tables (a page of 50 MB while the page held every table).
// A size x size task with tight route limits: a long course of the steps.
std::string Limited(int size) {
  std::mt19937 rng(3);
  auto task = std::make_unique<cli::Task>();
  CTabulka& t = task->table;
  t.SetDim(size, size);
  task->options[MezniZpusobilost] = 1;
  std::vector<std::vector<int>> x(static_cast<std::size_t>(size),
                                  std::vector<int>(static_cast<std::size_t>(size)));
  for (auto& row : x)
    for (int& v : row) v = rng() % 10 < 3 ? static_cast<int>(rng() % 10) : 0;
  for (int k = 0; k < size; ++k) {
    ++x[k][rng() % size];
    ++x[rng() % size][k];
  }
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) {
      t.Tab[i][j].C = static_cast<std::uint16_t>(rng() % 1000);
      t.Tab[i][j].M = static_cast<std::uint16_t>(x[i][j] + static_cast<int>(rng() % 3));
      t.Tab[i][kMargin].X += x[i][j];
      t.Tab[kMargin][j].X += x[i][j];
    }
  }
  return Bytes(*task);
}
std::string Limited30() { return Limited(30); }

std::string Cli() {
  const char* other = std::getenv("VESTRIN_CLI_UNDER_TEST");
  return other != nullptr ? other : VESTRIN_CLI_BINARY;
}

using process_test::ReadFile;
using process_test::Replace;
using process_test::ShellQuoted;

struct Ran {
  int status;
  std::string out, err;
};

// The command in sh, the folder its "@/", the tool its $CLI.
Ran Shell(const fs::path& dir, const std::string& command) {
  const std::string folder = dir.string() + "/";
  const std::string line = "CLI=" + ShellQuoted(Cli()) + " STANDIN=" + ShellQuoted(VESTRIN_STANDIN_FOLDER) +
                           " timeout -k 2 120 sh -c " + ShellQuoted(Replace(command, "@/", folder)) + " >" +
                           ShellQuoted((dir / "stdout").string()) + " 2>" +
                           ShellQuoted((dir / "stderr").string()) + " </dev/null";
  const int wait = std::system(line.c_str());
  Ran r{WIFEXITED(wait) ? WEXITSTATUS(wait) : -1, ReadFile(dir / "stdout"), ReadFile(dir / "stderr")};
  fs::remove(dir / "stdout");
  fs::remove(dir / "stderr");
  return r;
}

// The files of the folder that a writer left behind: its temporary files.
std::vector<std::string> Litter(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind(".vestrin-", 0) == 0)
      names.push_back(e.path().filename().string());
  return names;
}

struct Fault {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // name in the folder, bytes
  std::string command;
  int status;
  std::string err;  // exact, "@/" for the folder
  std::function<void(const fs::path& dir, const Ran& r)> check = nullptr;
  bool memory_limit = false;  // ulimit -v cannot be used under AddressSanitizer
};
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

const std::string kOldPage = "<html>the page of an earlier run</html>\n";

// The tail of the run's text: its last line, the exit status kept.
std::string LastLine(const std::string& command) {
  return command + " >@/out.txt; s=$?; tail -n 1 @/out.txt; rm @/out.txt; exit $s";
}

// A folder deeper than PATH_MAX, made and entered step by step (no name of
// it fits in a path), holding target.csv and link.csv, a link to it.
const std::string kDeepFolder =
    "cd @/ && d=$(printf 'd%.0s' $(seq 200)) && for k in $(seq 22); do mkdir $d && cd -P $d || exit 9; done && "
    "printf x >target.csv && ln -s target.csv link.csv && ";

const Fault kFaults[] = {
    // A page built in memory was cut at the memory limit and reported written.
    {"PageUnderAMemoryLimitIsWhole",
     {{"t30.vsn", Limited30()}},
     LastLine("ulimit -v 60000 && \"$CLI\" steps @/t30.vsn --html @/page.html"),
     0,
     "",
     [](const fs::path& dir, const Ran& r) {
       const std::string tail = "; Written: " + (dir / "page.html").string() + "\n";
       EXPECT_EQ(r.out.rfind((dir / "t30.vsn").string() + ": optimal, HKF ", 0), 0u) << r.out;
       EXPECT_TRUE(r.out.ends_with(tail)) << r.out;
       const std::string page = ReadFile(dir / "page.html");
       ASSERT_GT(page.size(), 8u);
       EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
       const Ran again = Shell(dir, "\"$CLI\" steps @/t30.vsn --html @/unlimited.html --json >/dev/null");
       ASSERT_EQ(again.status, 0) << again.err;
       EXPECT_EQ(ReadFile(dir / "unlimited.html"), page);
       EXPECT_TRUE(Litter(dir).empty());
     },
     true},
    // Out of memory was an abort (134) with nothing on standard output. The
    // limit is what the tool needs to start here and show the task, and a
    // little more: far less than the page of 50 x 50 needs.
    {"OutOfMemoryIsAFaultThatKeepsTheOldPage",
     {{"t50.vsn", Limited(50)}, {"page.html", kOldPage}},
     "b=5000; until (ulimit -v $b && \"$CLI\" show @/t50.vsn || exit 1) >/dev/null 2>&1; do b=$((b + 100)); "
     "[ $b -lt 60000 ] || exit 9; done; ulimit -v $((b + 200)) && \"$CLI\" steps @/t50.vsn --html @/page.html",
     1,
     "vestrin-cli: @/t50.vsn: out of memory: the task needs more than this system gives the run\n",
     [](const fs::path& dir, const Ran& r) {
       EXPECT_EQ(r.out, "");
       EXPECT_EQ(ReadFile(dir / "page.html"), kOldPage);
       EXPECT_TRUE(Litter(dir).empty());
     },
     true},
    {"BatchJsonUnderAMemoryLimitStreamsFileByFile",
     {{"t30.vsn", Limited30()}},
     "ulimit -v 40000 && \"$CLI\" steps @/t30.vsn @/t30.vsn --json",
     0,
     "",
     [](const fs::path&, const Ran& r) {
       const auto j = nlohmann::json::parse(r.out);
       ASSERT_EQ(j.size(), 2u);
       EXPECT_EQ(j[0], j[1]);
       EXPECT_EQ(j[0].at("status"), "optimal");
     },
     true},
    // The check graded a task with a negative availability that the other commands refuse.
    {"CheckRefusesANegativeMarginAsStepsDoes",
     {{"neg.vsn", NegativeMargin()}},
     "\"$CLI\" check @/neg.vsn",
     1,
     "vestrin-cli: @/neg.vsn: Spatne zadani: Nulova dispozice dodavatele c.1\n"},
    {"StepsRefusesANegativeMargin",
     {{"neg.vsn", NegativeMargin()}},
     "\"$CLI\" steps @/neg.vsn",
     1,
     "vestrin-cli: @/neg.vsn: Spatne zadani: Nulova dispozice dodavatele c.1\n"},
    {"OptimumRefusesANegativeMargin",
     {{"neg.vsn", NegativeMargin()}},
     "\"$CLI\" optimum @/neg.vsn",
     1,
     "vestrin-cli: @/neg.vsn: Spatne zadani: Nulova dispozice dodavatele c.1\n"},
    {"SolveRefusesANegativeMargin",
     {{"neg.vsn", NegativeMargin()}},
     "\"$CLI\" solve @/neg.vsn",
     1,
     "vestrin-cli: @/neg.vsn: Spatne zadani: Nulova dispozice dodavatele c.1\n"},
    // A GLPK that claims an optimum was believed.
    {"GlpkClaimingZeroAmountsIsNotBelieved",
     {{"fixed.vsn", FixedCharges()}},
     "VESTRIN_STANDIN_GLPK=zeros LD_LIBRARY_PATH=\"$STANDIN/glpk\" \"$CLI\" optimum @/fixed.vsn",
     1,
     "vestrin-cli: @/fixed.vsn: GLPK's result was refused: its amounts in the row D1 add up to 0, the availability "
     "is 20\n",
     [](const fs::path&, const Ran& r) { EXPECT_EQ(r.out, ""); }},
    {"GlpkClaimingHalvesIsNotBelieved",
     {{"fixed.vsn", FixedCharges()}},
     "VESTRIN_STANDIN_GLPK=halves LD_LIBRARY_PATH=\"$STANDIN/glpk\" \"$CLI\" optimum @/fixed.vsn --json",
     1,
     "vestrin-cli: @/fixed.vsn: GLPK's result was refused: its amount 0.5 in the cell D1 O1 is not a whole number\n",
     [](const fs::path&, const Ran& r) { EXPECT_EQ(nlohmann::json::parse(r.out).count("optimum"), 0u); }},
    {"GlpkRefusedInCzech",
     {{"fixed.vsn", FixedCharges()}},
     "VESTRIN_STANDIN_GLPK=halves LD_LIBRARY_PATH=\"$STANDIN/glpk\" \"$CLI\" optimum @/fixed.vsn --lang cs",
     1,
     "vestrin-cli: @/fixed.vsn: výsledek GLPK byl odmítnut: jeho množství 0,5 v poli D1 O1 není celé číslo\n",
     [](const fs::path&, const Ran& r) { EXPECT_EQ(r.out, ""); }},
    // Without a usable GLPK the rate optimum was printed as the optimum, worse than a method's.
    {"WithoutGlpkThereIsNoFixedChargeOptimum",
     {{"fixed.vsn", FixedCharges()}},
     "LD_LIBRARY_PATH=\"$STANDIN/glpk-incomplete\" \"$CLI\" optimum @/fixed.vsn",
     1,
     "vestrin-cli: @/fixed.vsn: with \"Sek. nakl. char.\" the optimum needs GLPK, which cannot be used: "
     "libglpk.so.40: no glp_intopt\n",
     [](const fs::path&, const Ran& r) { EXPECT_EQ(r.out, ""); }},
    {"ALibpngWithoutItsFunctionsIsNamed",
     {{"small.vsn", Bytes(*Small())}},
     "LD_LIBRARY_PATH=\"$STANDIN/png\" \"$CLI\" render @/small.vsn -o @/screen.png",
     1,
     "vestrin-cli: cannot encode the picture without libpng: libpng16.so.16: no png_create_write_struct\n",
     [](const fs::path& dir, const Ran&) { EXPECT_FALSE(fs::exists(dir / "screen.png")); }},
    // The course had no bound but its own end; the time limit was not asked.
    {"StepsHonourTheTimeLimit",
     {{"t50.vsn", Limited(50)}},
     "\"$CLI\" steps @/t50.vsn --time-limit 0.0001",
     2,
     "vestrin-cli: @/t50.vsn: the course was stopped after 64 tables, at the time limit of 0.0001 s; give more "
     "with --time-limit SECONDS\n",
     [](const fs::path&, const Ran& r) { EXPECT_EQ(r.out, ""); }},
    // A name's escape sequence reached the terminal raw after the escaped header.
    {"EscapeSequenceInANameIsEscapedEverywhere",
     {{"a\x1b[31m.vsn", Bytes(*Small())}},
     "for c in show check steps; do \"$CLI\" $c @/a\x1b[31m.vsn @/a\x1b[31m.vsn || exit 1; done; "
     "\"$CLI\" solve @/a\x1b[31m.vsn --method nw -o @/b\x1b[31m.vsn",
     0,
     "",
     [](const fs::path& dir, const Ran& r) {
       EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
       EXPECT_NE(r.out.find("\n" + dir.string() + "/a\\x1b[31m.vsn:"), std::string::npos);
       EXPECT_NE(r.out.find("Written: " + dir.string() + "/b\\x1b[31m.vsn\n"), std::string::npos);
     }},
    {"ByteOfAnotherCharsetInTheTitleOfThePage",
     {{"p\xff.vsn", Bytes(*Small())}},
     "\"$CLI\" steps @/p\xff.vsn --html @/page.html >/dev/null",
     0,
     "",
     [](const fs::path& dir, const Ran&) {
       const std::string page = ReadFile(dir / "page.html");
       EXPECT_EQ(page.find('\xff'), std::string::npos);
       EXPECT_NE(page.find("<title>" + dir.string() + "/p\\xff.vsn</title>"), std::string::npos);
       EXPECT_NE(page.find("<h1>" + dir.string() + "/p\\xff.vsn</h1>"), std::string::npos);
     }},
    // "--" was an unknown option, and a name beginning with "-" could not be given.
    {"DoubleDashEndsTheOptions",
     {{"-x.vsn", Bytes(*Small())}},
     "cd @/ && \"$CLI\" show -- -x.vsn",
     0,
     "",
     [](const fs::path&, const Ran& r) { EXPECT_EQ(r.out.substr(0, 21), "-x.vsn: 2 suppliers x"); }},
    // "-o -" wrote a file named "-".
    {"DashAsOutputIsStandardOutputForText",
     {{"small.vsn", Bytes(*Small())}},
     "cd @/ && \"$CLI\" export small.vsn -o -",
     0,
     "",
     [](const fs::path& dir, const Ran& r) {
       EXPECT_EQ(r.out.substr(0, 15), "rates,O1,O2,a\r\n");
       EXPECT_FALSE(fs::exists(dir / "-"));
     }},
    {"DashAsOutputIsRefusedForATaskFile",
     {{"small.vsn", Bytes(*Small())}},
     "cd @/ && \"$CLI\" solve small.vsn --method nw -o -",
     2,
     "vestrin-cli: -o -: solve writes a task file, not text for standard output; name a file (./- for one named "
     "\"-\") (see vestrin-cli --help)\n",
     [](const fs::path& dir, const Ran&) { EXPECT_FALSE(fs::exists(dir / "-")); }},
    // The link's message said "a link to a regular file, not a regular file".
    {"LinkInAFolderBeyondThePathLimit",
     {{"small.vsn", Bytes(*Small())}},
     kDeepFolder +
         "\"$CLI\" export @/small.vsn -o link.csv; s=$?; [ \"$(cat target.csv)\" = x ] || s=99; exit $s",
     1,
     "vestrin-cli: link.csv: cannot write: it is a link to a regular file whose full path is longer than 4096 "
     "bytes, so the file cannot be replaced safely; it was left as it is\n"},
    // "steps x.vsn --html x.vsn" replaced the task with the page.
    {"PageOverItsOwnTaskFileIsRefused",
     {{"x.vsn", Bytes(*Small())}},
     "\"$CLI\" steps @/x.vsn --html @/x.vsn",
     1,
     "vestrin-cli: @/x.vsn: it is the file being read, @/x.vsn; it was left as it is (--force replaces it)\n",
     [](const fs::path& dir, const Ran& r) {
       EXPECT_EQ(r.out, "");
       EXPECT_EQ(ReadFile(dir / "x.vsn"), Bytes(*Small()));
     }},
    {"OutputOverAnotherTaskFileIsRefused",
     {{"a.vsn", Bytes(*Small())}, {"b.vsn", NegativeMargin()}},
     "\"$CLI\" solve @/a.vsn --method nw -o @/b.vsn",
     1,
     "vestrin-cli: @/b.vsn: it is a task file; it was left as it is (--force replaces it)\n",
     [](const fs::path& dir, const Ran&) { EXPECT_EQ(ReadFile(dir / "b.vsn"), NegativeMargin()); }},
    {"ForceReplacesATaskFile",
     {{"a.vsn", Bytes(*Small())}, {"b.vsn", NegativeMargin()}},
     "\"$CLI\" solve @/a.vsn --method nw -o @/b.vsn --force >/dev/null",
     0,
     "",
     [](const fs::path& dir, const Ran&) { EXPECT_EQ(ReadFile(dir / "b.vsn").size(), kTaskFileSize); }},
    // One object a file a line, the very objects of --json.
    {"JsonLinesAreTheObjectsOfTheArray",
     {{"a.vsn", Bytes(*Small())}, {"neg.vsn", NegativeMargin()}},
     "\"$CLI\" optimum @/a.vsn @/neg.vsn @/a.vsn --jsonl",
     1,
     "vestrin-cli: @/neg.vsn: Spatne zadani: Nulova dispozice dodavatele c.1\n",
     [](const fs::path& dir, const Ran& r) {
       const Ran array = Shell(dir, "\"$CLI\" optimum @/a.vsn @/neg.vsn @/a.vsn --json 2>/dev/null");
       const auto all = nlohmann::json::parse(array.out);
       std::istringstream lines(r.out);
       std::size_t k = 0;
       for (std::string line; std::getline(lines, line); ++k) {
         ASSERT_LT(k, all.size());
         EXPECT_EQ(nlohmann::json::parse(line), all[k]);
       }
       EXPECT_EQ(k, 3u);
     }},
};

class Reliability : public ::testing::TestWithParam<Fault> {};

TEST_P(Reliability, TheFaultIsGone) {
  const Fault& f = GetParam();
  if (f.memory_limit && kSanitized) GTEST_SKIP() << "AddressSanitizer reserves more than any memory limit";
  const fs::path dir = fs::path(VESTRIN_TEST_ARTIFACTS) / "reliability" / f.name;
  // A deep folder is beyond std::filesystem's paths.
  ASSERT_EQ(std::system(("rm -rf " + ShellQuoted(dir.string())).c_str()), 0) << dir;
  fs::create_directories(dir);
  for (const auto& [name, bytes] : f.files) std::ofstream(dir / name, std::ios::binary) << bytes;
  const Ran r = Shell(dir, f.command);
  EXPECT_EQ(r.status, f.status) << r.err;
  EXPECT_EQ(r.err, Replace(f.err, "@/", dir.string() + "/"));
  if (f.check) f.check(dir, r);
}

INSTANTIATE_TEST_SUITE_P(Faults, Reliability, ::testing::ValuesIn(kFaults),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
