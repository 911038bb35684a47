// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// vestrin-cli steps and check through RunCli: the JSON names a grader reads,
// the grades of an optimal, a non-optimal and a broken table with their exact
// problems, the refusals, and the HTML page written whole.
//
// Sections: check's grades, reasons, summary and other optima; the steps of
// textbook courses, in ASCII, and their JSON; a stored table and its
// fictitious line; infeasible limits; the refusals; the HTML page.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "cli/cli.h"
#include "files/files.h"
#include "i18n/i18n.h"
#include "methods/methods.h"
#include "tests/cli_support.h"

namespace {

class CliStepsCommands : public cli_test::TaskFolder {
 protected:
  CliStepsCommands() : TaskFolder("cli-steps") {}

  // Saves the task under name, runs the tool on it with args and returns the
  // exit status with what it printed.
  int Run(const std::string& name, const cli::Task& task, std::vector<std::string> args, std::string& out,
          std::string& err) const {
    WriteTask(name, task);
    args.insert(args.begin() + 1, Path(name));
    std::ostringstream o, e;
    const int status = cli::RunCli(args, o, e);
    out = o.str();
    err = e.str();
    return status;
  }

  nlohmann::json Json(const std::string& name, const cli::Task& task, std::vector<std::string> args) const {
    std::string out, err;
    args.push_back("--json");
    EXPECT_EQ(Run(name, task, args, out, err), cli::kExitOk) << err;
    return nlohmann::json::parse(out);
  }

  // The textbook task: availabilities 15, 25, 10, capacities 5, 15, 15, 15;
  // its optimum is 435, the north-west corner gives 520.
  static std::unique_ptr<cli::Task> Textbook(const std::vector<std::vector<int>>& amounts) {
    auto task = std::make_unique<cli::Task>();
    cli_test::SetTask(*task, {{10, 2, 20, 11}, {12, 7, 9, 20}, {4, 14, 16, 18}}, {15, 25, 10},
                      {5, 15, 15, 15});
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 4; ++j) task->table.Tab[i][j].X = amounts.empty() ? 0 : amounts[i][j];
    }
    return task;
  }
};

const std::vector<std::vector<int>> kOptimal = {{0, 5, 0, 10}, {0, 10, 15, 0}, {5, 0, 0, 5}};
const std::vector<std::vector<int>> kCorner = {{5, 10, 0, 0}, {0, 5, 15, 5}, {0, 0, 0, 10}};

TEST_F(CliStepsCommands, CheckGradesOptimalNonOptimalAndBrokenTables) {
  auto broken = Textbook({{7, 10, 0, 0}, {0, 5, 15, 5}, {0, 0, 0, -2}});
  broken->options[MezniZpusobilost] = 1;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) broken->table.Tab[i][j].M = 20;
  }
  broken->table.Tab[1][1].M = 3;
  struct Case {
    const char* name;
    std::unique_ptr<cli::Task> task;
    nlohmann::json grade;
  };
  // The cases keep a row each, as they were laid out by hand.
  // clang-format off
  Case cases[] = {
      {"optimal", Textbook(kOptimal),
       {{"feasible", true}, {"complete", true}, {"objective", 435}, {"basic_cells", 6}, {"degenerate", false},
        {"optimal", true}, {"gap_percent", 0.0}, {"alternative_optima", false}, {"problems", nlohmann::json::array()}}},
      {"corner", Textbook(kCorner),
       {{"feasible", true}, {"complete", true}, {"objective", 520}, {"basic_cells", 6}, {"degenerate", false},
        {"optimal", false}, {"gap_percent", 100.0 * 85 / 435}, {"alternative_optima", false},
        {"problems", nlohmann::json::array()}}},
      {"broken", std::move(broken),
       {{"feasible", false}, {"complete", false}, {"objective", 7 * 10 + 10 * 2 + 5 * 7 + 15 * 9 + 5 * 20 - 2 * 18},
        {"basic_cells", 4}, {"degenerate", true}, {"optimal", false}, {"gap_percent", nullptr},
        {"alternative_optima", false},
        {"problems",
         nlohmann::json::parse(R"([
           {"code": "above_limit", "cell": [2, 2], "amount": 5, "limit": 3},
           {"code": "negative_amount", "cell": [3, 4], "amount": -2},
           {"code": "row_amounts", "row": 1, "sum": 17, "availability": 15},
           {"code": "row_amounts", "row": 3, "sum": -2, "availability": 10},
           {"code": "column_amounts", "column": 1, "sum": 7, "capacity": 5},
           {"code": "column_amounts", "column": 4, "sum": 3, "capacity": 15}])")}}},
  };
  // clang-format on
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json j = Json(std::string(c.name) + ".vsn", *c.task, {"check"});
    for (auto& [key, value] : c.grade.items()) {
      if (value.is_number_float()) {
        EXPECT_NEAR(j[key].get<double>(), value.get<double>(), 1e-9) << key;
      } else {
        EXPECT_EQ(j[key], value) << key;
      }
    }
  }
  // The optimal table comes with the potentials that prove it.
  nlohmann::json j = Json("optimal.vsn", *Textbook(kOptimal), {"check"});
  EXPECT_EQ(j["u"], nlohmann::json({0, 5, 7}));
  EXPECT_EQ(j["v"], nlohmann::json({-3, 2, 4, 11}));

  std::string out, err;
  EXPECT_EQ(Run("corner.vsn", *Textbook(kCorner), {"check"}, out, err), cli::kExitOk);
  EXPECT_EQ(
      out,
      Path("corner.vsn") +
          ":\n  feasible: yes\n  complete: yes\n  HKF: 520 (optimum 435), gap 19.54 %\n"
          "  basic cells: 6\n  basic solution: yes\n  optimal: no\n  other optima of the task: no\n"
          "  not optimal: the cell D3 O1 improves HKF, with C − u − v = −9 by the table's own potentials; "
          "its loop: D3 O1 +, D1 O1 −, D1 O2 +, D2 O2 −, D2 O4 +, D3 O4 −\n");
}

