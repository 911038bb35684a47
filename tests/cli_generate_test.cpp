// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// vestrin-cli generate through RunCli: the manifest against what steps and
// optimum say of each written file, the same bytes for the same seed, a task
// regenerated alone from its seed, the end of a hopeless search and the usage
// errors. The promises themselves are checked task by task in
// optimality_generate_test.cpp.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>

#include "cli/cli.h"
#include "files/files.h"
#include "i18n/i18n.h"
#include "tests/cli_support.h"

namespace {

class CliGenerate : public cli_test::TaskFolder {
 protected:
  CliGenerate() : TaskFolder("cli-generate") {}
};

struct Promises {
  const char* name;
  std::vector<std::string> args;
  const char* method;  // the steps' --method of the start
};

const Promises kPromises[] = {
    {"vogel",
     {"--size", "4x5", "--start", "vogel", "--iterations", "2-3", "--degenerate", "during", "--unique"},
     "vogel"},
    {"corner_limits", {"--size", "3-4x3-5", "--limits", "--iterations", "1-4"}, "nw"},
    {"best_unbalanced_max",
     {"--start", "best", "--unbalanced", "consumer", "--maximise", "--round", "5"},
     "best"},
    {"centres_supplier",
     {"--start", "centres", "--unbalanced", "supplier", "--degenerate", "any"},
     "centres"},
    {"assignment", {"--assignment", "4", "--unique", "--rates", "1-40"}, nullptr},
    {"assignment_rounds", {"--assignment", "6", "--rounds", "3-4", "--maximise"}, nullptr},
};

TEST_F(CliGenerate, TheManifestSaysWhatStepsAndOptimumSayOfEachFile) {
  for (const Promises& p : kPromises) {
    SCOPED_TRACE(p.name);
    const std::string dir = Path(p.name);
    std::vector<std::string> args{"generate", "--count", "4", "--seed", "2026", "-o", dir};
    args.insert(args.end(), p.args.begin(), p.args.end());
    std::string out, err;
    ASSERT_EQ(Run(args, out, err), cli::kExitOk) << err;
    const nlohmann::json manifest = nlohmann::json::parse(Bytes(dir + "/manifest.json"));
    ASSERT_EQ(manifest.size(), 1u);
    ASSERT_EQ(manifest["tasks"].size(), 4u);
    int k = 0;
    for (const nlohmann::json& t : manifest["tasks"]) {
      ++k;
      const std::string name = "0" + std::to_string(k);
      const std::string file = dir + "/" + name + ".vsn";
      SCOPED_TRACE(file);
      EXPECT_EQ(t["file"], name + ".vsn");
      EXPECT_EQ(t["link"], "index.html?task=" + name + ".vsn&panel=procvicovani");
      EXPECT_EQ(Bytes(file).size(), kTaskFileSize);
      const nlohmann::json show = Json({"show", file, "--json"});
      EXPECT_EQ(t["size"], std::to_string(show["suppliers"].get<int>()) + "x" +
                               std::to_string(show["consumers"].get<int>()));
      const nlohmann::json optimum = Json({"optimum", file, "--fictitious-rate", "0", "--json"});
      EXPECT_EQ(t["optimum"], optimum["optimum"]["objective"]);
      // The CSV is the same task.
      ASSERT_EQ(Run({"import", dir + "/" + name + ".csv", "-o", Path("again.vsn"), "--force"}, out, err),
                cli::kExitOk)
          << err;
      nlohmann::json imported = Json({"show", Path("again.vsn"), "--json"});
      imported["file"] = file;
      EXPECT_EQ(imported, show);
      if (p.method == nullptr) {
        EXPECT_EQ(t.size(), 6u);
        const nlohmann::json assign = Json({"assign", file, "--json"});
        EXPECT_EQ(t["optimum"], assign["objective"]);
        const auto rounds = std::find(p.args.begin(), p.args.end(), "--rounds");
        if (rounds != p.args.end()) {
          EXPECT_GE(assign["iterations"].size(), 3u);
          EXPECT_LE(assign["iterations"].size(), 4u);
        } else {
          EXPECT_EQ(t["unique"], true);
        }
        for (const auto& margin : show["availabilities"]) {
          EXPECT_EQ(margin, 1);
        }
        for (const auto& margin : show["capacities"]) {
          EXPECT_EQ(margin, 1);
        }
        continue;
      }
      const nlohmann::json steps =
          Json({"steps", file, "--method", p.method, "--fictitious-rate", "0", "--json"});
      int entered = 0;
      for (const auto& it : steps["iterations"]) entered += it["entering"].is_null() ? 0 : 1;
      EXPECT_EQ(t["improvements"], entered);
      EXPECT_EQ(t["start_hkf"], steps["iterations"][0]["objective"]);
      EXPECT_EQ(t["optimum"], steps["objective"]);
      EXPECT_EQ(t["unique"], !steps["alternative_optima"].get<bool>());
      const auto start = std::find(p.args.begin(), p.args.end(), "--start");
      EXPECT_EQ(t["start"], start == p.args.end() ? std::string("corner") : start[1]);
      EXPECT_TRUE(t["degenerate"].is_array());
      EXPECT_EQ(t.size(), 11u);
    }
  }
}

// An option's place on the line does not matter, and --method takes the
// keys every other command takes: the same exercises as --start's.
TEST_F(CliGenerate, OptionsBeforeTheCommandAndTheMethodKeysCount) {
  std::string out, err;
  ASSERT_EQ(
      Run({"--method", "vogel", "--seed", "5", "generate", "--size", "3x3", "-o", Path("first")}, out, err),
      cli::kExitOk)
      << err;
  ASSERT_EQ(
      Run({"generate", "--size", "3x3", "--start", "vogel", "--seed", "5", "-o", Path("after")}, out, err),
      cli::kExitOk)
      << err;
  EXPECT_EQ(Bytes(Path("first") + "/manifest.json"), Bytes(Path("after") + "/manifest.json"));
  EXPECT_EQ(Bytes(Path("first") + "/01.vsn"), Bytes(Path("after") + "/01.vsn"));
  EXPECT_NE(Bytes(Path("first") + "/manifest.json").find("\"start\": \"vogel\""), std::string::npos);
}

TEST_F(CliGenerate, TheSameSeedWritesTheSameBytesAndATasksSeedWritesItAlone) {
  const std::vector<std::string> promise{"--size",  "3-4x4-5", "--iterations", "1-3", "--limits",
                                         "--round", "10"};
  auto generate = [&](const std::string& dir, const std::string& count, const std::string& seed) {
    std::vector<std::string> args{"generate", "--count", count, "--seed", seed, "-o", Path(dir)};
    args.insert(args.end(), promise.begin(), promise.end());
    std::string out, err;
    EXPECT_EQ(Run(args, out, err), cli::kExitOk) << err;
  };
  generate("a", "5", "31337");
  {
    std::vector<std::string> args{"generate", "--count", "5",  "--seed",
                                  "31337",    "--json",  "-o", Path("json")};
    args.insert(args.end(), promise.begin(), promise.end());
    std::string out, err;
    EXPECT_EQ(Run(args, out, err), cli::kExitOk) << err;
    EXPECT_EQ(out, Bytes(Path("json/manifest.json")));
  }
  generate("b/deeper", "5", "31337");  // created, and no folder name in any file
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(Path("a"))) names.push_back(e.path().filename());
  EXPECT_EQ(names.size(), 14u);  // five tasks' two files, the sheet, the key, the manifest, the set's list
  for (const std::string& n : names) EXPECT_EQ(Bytes(Path("a/" + n)), Bytes(Path("b/deeper/" + n))) << n;
  const nlohmann::json manifest = nlohmann::json::parse(Bytes(Path("a/manifest.json")));
  const std::string seed = std::to_string(manifest["tasks"][3]["seed"].get<std::uint64_t>());
  generate("alone", "1", seed);
  EXPECT_EQ(Bytes(Path("alone/01.vsn")), Bytes(Path("a/04.vsn")));
  EXPECT_EQ(Bytes(Path("alone/01.csv")), Bytes(Path("a/04.csv")));
  const nlohmann::json alone = nlohmann::json::parse(Bytes(Path("alone/manifest.json")));
  nlohmann::json fourth = manifest["tasks"][3];
  fourth["file"] = "01.vsn";
  fourth["link"] = "index.html?task=01.vsn&panel=procvicovani";
  EXPECT_EQ(alone["tasks"][0], fourth);
}

