// vestrin-cli steps and check through RunCli: the JSON names a grader reads,
// the grades of an optimal, a non-optimal and a broken table with their exact
// problems, the refusals, and the HTML page written whole.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "cli/cli.h"
#include "files/files.h"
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
    cli_test::SetTask(*task, {{10, 2, 20, 11}, {12, 7, 9, 20}, {4, 14, 16, 18}}, {15, 25, 10}, {5, 15, 15, 15});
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
  broken->options[2] = 1;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) broken->table.Tab[i][j].M = 20;
  }
  broken->table.Tab[1][1].M = 3;
  struct Case {
    const char* name;
    std::unique_ptr<cli::Task> task;
    nlohmann::json grade;
  };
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
         {"cell D2 O2: the amount 5 is above the route limit 3", "cell D3 O4: the amount -2 is negative",
          "row D1: the amounts add up to 17, the availability is 15",
          "row D3: the amounts add up to -2, the availability is 10",
          "column O1: the amounts add up to 7, the capacity is 5",
          "column O4: the amounts add up to 3, the capacity is 15"}}}},
  };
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
  EXPECT_EQ(out, Path("corner.vsn") +
                     ":\n  feasible: yes\n  complete: yes\n  HKF: 520 (optimum 435), gap 19.54 %\n"
                     "  basic cells: 6\n  optimal: no\n  other optima: no\n");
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
  const char* const names[] = {"amounts", "basis", "at_limit", "u", "v", "reduced", "objective",
                               "entering", "loop", "theta", "leaving", "artificial"};
  for (const auto& it : j["iterations"]) {
    for (const char* n : names) EXPECT_TRUE(it.contains(n)) << n;
  }
  const auto& first = j["iterations"][0];
  EXPECT_EQ(first["amounts"], nlohmann::json(kCorner));
  EXPECT_EQ(first["entering"], nlohmann::json({2, 0}));
  EXPECT_EQ(first["loop"], nlohmann::json({{2, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 3}, {2, 3}}));
  EXPECT_EQ(first["theta"], 5);
  EXPECT_EQ(first["leaving"], nlohmann::json({0, 0}));
  EXPECT_EQ(first["reduced"][2][0], -9);
  const auto& last = j["iterations"][2];
  EXPECT_EQ(last["amounts"], nlohmann::json(kOptimal));
  EXPECT_TRUE(last["entering"].is_null());
  EXPECT_TRUE(last["leaving"].is_null());
  EXPECT_EQ(last["loop"], nlohmann::json::array());

  // A maximised task from the stored, empty table: the artificial lines carry
  // everything at first and nothing from the first complete table on.
  auto max = Textbook({});
  max->options[0] = 1;
  max->options[1] = 0;
  const nlohmann::json m = Json("max.vsn", *max, {"steps", "--method", "stored"});
  EXPECT_EQ(m["status"], "optimal");
  EXPECT_EQ(m["iterations"][0]["artificial"], 50);
  EXPECT_TRUE(m["iterations"][0].contains("artificial_lines"));
  EXPECT_EQ(m["iterations"].back()["artificial"], 0);
  EXPECT_FALSE(m["iterations"].back().contains("artificial_lines"));
  const optimality::Optimum opt = optimality::SolveOptimum(max->table, max->options, 10);
  EXPECT_EQ(m["objective"], opt.objective);
}

// The fictitious consumer that balances a stored table starts empty, though
// the cells it grows over hold an old amount.
TEST_F(CliStepsCommands, StoredTableGetsAnEmptyFictitiousLine) {
  auto task = Textbook(kOptimal);
  task->table.Tab[0][kMargin].X = 20;
  task->table.Tab[0][4].X = 99;
  const nlohmann::json j = Json("grown.vsn", *task, {"steps", "--method", "stored", "--fictitious-rate", "0"});
  const auto& first = j["iterations"][0];
  EXPECT_EQ(first["amounts"][0], nlohmann::json({0, 5, 0, 10, 0}));
  EXPECT_EQ(first["artificial"], 5);
  EXPECT_EQ(j["objective"], Json("grown.vsn", *task, {"optimum", "--fictitious-rate", "0"})["optimum"]["objective"]);
}

TEST_F(CliStepsCommands, InfeasibleLimitsEndAsOptimumSaysIt) {
  auto task = Textbook({});
  task->options[2] = 1;   // every limit 0 but one: nothing can be placed in full
  task->table.Tab[0][0].M = 5;
  const nlohmann::json j = Json("tight.vsn", *task, {"steps"});
  EXPECT_EQ(j["status"], "infeasible");
  EXPECT_GT(j["iterations"].back()["artificial"].get<int>(), 0);
  const nlohmann::json o = Json("tight.vsn", *task, {"optimum"});
  EXPECT_EQ(o["optimum"]["status"], "infeasible");
}

TEST_F(CliStepsCommands, RefusalsGiveTheirStatusAndMessage) {
  auto fixed = Textbook(kCorner);
  fixed->options[3] = 1;
  auto broken = Textbook({{7, 10, 0, 0}, {0, 5, 15, 5}, {0, 0, 0, -2}});
  struct Case {
    const char* name;
    const cli::Task& task;
    std::vector<std::string> args;
    int status;
    std::string err;   // after "vestrin-cli: " and the file name
  };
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
  EXPECT_EQ(err, "vestrin-cli: --method stored applies to steps (see vestrin-cli --help)\n");
  EXPECT_EQ(Run("t.vsn", *Textbook({}), {"show", "--html", Path("x.html")}, out, err), cli::kExitUsage);
  EXPECT_EQ(err, "vestrin-cli: --html applies to steps (see vestrin-cli --help)\n");
}

TEST_F(CliStepsCommands, HtmlPageIsSelfContainedWithOneTablePerIteration) {
  std::string out, err;
  ASSERT_EQ(Run("task.vsn", *Textbook({}), {"steps", "--html", Path("steps.html")}, out, err), cli::kExitOk) << err;
  EXPECT_NE(out.find("Written: " + Path("steps.html") + "\n"), std::string::npos);
  std::ifstream in(Path("steps.html"));
  const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  std::size_t tables = 0;
  for (std::size_t at = page.find("<table>"); at != std::string::npos; at = page.find("<table>", at + 1)) ++tables;
  EXPECT_EQ(tables, 3u);
  for (const char* outside : {"<script", "src=", "href=", "url("}) EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  EXPECT_NE(page.find(" entering\""), std::string::npos);

  // A page that cannot be written leaves nothing and says why.
  EXPECT_EQ(Run("task.vsn", *Textbook({}), {"steps", "--html", Path("no/such/dir/steps.html")}, out, err),
            cli::kExitBadInput);
  EXPECT_EQ(err, "vestrin-cli: " + Path("no/such/dir/steps.html") + ": cannot create: No such file or directory\n");
}

}  // namespace