// check on each kind of student table, with its exact reasons in both
// languages, and in JSON as codes with their values, the same in either.
TEST_F(CliStepsCommands, CheckTellsItsReasons) {
  // Four occupied cells of a 2 x 2 table form a loop: no basic solution,
  // although its HKF is the optimum's.
  auto flat = std::make_unique<cli::Task>();
  cli_test::SetTask(*flat, {{1, 1}, {1, 1}}, {5, 5}, {5, 5});
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) flat->table.Tab[i][j].X = i == j ? 3 : 2;
  }
  // Limits that cannot carry D2's availability: no distribution at all.
  auto tight = Textbook({});
  tight->options[MezniZpusobilost] = 1;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) tight->table.Tab[i][j].M = i == 1 ? 4 : 20;
  }
  // Nothing missing, but D1 and O2 carry one more than their margins: past a
  // distribution, not short of one.
  auto over = std::make_unique<cli::Task>();
  cli_test::SetTask(*over, {{1, 1}, {1, 1}}, {5, 5}, {5, 5});
  over->table.Tab[0][0].X = 5;
  over->table.Tab[0][1].X = 1;
  over->table.Tab[1][1].X = 5;
  auto over_cs = std::make_unique<cli::Task>(*over);
  // An amount left behind in a cell outside the 3 x 4 table.
  auto outside = Textbook(kOptimal);
  outside->table.Tab[3][1].X = 7;
  struct Case {
    const char* name;
    std::unique_ptr<cli::Task> task;
    const char* lang;
    std::string text;  // after the file's name
    const char* verdict;
    const char* reasons;
  };
  // The cases keep a row each, as they were laid out by hand.
  // clang-format off
  Case cases[] = {
      {"flat", std::move(flat), "en",
       "  feasible: yes\n  complete: yes\n  HKF: 10 (optimum 10), gap 0.00 %\n  basic cells: 4\n"
       "  basic solution: no\n  optimal: yes\n  other optima beside this table: yes\n  potentials u: 0 0; v: 1 1\n"
       "  not a basic solution: the occupied cells D2 O2, D1 O2, D1 O1, D2 O1 form a loop; a basic solution has at "
       "most m + n − 1 = 3 occupied cells and no loop among them (move the amounts along the loop until one of its "
       "cells reaches 0 or its limit)\n",
       "optimal_not_basic", R"([{"code": "not_basic", "loop": [[2, 2], [1, 2], [1, 1], [2, 1]], "most_basic": 3}])"},
      {"tight", std::move(tight), "en",
       "  feasible: no\n  complete: no\n  HKF: 0\n  basic cells: 0 (degenerate)\n  basic solution: yes\n"
       "  optimal: no\n  other optima of the task: no\n"
       "  row D1: the amounts add up to 0, the availability is 15\n"
       "  row D2: the amounts add up to 0, the availability is 25\n"
       "  row D3: the amounts add up to 0, the availability is 10\n"
       "  column O1: the amounts add up to 0, the capacity is 5\n"
       "  column O2: the amounts add up to 0, the capacity is 15\n"
       "  column O3: the amounts add up to 0, the capacity is 15\n"
       "  column O4: the amounts add up to 0, the capacity is 15\n"
       "  the task has no feasible distribution: at most 41 of 50 can be placed within the route limits\n"
       "  row D2: the route limits add up to 16, the availability is 25\n",
       "no_distribution",
       R"([{"code": "row_amounts", "row": 1, "sum": 0, "availability": 15},
           {"code": "row_amounts", "row": 2, "sum": 0, "availability": 25},
           {"code": "row_amounts", "row": 3, "sum": 0, "availability": 10},
           {"code": "column_amounts", "column": 1, "sum": 0, "capacity": 5},
           {"code": "column_amounts", "column": 2, "sum": 0, "capacity": 15},
           {"code": "column_amounts", "column": 3, "sum": 0, "capacity": 15},
           {"code": "column_amounts", "column": 4, "sum": 0, "capacity": 15},
           {"code": "no_distribution", "placed": 41, "total": 50},
           {"code": "row_limits", "row": 2, "limits": 16, "availability": 25}])"},
      {"over", std::move(over), "en",
       "  feasible: no\n  complete: yes\n  HKF: 11 (optimum 10)\n  basic cells: 3\n  basic solution: yes\n"
       "  optimal: no\n  other optima of the task: yes\n"
       "  row D1: the amounts add up to 6, the availability is 5\n"
       "  column O2: the amounts add up to 6, the capacity is 5\n",
       "infeasible", R"([{"code": "row_amounts", "row": 1, "sum": 6, "availability": 5},
           {"code": "column_amounts", "column": 2, "sum": 6, "capacity": 5}])"},
      {"over-cs", std::move(over_cs), "cs",
       "  přípustné: ne\n  úplné: ano\n  HKF: 11 (optimum 10)\n  obsazených polí: 3\n  bazické řešení: ano\n"
       "  optimální: ne\n  jiná optima úlohy: ano\n"
       "  řádek D1: množství dávají součet 6, dispozice je 5\n"
       "  sloupec O2: množství dávají součet 6, kapacita je 5\n",
       "infeasible", R"([{"code": "row_amounts", "row": 1, "sum": 6, "availability": 5},
           {"code": "column_amounts", "column": 2, "sum": 6, "capacity": 5}])"},
      {"outside", std::move(outside), "cs",
       "  přípustné: ano\n  úplné: ano\n  HKF: 435 (optimum 435), odchylka 0,00 %\n  obsazených polí: 6\n"
       "  bazické řešení: ano\n  optimální: ano\n  jiná optima kromě této tabulky: ne\n"
       "  potenciály u: 0 5 7; v: -3 2 4 11\n"
       "  pole D4 O2 leží mimo tabulku úlohy 3 × 4 a obsahuje 7; nehodnotí se\n",
       "optimal", R"([{"code": "outside_table", "cell": [4, 2], "amount": 7, "size": [3, 4]}])"},
      {"corner", Textbook(kCorner), "sk",
       "  prípustné: áno\n  úplné: áno\n  HKF: 520 (optimum 435), odchýlka 19,54 %\n  obsadených polí: 6\n"
       "  bázické riešenie: áno\n  optimálne: nie\n  iné optimá úlohy: nie\n"
       "  nie je optimálne: pole D3 O1 zlepšuje HKF, C − u − v = −9 podľa potenciálov tejto tabuľky; jeho uzavretý "
       "obvod: D3 O1 +, D1 O1 −, D1 O2 +, D2 O2 −, D2 O4 +, D3 O4 −\n",
       "not_optimal",
       R"([{"code": "improving_cell", "cell": [3, 1], "reduced": -9, "reduced_M": 0, "decreases": false,
            "loop": [[3, 1], [1, 1], [1, 2], [2, 2], [2, 4], [3, 4]]}])"},
  };
  // clang-format on
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out, err;
    const std::string file = std::string(c.name) + ".vsn";
    EXPECT_EQ(Run(file, *c.task, {"check", "--lang", c.lang}, out, err), cli::kExitOk) << err;
    EXPECT_EQ(out, Path(file) + ":\n" + c.text);
    const nlohmann::json j = Json(file, *c.task, {"check", "--lang", c.lang});
    EXPECT_EQ(j["verdict"], c.verdict);
    EXPECT_EQ(j["reasons"], nlohmann::json::parse(c.reasons));
    EXPECT_EQ(j, Json(file, *c.task, {"check", "--lang", std::string(c.lang) == "cs" ? "en" : "cs"}));
  }
}