TEST_F(CliGenerate, AHopelessSearchStopsAtItsTimeLimitAndNamesTheHardestPromise) {
  std::string out, err;
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(Run({"generate", "--size", "3x3", "--iterations", "40-40", "--unique", "--count", "2",
                 "--time-limit", "0.5", "-o", Path("none")},
                out, err),
            cli::kExitBadInput);
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
  const std::regex message(
      "vestrin-cli: found 0 of 2 tasks within the time limit of 0.5 s \\(.*/none was left as it was\\); the hardest "
      "promise is --iterations 40-40: ([0-9]+) of ([0-9]+) candidates broke it\n");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(err, m, message)) << err;
  EXPECT_EQ(m[1], m[2]);
  // Nothing found, nothing written: no folder of an empty set.
  EXPECT_FALSE(std::filesystem::exists(Path("none")));
  // With --json one object: the manifest and the message.
  EXPECT_EQ(Run({"generate", "--size", "3x3", "--iterations", "40-40", "--time-limit", "0.2", "--json", "-o",
                 Path("none-json")},
                out, err),
            cli::kExitBadInput);
  const nlohmann::json failed = nlohmann::json::parse(out);
  EXPECT_EQ(failed["tasks"], nlohmann::json::array());
  EXPECT_EQ("vestrin-cli: " + failed["error"].get<std::string>() + "\n", err);

  // A rare promise: what was found in the time is kept and named.
  EXPECT_EQ(Run({"generate", "--size", "6x7", "--iterations", "14-14", "--count", "999", "--time-limit",
                 "0.5", "-o", Path("some")},
                out, err),
            cli::kExitBadInput);
  const std::regex kept(
      "vestrin-cli: found ([0-9]+) of 999 tasks within the time limit of 0.5 s \\(001.vsn( to "
      "([0-9]+).vsn)? kept in " +
      Path("some") +
      "\\); the hardest promise is --iterations 14-14: ([0-9]+) of ([0-9]+) candidates broke it\n");
  ASSERT_TRUE(std::regex_match(err, m, kept)) << err;
  const int found = std::stoi(m[1]);
  EXPECT_GE(found, 1);
  EXPECT_LT(found, 999);
  EXPECT_EQ(std::stoi(m[5]) - std::stoi(m[4]), found);
  EXPECT_EQ(nlohmann::json::parse(Bytes(Path("some/manifest.json")))["tasks"].size(),
            static_cast<std::size_t>(found));
  char last[16];
  std::snprintf(last, sizeof last, "%03d.vsn", found);
  EXPECT_TRUE(std::filesystem::exists(Path("some/") + last));
  std::snprintf(last, sizeof last, "%03d.vsn", found + 1);
  EXPECT_FALSE(std::filesystem::exists(Path("some/") + last));
}