// The textbook cases as the steps tell them, in both languages: route
// limits (θ with limit − amount, cells at their limit in the proof), the
// artificial phase in its two parts, maximising, and a stored table whose
// occupied cells form a loop. Each line is the tool's exact line.
TEST_F(CliStepsCommands, TextbookCoursesAreToldStepByStep) {
  auto bounded = std::make_unique<cli::Task>();
  cli_test::SetTask(*bounded, {{4, 1, 2}, {2, 3, 5}}, {20, 30}, {25, 15, 10});
  bounded->options[MezniZpusobilost] = 1;
  const std::uint16_t limits[2][3] = {{8, 9, 9}, {25, 9, 9}};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 3; ++j) bounded->table.Tab[i][j].M = limits[i][j];
  }
  auto loops = std::make_unique<cli::Task>();
  cli_test::SetTask(*loops, {{4, 1}, {2, 3}}, {5, 5}, {5, 5});
  const int stored[2][2] = {{3, 2}, {2, 3}};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) loops->table.Tab[i][j].X = stored[i][j];
  }
  const auto textbook = Textbook({});
  // The corner of this task has an ε cell that the first loop takes away.
  auto degenerate = std::make_unique<cli::Task>();
  cli_test::SetTask(*degenerate, {{7, 7, 8}, {3, 6, 2}, {1, 3, 8}}, {5, 10, 10}, {5, 10, 10});
  struct Case {
    const char* name;
    const cli::Task* task;
    std::vector<std::string> args;
    std::vector<std::string> lines;
  };
  // The cases keep a row each, as they were laid out by hand.
  // clang-format off
  const Case cases[] = {
      {"degenerate", degenerate.get(), {"--lang", "en"},
       {"θ = min(D3 O3: ε, D1 O2: 5) = 0 (the smallest amount on a − cell).",
        "ΔHKF = θ · (C − u − v) = 0 · (−4) = 0.",
        "θ = 0: a degenerate step; no amount moves, only the basis changes.",
        "Leaving cell: D3 O3, which reaches 0."}},
      {"degenerate-cs", degenerate.get(), {"--lang", "cs"},
       {"θ = min(D3 O3: ε, D1 O2: 5) = 0 (nejmenší množství na poli −).",
        "θ = 0: degenerovaný krok; žádné množství se nepohne, mění se jen báze.",
        "Vystupující pole: D3 O3, které dosáhne 0."}},
      {"bounded", bounded.get(), {"--lang", "en"},
       {"Task: minimise HKF = Σ C·X over 2 suppliers D1..D2 and 3 consumers O1..O3, within the route limits.",
        "θ = min(D1 O1: 8, D2 O1: 25 − 17, D2 O3: 7, D1 O3: 9 − 3) = 6 (the amounts of the − cells, limit − amount "
        "of the + cells).",
        "Entering cell D1 O1: C − u − v = 5 (minimising, a cell at its limit with C − u − v > 0 improves by "
        "decreasing).",
        "ΔHKF = −θ · (C − u − v) = −6 · (5) = −30.", "Leaving cell: D1 O3, which reaches its limit 9.",
        "Cells at their limit, with C − u − v: D1 O2 (−4), D1 O3 (−5).", "  HKF = 8 + 9 + 18 + 46 + 18 + 5 = 104"}},
      {"artificial", bounded.get(), {"--lang", "cs"},
       {"Zůstává nerozděleno 23: nese to umělý dodavatel D* a odběratel O*, s prohibitivní sazbou M na každé trase "
        "k nim nebo od nich a 0 v jejich průsečíku, dokud nenesou nic.",
        "Iterace 1: HKF 46M+82 = 82 na skutečných polích + 46M na umělých řadách, které nesou 23",
        "Iterace 2: HKF 12M+116 = 116 na skutečných polích + 12M na umělých řadách, které nesou 6",
        "ΔHKF = θ · (C − u − v) = 17 · (−2M+2) = −34M+34.", "Umělé řady už nic nenesou a vypouštějí se.",
        "Vystupující pole: D1 O3, které dosáhne své meze 9."}},
      {"artificial-sk", bounded.get(), {"--lang", "sk"},
       {"Úloha: minimalizovať HKF = Σ C·X; 2 dodávatelia D1–D2 a 3 odberatelia O1–O3 v medziach trás.",
        "Umelé rady už nič nenesú a vypúšťajú sa.", "Vystupujúce pole: D1 O3, ktoré dosiahne svoju medzu 9."}},
      {"maximise", textbook.get(), {"--max", "--lang", "cs"},
       {"Úloha: maximalizovat HKF = Σ C·X; 3 dodavatelé D1–D3 a 4 odběratelé O1–O4.",
        "Vstupující pole D1 O3: C − u − v = 16 (maximalizace, pole s 0 a C − u − v > 0 zlepšuje zvýšením).",
        "Důkaz optimality (maximalizace): C − u − v ≤ 0 na každém nebazickém poli poslední tabulky, takže žádné "
        "pole HKF nezlepší."}},
      {"loops", loops.get(), {"--method", "stored", "--lang", "en"},
       {"Start: the stored table.", "The table as given (HKF 27):",
        "Its occupied cells form the loop D2 O2 −, D1 O2 +, D1 O1 −, D2 O1 +: it is no basic solution. Moved by θ = 3 "
        "in the direction that does not make HKF worse: HKF 27 → 15.",
        "  u1 = 0; v2 = C12 − u1 = 1 − 0 = 1; u2 = C22 − v2 = 3 − 1 = 2; v1 = C21 − u2 = 2 − 2 = 0",
        "  D1 → O2: 5 · 1 = 5", "  D2 → O1: 5 · 2 = 10", "  HKF = 5 + 10 = 15",
        "This optimum is the only one: no loop of cells with C − u − v = 0 lets the amounts move."}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args{"steps"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string out, err;
    ASSERT_EQ(Run(std::string(c.name) + ".vsn", *c.task, args, out, err), cli::kExitOk) << err;
    for (const std::string& line : c.lines)
      EXPECT_NE(out.find("\n" + line + "\n"), std::string::npos) << line;
  }
}

// How each start method makes its table, on the textbook task whose starts
// are published (north-west corner 520, least cost and Vogel 475, each with a
// basis one cell short): the allocations in their order, the count of basic
// cells checked, the ε cells named; the centres as the program splits them.
TEST_F(CliStepsCommands, EachStartIsDerivedAllocationByAllocation) {
  const auto textbook = Textbook({});
  // The corner of this task exhausts a row and a column at once twice.
  auto degenerate = std::make_unique<cli::Task>();
  cli_test::SetTask(*degenerate, {{7, 7, 8}, {3, 6, 2}, {1, 3, 8}}, {5, 10, 10}, {5, 10, 10});
  struct Case {
    const char* name;
    const cli::Task* task;
    const char* method;
    std::vector<std::string> lines;  // in this order
  };
  // clang-format off
  const Case cases[] = {
      {"corner", textbook.get(), "nw",
       {"  x11 = min(a1 = 15, b1 = 5) = 5; O1 is exhausted.", "  x12 = min(a1 = 10, b2 = 15) = 10; D1 is exhausted.",
        "  x22 = min(a2 = 25, b2 = 5) = 5; O2 is exhausted.", "  x23 = min(a2 = 20, b3 = 15) = 15; O3 is exhausted.",
        "  x24 = min(a2 = 5, b4 = 15) = 5; D2 is exhausted.",
        "  x34 = min(a3 = 10, b4 = 10) = 10; D3 and O4 are exhausted.",
        "Basic cells: occupied cells, 6; a basis of 3 rows and 4 columns needs m + n − 1 = 3 + 4 − 1 = 6.",
        "They are as many: the occupied cells are the basis.", "Iteration 1: HKF 520"}},
      {"best", textbook.get(), "best",
       {"  C12 = 2: x12 = min(a1 = 15, b2 = 15) = 15; D1 and O2 are exhausted.",
        "  C31 = 4: x31 = min(a3 = 10, b1 = 5) = 5; O1 is exhausted.",
        "  C23 = 9: x23 = min(a2 = 25, b3 = 15) = 15; O3 is exhausted.",
        "  C34 = 18: x34 = min(a3 = 5, b4 = 15) = 5; D3 is exhausted.",
        "  C24 = 20: x24 = min(a2 = 10, b4 = 10) = 10; D2 and O4 are exhausted.",
        "Basic cells: occupied cells, 5; a basis of 3 rows and 4 columns needs m + n − 1 = 3 + 4 − 1 = 6.",
        "1 short: the start is degenerate. The basis is completed by ε cells, basic cells at the amount 0, the lowest "
        "rate first among the cells that close no loop with the basic ones (ties in row order): D2 O2 (C = 7).",
        "Iteration 1: HKF 475"}},
      {"vogel", textbook.get(), "vogel",
       {"  Differences: rows D1 8, D2 2, D3 10; columns O1 6, O2 5, O3 7, O4 7. The largest, 10, is D3's: its cell "
        "D3 O1 (C31 = 4):", "    x31 = min(a3 = 10, b1 = 5) = 5; O1 is exhausted.",
        "  Differences: rows D1 9, D2 2, D3 2; columns O2 5, O3 7, O4 7. The largest, 9, is D1's: its cell D1 O2 "
        "(C12 = 2):", "    x12 = min(a1 = 15, b2 = 15) = 15; D1 and O2 are exhausted.",
        "  Differences: rows D2 11, D3 2; columns O3 7, O4 2. The largest, 11, is D2's: its cell D2 O3 (C23 = 9):",
        "  Differences: rows D2 0, D3 0; columns O4 2. The largest, 2, is O4's: its cell D3 O4 (C34 = 18):",
        "    x24 = min(a2 = 10, b4 = 10) = 10; D2 and O4 are exhausted.",
        "Basic cells: occupied cells, 5; a basis of 3 rows and 4 columns needs m + n − 1 = 3 + 4 − 1 = 6.",
        "Iteration 1: HKF 475"}},
      {"centres", textbook.get(), "centres",
       {"Centres D1 (a = 15) and D2–D3 (a = 35) share the capacities O1 5, O2 15, O3 15, O4 15; mean rates 10 2 20 "
        "11 and 9.71 9 11 19.43; r = 0.29 −7 9 −8.43.",
        "  Turns O4, O2, O1, O3: D1 takes O4 15; D2–D3 takes O1 5, O2 15, O3 15.",
        "D1 alone takes the share of its part: O4 15.",
        "Centres D2 (a = 25) and D3 (a = 10) share the capacities O1 5, O2 15, O3 15; mean rates 12 7 9 20 and 4 14 "
        "16 18; r = 8 −7 −7 2.",
        "  Turns O2, O3, O4, O1: D2 takes O2 15, O3 10; D3 takes O1 5, O3 5.",
        "Basic cells: occupied cells, 5; a basis of 3 rows and 4 columns needs m + n − 1 = 3 + 4 − 1 = 6.",
        "Iteration 1: HKF 460"}},
      {"degenerate", degenerate.get(), "nw",
       {"  x11 = min(a1 = 5, b1 = 5) = 5; D1 and O1 are exhausted.",
        "  x22 = min(a2 = 10, b2 = 10) = 10; D2 and O2 are exhausted.",
        "  x33 = min(a3 = 10, b3 = 10) = 10; D3 and O3 are exhausted.",
        "Basic cells: occupied cells, 3; a basis of 3 rows and 3 columns needs m + n − 1 = 3 + 3 − 1 = 5.",
        "2 short: the start is degenerate. The basis is completed by ε cells, basic cells at the amount 0, the lowest "
        "rate first among the cells that close no loop with the basic ones (ties in row order): D3 O1 (C = 1), D2 O3 "
        "(C = 2)."}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out, err;
    ASSERT_EQ(
        Run(std::string(c.name) + ".vsn", *c.task, {"steps", "--method", c.method, "--lang", "en"}, out, err),
        cli::kExitOk)
        << err;
    std::size_t at = 0;
    for (const std::string& line : c.lines) {
      const std::size_t found = out.find("\n" + line + "\n", at);
      ASSERT_NE(found, std::string::npos) << line << "\n" << out.substr(at);
      at = found + 1;
    }
  }
  // The stored table is no method's: it gets the count, not a derivation.
  std::string out, err;
  ASSERT_EQ(Run("stored.vsn", *Textbook(kCorner), {"steps", "--method", "stored"}, out, err), cli::kExitOk);
  EXPECT_EQ(out.find("x11 = "), std::string::npos) << out;
  EXPECT_NE(out.find("\nThey are as many: the occupied cells are the basis.\n"), std::string::npos) << out;
}

// Words about route limits belong to tasks whose limits are in force: the
// same cases with the limits stored but switched off say none of them.
TEST_F(CliStepsCommands, LimitWordingOnlyWhereLimitsAreInForce) {
  auto bounded = std::make_unique<cli::Task>();
  cli_test::SetTask(*bounded, {{4, 1, 2}, {2, 3, 5}}, {20, 30}, {25, 15, 10});
  const std::uint16_t limits[2][3] = {{8, 9, 9}, {25, 9, 9}};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 3; ++j) bounded->table.Tab[i][j].M = limits[i][j];
  }
  auto switched_off = std::make_unique<cli::Task>(*bounded);
  bounded->options[MezniZpusobilost] = 1;
  const auto textbook = Textbook({});
  struct Case {
    const char* name;
    const cli::Task* task;
    bool limits;
  };
  const Case cases[] = {{"bounded", bounded.get(), true},
                        {"switched-off", switched_off.get(), false},
                        {"textbook", textbook.get(), false}};
  // "limit" in English; "mez", "meze", "mezí", "na mezi" in Czech, where
  // "mezi" alone means "between".
  const std::regex english("limit"), czech("\\bmez\\b|meze|mezí|mezích|na mezi");
  for (const Case& c : cases) {
    for (const char* method : {"nw", "best", "vogel", "centres"}) {
      for (const bool maximise : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + " " + method + (maximise ? " max" : " min"));
        std::vector<std::string> args{"steps", "--method", method};
        if (maximise) args.emplace_back("--max");
        if (c.limits) args.emplace_back("--limits");
        std::string en, cs, err;
        args.insert(args.end(), {"--lang", "en"});
        ASSERT_EQ(Run("l.vsn", *c.task, args, en, err), cli::kExitOk);
        args.back() = "cs";
        ASSERT_EQ(Run("l.vsn", *c.task, args, cs, err), cli::kExitOk);
        EXPECT_EQ(std::regex_search(en, english), c.limits) << en;
        EXPECT_EQ(std::regex_search(cs, czech), c.limits) << cs;
      }
    }
  }
}

// The terminal without UTF-8 gets the course in ASCII.
TEST_F(CliStepsCommands, StepsInAsciiWithoutUtf8) {
  i18n::SetUtf8(false);
  std::string out, err;
  EXPECT_EQ(Run("t.vsn", *Textbook({}), {"steps", "--iterations", "first"}, out, err), cli::kExitOk);
  i18n::SetUtf8(true);
  EXPECT_NE(out.find("\ntheta = min(D1 O1: 5, D2 O2: 5, D3 O4: 10) = 5 (the smallest amount on a - cell).\n"),
            std::string::npos);
  EXPECT_NE(out.find("\n(2 iterations left out; --iterations all shows them.)\n"), std::string::npos);
  for (unsigned char ch : out) ASSERT_LT(ch, 0x80) << out;
}

// check balances and refuses a task as steps does: the same message and
// status for a zero margin and for a missing --fictitious-rate, and with the
// rate the same fictitious line, named in the course.
TEST_F(CliStepsCommands, CheckAndStepsTakeATaskAlike) {
  auto zero = Textbook(kOptimal);
  zero->table.Tab[2][kMargin].X = 0;
  auto unbalanced = Textbook({});
  unbalanced->table.Tab[0][kMargin].X = 25;  // 10 more than the capacities take
  for (const auto* task : {zero.get(), unbalanced.get()}) {
    std::string steps_out, steps_err, check_out, check_err;
    const int steps = Run("t.vsn", *task, {"steps"}, steps_out, steps_err);
    const int check = Run("t.vsn", *task, {"check"}, check_out, check_err);
    EXPECT_NE(steps, cli::kExitOk);
    EXPECT_EQ(check, steps);
    EXPECT_EQ(check_err, steps_err);
    EXPECT_EQ(check_out, "");
  }
  std::string out, err;
  EXPECT_EQ(Run("t.vsn", *unbalanced, {"steps", "--fictitious-rate", "0", "--iterations", "last"}, out, err),
            cli::kExitOk)
      << err;
  EXPECT_NE(
      out.find("\nO5 is a fictitious consumer: the availabilities exceed the capacities by 10, and it takes "
               "them at the rate 0; what it receives stays with the supplier.\n"),
      std::string::npos)
      << out;
  const nlohmann::json j = Json("t.vsn", *unbalanced, {"check", "--fictitious-rate", "0"});
  EXPECT_EQ(j["feasible"], false);  // the stored table is empty
  // The optimum of the balanced task, as the exact optimum finds it.
  const nlohmann::json exact = Json("t.vsn", *unbalanced, {"optimum", "--fictitious-rate", "0"});
  EXPECT_EQ(j["optimum"], exact["optimum"]["objective"]);
  EXPECT_EQ(j["optimum"], 375);
}