// The sheet says what each task asks: the start the key follows, the
// fictitious line of an unbalanced task with its margin and rate, and the
// key names that line as fictitious where it appears.
TEST_F(CliGenerate, TheSheetSaysWhatEachTaskAsks) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* start;   // the sheet's sentence of the start
    const char* side;    // "consumer O5", "supplier D4", or nothing
    const char* in_key;  // the key's sentence of the fictitious line
  };
  const Case cases[] = {
      {"vogel-consumer",
       {"--start", "vogel", "--unbalanced", "consumer"},
       "Start from Vogel's approximation method; the key follows it.",
       "consumer O5",
       "O5 is a fictitious consumer"},
      {"centres-supplier",
       {"--start", "centres", "--unbalanced", "supplier"},
       "Start from the associated centres (&quot;Sdruzena centra&quot;); the key follows it.",
       "supplier D4",
       "D4 is a fictitious supplier"},
      {"best",
       {"--start", "best", "--maximise"},
       "Maximise the total yield. Start from the best elements, the index method (&quot;Nejlepsi&quot;); the key "
       "follows it.",
       nullptr,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args{"generate", "--size", "3x4", "--lang", "en", "-o", Path(c.name)};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string out, err;
    ASSERT_EQ(Run(args, out, err), cli::kExitOk) << err;
    const std::string tasks = Bytes(Path(std::string(c.name) + "/tasks.html"));
    const std::string key = Bytes(Path(std::string(c.name) + "/key.html"));
    EXPECT_NE(tasks.find(c.start), std::string::npos) << tasks;
    const std::regex unbalanced(
        "The task is unbalanced: the availabilities total ([0-9]+), the capacities ([0-9]+); a fictitious "
        "(consumer O5 takes the ([0-9]+) left|supplier D4 supplies the ([0-9]+) missing), at the rate 0\\.");
    std::smatch m;
    EXPECT_EQ(std::regex_search(tasks, m, unbalanced), c.side != nullptr) << tasks;
    if (c.side == nullptr) continue;
    EXPECT_EQ(m[3].str().rfind(c.side, 0), 0u) << m[3];
    // The fictitious margin is the difference of the totals, either way.
    const long sa = std::stol(m[1]), sb = std::stol(m[2]);
    const long x = std::stol(m[4].matched ? m[4].str() : m[5].str());
    EXPECT_EQ(x, sa > sb ? sa - sb : sb - sa);
    EXPECT_NE(key.find(c.in_key), std::string::npos);
  }
}