// A class at once: one line a file, a refused file's line, the total. A
// table short of the margins is incomplete, one past them (D1 and O2 carry
// 17 of 15) infeasible.
TEST_F(CliStepsCommands, CheckSummaryIsALineAFile) {
  WriteTask("a.vsn", *Textbook(kOptimal));
  WriteTask("b.vsn", *Textbook(kCorner));
  WriteTask("over.vsn", *Textbook({{5, 12, 0, 0}, {0, 5, 15, 5}, {0, 0, 0, 10}}));
  WriteTask("short.vsn", *Textbook({{5, 8, 0, 0}, {0, 5, 15, 5}, {0, 0, 0, 10}}));
  std::ostringstream o, e;
  EXPECT_EQ(cli::RunCli({"check", Path("a.vsn"), Path("b.vsn"), Path("over.vsn"), Path("short.vsn"),
                         Path("none.vsn"), "--summary"},
                        o, e),
            cli::kExitBadInput);
  EXPECT_EQ(o.str(), "file\tfeasible\tHKF\toptimum\tgap\tverdict\n" + Path("a.vsn") +
                         "\tyes\t435\t435\t0.00 %\toptimal\n" + Path("b.vsn") +
                         "\tyes\t520\t435\t19.54 %\tnot optimal\n" + Path("over.vsn") +
                         "\tno\t524\t435\t-\tinfeasible\n" + Path("short.vsn") +
                         "\tno\t516\t435\t-\tincomplete\n" + Path("none.vsn") +
                         "\trefused: " + Path("none.vsn") + ": cannot open: No such file or directory\n" +
                         "Total: 5 files, 2 feasible, 1 optimal, 1 refused\n");
  EXPECT_EQ(e.str(), "vestrin-cli: " + Path("none.vsn") + ": cannot open: No such file or directory\n");
}