TEST_F(CliGenerate, TheSheetAndTheKeySpeakTheLanguageOfTheRun) {
  // A Czech user's run: its lines and its files are Czech; --lang chooses
  // another language for both.
  const i18n::Language before = i18n::CurrentLanguage();
  i18n::SetLanguage(i18n::Language::Czech);
  std::string out, err;
  EXPECT_EQ(Run({"generate", "--size", "2x3", "--limits", "--lang", "en", "-o", Path("en")}, out, err),
            cli::kExitOk)
      << err;
  EXPECT_EQ(Run({"generate", "--size", "2x3", "--limits", "--lang", "sk", "-o", Path("sk")}, out, err),
            cli::kExitOk)
      << err;
  EXPECT_EQ(Run({"generate", "--size", "2x3", "--limits", "-o", Path("cs")}, out, err), cli::kExitOk) << err;
  i18n::SetLanguage(before);
  EXPECT_NE(out.find("Zapsáno do " + Path("cs") + ": 01.vsn, 01.csv, tasks.html, key.html, manifest.json\n"),
            std::string::npos)
      << out;
  const struct {
    const char *folder, *lang, *heading, *title;
  } sheets[] = {
      {"en", "en",
       "<h2>Task 1 (01.vsn)</h2>\n<p>Minimise the total cost. Start from the north-west corner (&quot;SZ roh&quot;); "
       "the key follows it. A route carries at most its limit where one is given (after the rate, in small "
       "print).</p>",
       "Task 1 (01.vsn)"},
      {"cs", "cs",
       "<h2>Úloha 1 (01.vsn)</h2>\n<p>Minimalizujte celkové náklady. Začněte metodou severozápadního rohu („SZ "
       "roh“); řešení postupuje od ní. Po trase lze převézt nejvýše její mez, je-li uvedena (za sazbou, malým "
       "písmem).</p>",
       "Úloha 1 (01.vsn)"},
      {"sk", "sk",
       "<h2>Úloha 1 (01.vsn)</h2>\n<p>Minimalizujte celkové náklady. Začnite metódou severozápadného rohu („SZ "
       "roh“); riešenie postupuje od nej. Po trase možno previezť najviac jej medzu, ak je uvedená (za sadzbou, "
       "malým písmom).</p>",
       "Úloha 1 (01.vsn)"},
  };
  for (const auto& sheet : sheets) {
    const std::string folder = Path(sheet.folder) + "/";
    const std::string tasks = Bytes(folder + "tasks.html");
    EXPECT_NE(tasks.find(std::string("<html lang=\"") + sheet.lang + "\">"), std::string::npos) << sheet.lang;
    EXPECT_NE(tasks.find(sheet.heading), std::string::npos) << tasks;
    EXPECT_NE(Bytes(folder + "key.html").find(std::string("title=\"") + sheet.title + "\""),
              std::string::npos);
    EXPECT_EQ(Bytes(folder + "01.vsn"), Bytes(Path("en/01.vsn")));
    EXPECT_EQ(Bytes(folder + "manifest.json"), Bytes(Path("en/manifest.json")));
  }
}