// Two optimal tables of equal HKF: each is graded optimal, and both know of the other.
TEST_F(CliStepsCommands, CheckFindsOtherOptima) {
  auto task = std::make_unique<cli::Task>();
  cli_test::SetTask(*task, {{1, 1}, {1, 1}}, {5, 5}, {5, 5});
  task->table.Tab[0][0].X = 5;
  task->table.Tab[1][1].X = 5;
  const nlohmann::json j = Json("flat.vsn", *task, {"check"});
  EXPECT_TRUE(j["optimal"]);
  EXPECT_TRUE(j["alternative_optima"]);
  EXPECT_TRUE(j["degenerate"]);
}

TEST_F(CliStepsCommands, StepsJsonHasTheNamesAGraderReads) {
  const nlohmann::json j = Json("task.vsn", *Textbook({}), {"steps"});
  EXPECT_EQ(j["status"], "optimal");
  EXPECT_EQ(j["objective"], 435);
  EXPECT_EQ(j["alternative_optima"], false);
  ASSERT_EQ(j["iterations"].size(), 3u);
  const char* const names[] = {"amounts",   "basis",    "at_limit", "u",     "v",       "reduced",
                               "objective", "entering", "loop",     "theta", "leaving", "artificial"};
  for (const auto& it : j["iterations"]) {
    for (const char* n : names) EXPECT_TRUE(it.contains(n)) << n;
  }
  const auto& first = j["iterations"][0];
  EXPECT_EQ(first["amounts"], nlohmann::json(kCorner));
  EXPECT_EQ(first["entering"], nlohmann::json({3, 1}));
  EXPECT_EQ(first["loop"], nlohmann::json({{3, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 4}, {3, 4}}));
  EXPECT_EQ(first["theta"], 5);
  EXPECT_EQ(first["leaving"], nlohmann::json({1, 1}));
  EXPECT_EQ(first["reduced"][2][0], -9);
  const auto& last = j["iterations"][2];
  EXPECT_EQ(last["amounts"], nlohmann::json(kOptimal));
  EXPECT_TRUE(last["entering"].is_null());
  EXPECT_TRUE(last["leaving"].is_null());
  EXPECT_EQ(last["loop"], nlohmann::json::array());

  // A maximised task from the stored, empty table: the artificial lines carry
  // everything at first and nothing from the first complete table on.
  auto max = Textbook({});
  max->options[Maximalizovat] = 1;
  max->options[Minimalizovat] = 0;
  const nlohmann::json m = Json("max.vsn", *max, {"steps", "--method", "stored"});
  EXPECT_EQ(m["status"], "optimal");
  EXPECT_EQ(m["iterations"][0]["artificial"], 50);
  EXPECT_TRUE(m["iterations"][0].contains("artificial_lines"));
  EXPECT_EQ(m["iterations"].back()["artificial"], 0);
  EXPECT_FALSE(m["iterations"].back().contains("artificial_lines"));
  const optimality::Optimum opt = optimality::SolveOptimum(max->table, max->options, 10);
  EXPECT_EQ(m["objective"], opt.objective);
}

// --iterations bounds the JSON as it bounds the text: the iterations asked
// for, each with its number, and the course's length beside them.
TEST_F(CliStepsCommands, IterationsBoundTheJson) {
  const nlohmann::json all = Json("task.vsn", *Textbook({}), {"steps"});
  ASSERT_EQ(all["iterations"].size(), 3u);
  EXPECT_FALSE(all.contains("tables"));
  struct Case {
    const char* flag;
    const char* list;
    std::vector<std::size_t> numbers;
  };
  for (const Case& c : {Case{"--json", "first,last", {1, 3}}, Case{"--jsonl", "last", {3}},
                        Case{"--json", "2-3", {2, 3}}, Case{"--jsonl", "all", {1, 2, 3}}}) {
    std::string out, err;
    ASSERT_EQ(Run("task.vsn", *Textbook({}), {"steps", c.flag, "--iterations", c.list}, out, err),
              cli::kExitOk)
        << err;
    if (std::string(c.flag) == "--jsonl") {
      EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.list;
    }
    const nlohmann::json j = nlohmann::json::parse(out);
    EXPECT_EQ(j["tables"], 3) << c.list;
    ASSERT_EQ(j["iterations"].size(), c.numbers.size()) << c.list;
    for (std::size_t k = 0; k < c.numbers.size(); ++k) {
      nlohmann::json it = j["iterations"][k];
      EXPECT_EQ(it["number"], c.numbers[k]) << c.list;
      it.erase("number");
      EXPECT_EQ(it, all["iterations"][c.numbers[k] - 1]) << c.list;
    }
  }
}

// With --html the course goes into the page; standard output gets its
// outcome on one line, and the text course only when asked for.
TEST_F(CliStepsCommands, APageLeavesOneLineOnTheTerminal) {
  std::string out, err;
  ASSERT_EQ(Run("task.vsn", *Textbook({}), {"steps", "--html", Path("p.html")}, out, err), cli::kExitOk)
      << err;
  EXPECT_EQ(out, Path("task.vsn") + ": optimal, HKF 435, 3 iterations; Written: " + Path("p.html") + "\n");
  ASSERT_EQ(Run("task.vsn", *Textbook({}), {"steps", "--html", Path("p.html"), "--lang", "cs"}, out, err),
            cli::kExitOk);
  EXPECT_EQ(out, Path("task.vsn") + ": optimum, HKF 435, 3 iterace; Zapsáno: " + Path("p.html") + "\n");

  std::string text;
  ASSERT_EQ(Run("task.vsn", *Textbook({}), {"steps"}, text, err), cli::kExitOk);
  ASSERT_EQ(Run("task.vsn", *Textbook({}), {"steps", "--html", Path("p.html"), "--text"}, out, err),
            cli::kExitOk);
  EXPECT_EQ(out, text + "Written: " + Path("p.html") + "\n");

  // A task without a distribution says so.
  auto tight = Textbook({});
  tight->options[MezniZpusobilost] = 1;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) tight->table.Tab[i][j].M = 1;
  }
  ASSERT_EQ(Run("t.vsn", *tight, {"steps", "--html", Path("p.html")}, out, err), cli::kExitOk) << err;
  EXPECT_EQ(out.rfind(Path("t.vsn") + ": no feasible distribution, ", 0), 0u) << out;

  for (const std::vector<std::string>& args : {std::vector<std::string>{"steps", "--text"},
                                               {"steps", "--text", "--html", Path("p.html"), "--json"},
                                               {"check", "--text", "--html", Path("p.html")}}) {
    EXPECT_EQ(Run("task.vsn", *Textbook({}), args, out, err), cli::kExitUsage);
    EXPECT_EQ(err,
              "vestrin-cli: --text applies to steps with --html, without --json (see vestrin-cli --help)\n");
  }
}

// The fictitious consumer that balances a stored table starts empty, though
// the cells it grows over hold an old amount.
TEST_F(CliStepsCommands, StoredTableGetsAnEmptyFictitiousLine) {
  auto task = Textbook(kOptimal);
  task->table.Tab[0][kMargin].X = 20;
  task->table.Tab[0][4].X = 99;
  const nlohmann::json j =
      Json("grown.vsn", *task, {"steps", "--method", "stored", "--fictitious-rate", "0"});
  const auto& first = j["iterations"][0];
  EXPECT_EQ(first["amounts"][0], nlohmann::json({0, 5, 0, 10, 0}));
  EXPECT_EQ(first["artificial"], 5);
  EXPECT_EQ(j["objective"],
            Json("grown.vsn", *task, {"optimum", "--fictitious-rate", "0"})["optimum"]["objective"]);
}