TEST_F(CliGenerate, BadArgumentsAreUsageErrorsNamingTheOption) {
  const std::string help = " (see vestrin-cli --help)\n";
  const std::string kWeights =
      "--moodle-weights needs KIND=POINTS pairs, such as start=2,optimum=3: the kinds start, potentials, "
      "entering, theta and optimum, the points 1 to 100";
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--size", "51x3"},
       "--size needs suppliers x consumers, such as 4x5 or the ranges 3-4x4-5, each from 1 to 50"},
      {{"--size", "4-3x3"}, "--size 4-3x3: the first number is above the second"},
      {{"--iterations", "5-2"}, "--iterations 5-2: the first number is above the second"},
      {{"--iterations", "x"}, "--iterations needs the number of improvements A-B, such as 2-3"},
      {{"--start", "nw"}, "--start needs corner, best, centres or vogel"},
      {{"--method", "corner"}, "--method needs one of nw, best, centres, vogel"},
      {{"--time-limit", "0x10"}, "--time-limit needs a number of seconds above 0"},
      {{"--time-limit", " 3"}, "--time-limit needs a number of seconds above 0"},
      {{"--degenerate", "often"}, "--degenerate needs none, start, during or any"},
      {{"--unbalanced", "yes"}, "--unbalanced needs supplier, consumer or any"},
      {{"--rates", "0-1000"}, "--rates needs the rates LO-HI, each from 0 to 999"},
      {{"--round", "3"}, "--round needs 5 or 10 (or 1: margins of any size)"},
      {{"--count", "0"}, "--count needs the number of tasks, 1 to 999"},
      {{"--seed", "-1"}, "--seed needs a whole number from 0 to 9007199254740991"},
      {{"--assignment", "4", "--limits"},
       "--assignment N gives an N x N task of unit margins; it excludes --limits"},
      {{"--assignment", "51"}, "--assignment needs the size N of the N x N task, 1 to 50"},
      {{"--rounds", "1-2"}, "--rounds counts the rounds of the Hungarian method; it needs --assignment N"},
      {{"--limits", "--unbalanced", "any"},
       "--limits excludes --unbalanced: with \"Mezni zpusobilost\" the fictitious line that balances the task gets "
       "the route limit 0 and could carry nothing"},
      {{"--unbalanced", "consumer", "--size", "3x50"},
       "--unbalanced needs room for the fictitious line: at most 49 lines on its side in --size"},
      {{"--groups", "0"}, "--groups needs the number of groups, 1 to 26 (A to Z)"},
      {{"--groups", "27"}, "--groups needs the number of groups, 1 to 26 (A to Z)"},
      {{"--moodle", "--moodle-weights", "start=0"}, kWeights},
      {{"--moodle", "--moodle-weights", "theta=2,"}, kWeights},
      {{"--moodle", "--moodle-weights", "hkf=2"}, kWeights},
      {{"--frobnicate"}, "generate does not take \"--frobnicate\""},
      {{"--size", "2x2", "--iterations", "9-9"},
       "no task can keep --iterations 9-9 with these sizes and rates; nothing was written"},
      {{"--rates", "4-4", "--unique"},
       "no task can keep --unique with these sizes and rates; nothing was written"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"generate", "-o", Path("never")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string out, err;
    EXPECT_EQ(Run(args, out, err), cli::kExitUsage) << c.message;
    EXPECT_EQ(err, "vestrin-cli: " + c.message + help);
    EXPECT_FALSE(std::filesystem::exists(Path("never"))) << c.message;
  }
  std::string out, err;
  EXPECT_EQ(Run({"generate", "--count", "2"}, out, err), cli::kExitUsage);
  EXPECT_EQ(err, "vestrin-cli: generate needs -o and the folder to write the tasks into" + help);
}

}  // namespace