TEST_F(CliStepsCommands, InfeasibleLimitsEndAsOptimumSaysIt) {
  auto task = Textbook({});
  task->options[MezniZpusobilost] = 1;  // every limit 0 but one: nothing can be placed in full
  task->table.Tab[0][0].M = 5;
  const nlohmann::json j = Json("tight.vsn", *task, {"steps"});
  EXPECT_EQ(j["status"], "infeasible");
  EXPECT_GT(j["iterations"].back()["artificial"].get<int>(), 0);
  const nlohmann::json o = Json("tight.vsn", *task, {"optimum"});
  EXPECT_EQ(o["optimum"]["status"], "infeasible");
}

TEST_F(CliStepsCommands, RefusalsGiveTheirStatusAndMessage) {
  auto fixed = Textbook(kCorner);
  fixed->options[SekNaklChar] = 1;
  auto broken = Textbook({{7, 10, 0, 0}, {0, 5, 15, 5}, {0, 0, 0, -2}});
  struct Case {
    const char* name;
    const cli::Task& task;
    std::vector<std::string> args;
    int status;
    std::string err;  // after "vestrin-cli: " and the file name
  };
  // The cases keep a row each, as they were laid out by hand.
  // clang-format off
  const Case cases[] = {
      {"fixed.vsn", *fixed, {"steps"}, 1,
       ": with \"Sek. nakl. char.\" the objective is not linear, so steps (the method of potentials) does not "
       "apply; vestrin-cli optimum FILE solves it"},
      {"fixed.vsn", *fixed, {"check"}, 1,
       ": with \"Sek. nakl. char.\" the objective is not linear, so check (the method of potentials) does not "
       "apply; vestrin-cli optimum FILE solves it"},
      {"broken.vsn", *broken, {"steps", "--method", "stored"}, 1,
       ": the stored amounts cannot start the steps: cell D3 O4: the amount -2 is negative (and 2 more; see "
       "vestrin-cli check)"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.name);
    std::string out, err;
    EXPECT_EQ(Run(c.name, c.task, c.args, out, err), c.status);
    std::string expect = "vestrin-cli: " + Path(c.name) + c.err + "\n";
    if (const auto at = expect.find("FILE"); at != std::string::npos) expect.replace(at, 4, Path(c.name));
    EXPECT_EQ(err, expect);
    EXPECT_EQ(out, "");
  }
  std::string out, err;
  EXPECT_EQ(Run("t.vsn", *Textbook({}), {"check", "--method", "nw"}, out, err), cli::kExitUsage);
  EXPECT_EQ(err, "vestrin-cli: --method applies to solve, render and steps (see vestrin-cli --help)\n");
  EXPECT_EQ(Run("t.vsn", *Textbook({}), {"solve", "--method", "stored"}, out, err), cli::kExitUsage);
  EXPECT_EQ(
      err,
      "vestrin-cli: solve takes --method nw, best, centres, vogel or all; \"stored\" is none of them (see "
      "vestrin-cli --help)\n");
  // steps lists its own methods, stored among them and all not.
  EXPECT_EQ(Run("t.vsn", *Textbook({}), {"steps", "--method", "foo"}, out, err), cli::kExitUsage);
  EXPECT_EQ(
      err,
      "vestrin-cli: steps takes --method nw, best, centres, vogel or stored; \"foo\" is none of them (see "
      "vestrin-cli --help)\n");
  EXPECT_EQ(Run("t.vsn", *Textbook({}), {"steps", "--method", "all"}, out, err), cli::kExitUsage);
  EXPECT_NE(err.find("nw, best, centres, vogel or stored"), std::string::npos);
  for (const char* backwards : {"3-1", "last-first", "last-2"}) {
    EXPECT_EQ(Run("t.vsn", *Textbook({}), {"steps", "--iterations", backwards}, out, err), cli::kExitUsage)
        << backwards;
  }
  EXPECT_EQ(Run("t.vsn", *Textbook({}), {"check", "--iterations", "all"}, out, err), cli::kExitUsage);
  // steps --help is the help of steps.
  EXPECT_EQ(Run("t.vsn", *Textbook({}), {"steps", "--help"}, out, err), cli::kExitOk);
  EXPECT_EQ(out, cli::HelpText("steps"));
  EXPECT_EQ(out.rfind("Usage: vestrin-cli steps", 0), 0u);
  EXPECT_EQ(Run("t.vsn", *Textbook({}), {"show", "--html", Path("x.html")}, out, err), cli::kExitUsage);
  EXPECT_EQ(
      err,
      "vestrin-cli: --html applies to steps, assign, ranges, transship and bottleneck (see vestrin-cli --help)\n");
}

TEST_F(CliStepsCommands, HtmlPageIsSelfContainedWithOneTablePerIteration) {
  std::string out, err;
  ASSERT_EQ(Run("task.vsn", *Textbook({}), {"steps", "--html", Path("steps.html")}, out, err), cli::kExitOk)
      << err;
  EXPECT_NE(out.find("Written: " + Path("steps.html") + "\n"), std::string::npos);
  std::ifstream in(Path("steps.html"));
  const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  // The course is in the page once, as data its own script draws; nothing
  // is fetched from outside.
  for (const char* outside : {"src=", "http:", "https:", "url(", "<link"}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  const std::size_t data = page.find("<script type=\"application/json\" id=\"course\">");
  ASSERT_NE(data, std::string::npos);
  EXPECT_EQ(page.find("id=\"course\"", data + 40), std::string::npos);
  EXPECT_NE(page.find("\"Iteration 3: HKF 435\""), std::string::npos);
  EXPECT_NE(page.find("This optimum is the only one"), std::string::npos);

  // A page that cannot be written leaves nothing and says why.
  EXPECT_EQ(Run("task.vsn", *Textbook({}), {"steps", "--html", Path("no/such/dir/steps.html")}, out, err),
            cli::kExitBadInput);
  EXPECT_EQ(
      err, "vestrin-cli: " + Path("no/such/dir/steps.html") + ": cannot create: No such file or directory\n");
}

}  // namespace
