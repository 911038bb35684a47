// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// vestrin-cli assign and ranges through RunCli: textbook assignment tasks with
// their known optima and the course's exact text, the JSON shapes a grader
// reads, the refusals with their messages, the pages written whole; and check
// grading a student's assignment with a better pair exchange.
//
// Sections: the textbook optima; assign's course, JSON and refusals; ranges'
// JSON and text; the pages; check of a stored assignment; the Czech texts.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

#include "cli/cli.h"
#include "i18n/i18n.h"
#include "tests/cli_support.h"

namespace {

using Rates = std::vector<std::vector<int>>;

class CliCourse : public cli_test::TaskFolder {
 protected:
  CliCourse() : TaskFolder("cli-course") {}

  // A task of the given rates with every margin 1 unless margins are given;
  // limits (in force when given) hold 0 on the forbidden cells.
  static std::unique_ptr<cli::Task> Make(const Rates& c, bool maximise = false, const Rates& limits = {},
                                         std::vector<int> a = {}, std::vector<int> b = {}) {
    auto task = std::make_unique<cli::Task>();
    CTabulka& t = task->table;
    const int m = static_cast<int>(c.size()), n = static_cast<int>(c[0].size());
    t.SetDim(n, m);
    if (a.empty()) a.assign(m, 1);
    if (b.empty()) b.assign(n, 1);
    for (int i = 0; i < m; ++i) {
      for (int j = 0; j < n; ++j) {
        t.Tab[i][j].C = static_cast<std::uint16_t>(c[i][j]);
        t.Tab[i][j].M = static_cast<std::uint16_t>(limits.empty() ? 1 : limits[i][j]);
      }
      t.Tab[i][kMargin].X = a[i];
    }
    for (int j = 0; j < n; ++j) t.Tab[kMargin][j].X = b[j];
    task->options[Maximalizovat] = maximise ? 1 : 0;
    task->options[Minimalizovat] = maximise ? 0 : 1;
    task->options[MezniZpusobilost] = limits.empty() ? 0 : 1;
    return task;
  }

  int Run(const cli::Task& task, std::vector<std::string> args, std::string& out, std::string& err) const {
    WriteTask("task.vsn", task);
    args.insert(args.begin() + 1, Path("task.vsn"));
    std::ostringstream o, e;
    const int status = cli::RunCli(args, o, e);
    out = o.str();
    err = e.str();
    return status;
  }

  std::string Text(const cli::Task& task, const std::vector<std::string>& args) const {
    std::string out, err;
    EXPECT_EQ(Run(task, args, out, err), cli::kExitOk) << err;
    return out.substr(out.find(":\n") + 2);  // past the file's name
  }

  nlohmann::json Json(const cli::Task& task, std::vector<std::string> args) const {
    std::string out, err;
    args.push_back("--json");
    EXPECT_EQ(Run(task, args, out, err), cli::kExitOk) << err;
    return nlohmann::json::parse(out);
  }
};

// The last two lines of the course: the assignment and the proof.
std::string Ending(const std::string& text) { return text.substr(text.rfind("\nAssignment: ") + 1); }

TEST_F(CliCourse, TextbookAssignmentsReachTheirKnownOptima) {
  struct Case {
    const char* name;
    Rates c;
    bool maximise;
    Rates limits;
    std::int64_t optimum;
    std::string ending;  // the assignment line and the proof line
  };
  const Case cases[] = {
      {"three children, three chores",
       {{15, 10, 9}, {9, 15, 10}, {10, 12, 8}},
       false,
       {},
       27,
       "Assignment: D1 O2 (10), D2 O1 (9), D3 O3 (8); HKF 27.\n"
       "Proof: u = 9, 9, 8 and v = 0, 1, 0, what was subtracted from each row and column: u_i + v_j <= C_ij on "
       "every allowed cell and = on the assignment, so no assignment costs less than sum u + sum v = 27.\n"},
      {"three workers, three tasks", {{8, 4, 7}, {5, 2, 3}, {9, 4, 8}}, false, {}, 15, ""},
      {"four by four, two rounds",
       {{82, 83, 69, 92}, {77, 37, 49, 92}, {11, 69, 5, 86}, {8, 9, 98, 23}},
       false,
       {},
       140,
       ""},
      {"five by five",
       {{9, 11, 14, 11, 7}, {6, 15, 13, 13, 10}, {12, 13, 6, 8, 8}, {11, 9, 10, 12, 9}, {7, 12, 14, 10, 14}},
       false,
       {},
       38,
       ""},
      {"five by five again",
       {{10, 5, 9, 18, 11}, {13, 19, 6, 12, 14}, {3, 2, 4, 4, 5}, {18, 9, 12, 17, 15}, {11, 6, 14, 19, 10}},
       false,
       {},
       39,
       ""},
      {"the same maximised",
       {{10, 5, 9, 18, 11}, {13, 19, 6, 12, 14}, {3, 2, 4, 4, 5}, {18, 9, 12, 17, 15}, {11, 6, 14, 19, 10}},
       true,
       {},
       74,
       "Assignment: D1 O4 (18), D2 O2 (19), D3 O5 (5), D4 O1 (18), D5 O3 (14); HKF 74.\n"
       // The round's 4 goes to the uncovered rows D1 and D5 and from the
       // covered column O4, so u and v follow from the matrices shown.
       "u and v from the matrices shown: each row and each column starts at its minimum; each smallest uncovered "
       "element δ adds δ to every uncovered row and takes δ from every covered column (that is what subtracting "
       "it from the uncovered cells and adding it where two lines cross does); maximising on max(C) − C, u = "
       "max(C) − the row's total and v = −(the column's total): u1 = 19 − (1 + 4) = 14; u2 = 19 − (0) = 19; u3 = "
       "19 − (14) = 5; u4 = 19 − (1) = 18; u5 = 19 − (0 + 4) = 15; v1 = −(0) = 0; v2 = −(0) = 0; v3 = −(1) = -1; "
       "v4 = −(0 − 4) = 4; v5 = −(0) = 0.\n"
       "Proof: u = 14, 19, 5, 18, 15 and v = 0, 0, -1, 4, 0: u_i + v_j >= C_ij on every allowed cell and = on the "
       "assignment, so no assignment yields more than sum u + sum v = 74.\n"},
      {"ties go in row order",
       {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}},
       false,
       {},
       15,
       "Assignment: D1 O1 (5), D2 O2 (5), D3 O3 (5); HKF 15.\n"
       "Proof: u = 5, 5, 5 and v = 0, 0, 0, what was subtracted from each row and column: u_i + v_j <= C_ij on "
       "every allowed cell and = on the assignment, so no assignment costs less than sum u + sum v = 15.\n"},
      {"more workers than tasks",
       {{4, 1}, {2, 3}, {5, 6}},
       false,
       {},
       3,
       "Assignment: D1 O2 (1), D2 O1 (2); HKF 3. Left to the dummy lines: D3.\n"
       "Proof: u = 0, 0, 0 and v = 2, 1, 0, what was subtracted from each row and column: u_i + v_j <= C_ij on "
       "every allowed cell and = on the assignment, so no assignment costs less than sum u + sum v = 3.\n"},
      {"forbidden cells",
       {{9, 11, 14, 11, 7}, {6, 15, 13, 13, 10}, {12, 13, 6, 8, 8}, {11, 9, 10, 12, 9}, {7, 12, 14, 10, 14}},
       false,
       {{1, 1, 1, 1, 0}, {1, 1, 1, 1, 1}, {1, 1, 0, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}},
       45,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto task = Make(c.c, c.maximise, c.limits);
    const nlohmann::json j = Json(*task, {"assign"});
    EXPECT_EQ(j["objective"], c.optimum);
    const std::string text = Text(*task, {"assign"});
    if (!c.ending.empty()) {
      EXPECT_EQ(Ending(text), c.ending);
    }
    // Σu + Σv is the optimum, as the proof says.
    std::int64_t duals = 0;
    for (const auto& u : j["u"]) duals += u.get<std::int64_t>();
    for (const auto& v : j["v"]) duals += v.get<std::int64_t>();
    EXPECT_EQ(duals, c.optimum);
  }
}

TEST_F(CliCourse, AssignShowsEveryStepOfTheCourse) {
  EXPECT_EQ(
      Text(*Make({{62, 78, 50, 101}, {71, 84, 61, 73}, {87, 92, 111, 71}}, true,
                 {{1, 1, 1, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}}),
           {"assign"}),
      "Hungarian method: 3 x 4, maximised.\n"
      "Dummy lines at the rate 0 make the matrix square: D4'.\n"
      "Rates C (M: a forbidden route, limit 0):\n"
      "       O1  O2   O3  O4\n"
      "   D1  62  78   50   M\n"
      "   D2  71  84   61  73\n"
      "   D3  87  92  111  71\n"
      "  D4'   0   0    0   0\n"
      "Maximised as max(C) - C, max(C) = 111:\n"
      "        O1   O2   O3   O4\n"
      "   D1   49   33   61    M\n"
      "   D2   40   27   50   38\n"
      "   D3   24   19    0   40\n"
      "  D4'  111  111  111  111\n"
      "Row reduction: the row minima 33, 27, 0, 111 subtracted:\n"
      "       O1  O2  O3  O4\n"
      "   D1  16   0  28   M\n"
      "   D2  13   0  23  11\n"
      "   D3  24  19   0  40\n"
      "  D4'   0   0   0   0\n"
      "Column reduction: the column minima 0, 0, 0, 0 subtracted:\n"
      "       O1  O2  O3  O4\n"
      "   D1  16   0  28   M\n"
      "   D2  13   0  23  11\n"
      "   D3  24  19   0  40\n"
      "  D4'   0   0   0   0\n"
      "\n"
      "Round 1:\n"
      "       O1  O2  O3  O4\n"
      "   D1  16  0*  28   M\n"
      "   D2  13   0  23  11\n"
      "   D3  24  19  0*  40\n"
      "  D4'  0*   0   0   0\n"
      "Independent zeros (*): D1 O2, D3 O3, D4' O1; 3 of 4 (each row takes its first zero in a free column, "
      "rows in order; then more along alternating paths of zeros).\n"
      "Covering lines: rows D3, D4', column O2; 3 lines for n = 4, fewer: no assignment among the zeros yet.\n"
      "Smallest uncovered element: 11, subtracted from the uncovered cells and added where two lines cross.\n"
      "\n"
      "Round 2:\n"
      "       O1  O2  O3  O4\n"
      "   D1   5  0*  17   M\n"
      "   D2   2   0  12  0*\n"
      "   D3  24  30  0*  40\n"
      "  D4'  0*  11   0   0\n"
      "Independent zeros (*): D1 O2, D2 O4, D3 O3, D4' O1; 4 of 4.\n"
      "Covering lines: rows D1, D2, D3, D4'; 4 lines for n = 4: the starred zeros are the assignment.\n"
      "\n"
      "Assignment: D1 O2 (78), D2 O4 (73), D3 O3 (111); HKF 262. Left to the dummy lines: O1.\n"
      "u and v from the matrices shown: each row and each column starts at its minimum; each smallest uncovered "
      "element δ adds δ to every uncovered row and takes δ from every covered column (that is what subtracting "
      "it from the uncovered cells and adding it where two lines cross does); maximising on max(C) − C, u = "
      "max(C) − the row's total and v = −(the column's total): u1 = 111 − (33 + 11) = 67; u2 = 111 − (27 + 11) "
      "= 73; u3 = 111 − (0) = 111; u4 = 111 − (111) = 0; v1 = −(0) = 0; v2 = −(0 − 11) = 11; v3 = −(0) = 0; "
      "v4 = −(0) = 0.\n"
      "Proof: u = 67, 73, 111, 0 and v = 0, 11, 0, 0: u_i + v_j >= C_ij on every allowed cell and = on the "
      "assignment, so no assignment yields more than sum u + sum v = 262.\n");
}

TEST_F(CliCourse, AssignJsonHasTheShapeAGraderReads) {
  const auto task = Make({{62, 78, 50, 101}, {71, 84, 61, 73}, {87, 92, 111, 71}}, true,
                         {{1, 1, 1, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}});
  const nlohmann::json j = Json(*task, {"assign"});
  EXPECT_EQ(j["assignment"], nlohmann::json::parse("[[1, 2], [2, 4], [3, 3]]"));
  EXPECT_EQ(j["objective"], 262);
  EXPECT_EQ(j["u"], nlohmann::json::parse("[67, 73, 111, 0]"));
  EXPECT_EQ(j["v"], nlohmann::json::parse("[0, 11, 0, 0]"));
  EXPECT_EQ(j["dummy_rows"], 1);
  EXPECT_EQ(j["dummy_columns"], 0);
  EXPECT_EQ(j["forbidden"], nlohmann::json::parse("[[1, 4]]"));
  ASSERT_EQ(j["iterations"].size(), 2u);
  EXPECT_EQ(
      j["iterations"][0],
      nlohmann::json::parse(R"({"matrix": [[5, 0, 17, null], [2, 0, 12, 0], [24, 30, 0, 40], [0, 11, 0, 0]],
                                      "starred": [[1, 2], [3, 3], [4, 1]], "rows": [3, 4], "columns": [2],
                                      "smallest": 11})"));
  EXPECT_EQ(j["iterations"][1]["smallest"], nullptr);
  // Without limits in force nothing is forbidden, and the key is absent.
  EXPECT_FALSE(Json(*Make({{1, 2}, {3, 4}}), {"assign"}).contains("forbidden"));
}

TEST_F(CliCourse, RefusalsGiveTheirStatusAndMessage) {
  struct Case {
    const char* name;
    std::unique_ptr<cli::Task> task;
    std::vector<std::string> args;
    int status;
    std::string message;  // after the file's name
  };
  auto fixed = Make({{1, 2}, {3, 4}});
  fixed->options[SekNaklChar] = 1;
  auto fixed_ranges = Make({{1, 2}, {3, 4}});
  fixed_ranges->options[SekNaklChar] = 1;
  Case cases[] = {
      {"margin of 2",
       Make({{1, 2}, {3, 4}}, false, {}, {2, 1}, {2, 1}),
       {"assign"},
       cli::kExitBadInput,
       ": not an assignment task: the availability of D1 is 2, and every margin of an assignment task is 1; "
       "vestrin-cli steps TASK solves it as a transportation task"},
      {"capacity of 3",
       Make({{1, 2}}, false, {}, {1}, {3, 1}),
       {"assign"},
       cli::kExitBadInput,
       ": not an assignment task: the capacity of O1 is 3, and every margin of an assignment task is 1; "
       "vestrin-cli steps TASK solves it as a transportation task"},
      {"forbidden everywhere that matters",
       Make({{1, 2}, {3, 4}}, false, {{0, 1}, {0, 1}}),
       {"assign"},
       cli::kExitBadInput,
       ": infeasible: no assignment avoids the forbidden routes (route limit 0); at most 1 of 2 rows can be "
       "assigned"},
      {"fixed costs",
       std::move(fixed),
       {"assign"},
       cli::kExitBadInput,
       ": with \"Sek. nakl. char.\" the objective is not linear, so assign does not apply; vestrin-cli optimum "
       "TASK solves it"},
      {"fixed costs ranged",
       std::move(fixed_ranges),
       {"ranges"},
       cli::kExitBadInput,
       ": with \"Sek. nakl. char.\" the objective is not linear, so ranges does not apply; vestrin-cli optimum "
       "TASK solves it"},
      {"ranges of an infeasible task",
       Make({{1, 2}, {3, 4}}, false, {{0, 1}, {0, 1}}),
       {"ranges"},
       cli::kExitBadInput,
       ": infeasible: no distribution meets every margin within the route limits; vestrin-cli optimum TASK says "
       "how much can be placed"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out, err;
    EXPECT_EQ(Run(*c.task, c.args, out, err), c.status);
    std::string expected = "vestrin-cli: " + Path("task.vsn") + c.message + "\n";
    for (std::size_t p; (p = expected.find("TASK")) != std::string::npos;)
      expected.replace(p, 4, Path("task.vsn"));
    EXPECT_EQ(err, expected);
    EXPECT_EQ(out, "");
  }
}

// The textbook task of the steps: its optimum 435 is not degenerate.
std::unique_ptr<cli::Task> Transport() {
  auto task = std::make_unique<cli::Task>();
  cli_test::SetTask(*task, {{10, 2, 20, 11}, {12, 7, 9, 20}, {4, 14, 16, 18}}, {15, 25, 10}, {5, 15, 15, 15});
  return task;
}

TEST_F(CliCourse, RangesJsonHasTheShapeAGraderReads) {
  const nlohmann::json j = Json(*Transport(), {"ranges"});
  EXPECT_EQ(j["objective"], 435);
  EXPECT_EQ(j["plan"], nlohmann::json::parse("[[0, 5, 0, 10], [0, 10, 15, 0], [5, 0, 0, 5]]"));
  EXPECT_EQ(j["degenerate"], false);
  ASSERT_EQ(j["cells"].size(), 12u);
  ASSERT_EQ(j["pairs"].size(), 12u);
  std::set<std::string> cell_keys, pair_keys;
  for (const auto& [key, value] : j["cells"][0].items()) cell_keys.insert(key);
  for (const auto& [key, value] : j["pairs"][0].items()) pair_keys.insert(key);
  EXPECT_EQ(cell_keys, (std::set<std::string>{"supplier", "consumer", "basic", "at_limit", "reduced_cost",
                                              "cost_from", "cost_to"}));
  EXPECT_EQ(pair_keys,
            (std::set<std::string>{"supplier", "consumer", "delta_from", "delta_to", "hkf_per_unit"}));
  EXPECT_EQ(j["cells"][0], nlohmann::json::parse(R"({"supplier": 1, "consumer": 1, "basic": false,
      "at_limit": false, "reduced_cost": 13, "cost_from": -3, "cost_to": null})"));
  EXPECT_EQ(j["cells"][1], nlohmann::json::parse(R"({"supplier": 1, "consumer": 2, "basic": true,
      "at_limit": false, "reduced_cost": 0, "cost_from": -2, "cost_to": 7})"));
  EXPECT_EQ(j["pairs"][0], nlohmann::json::parse(R"({"supplier": 1, "consumer": 1, "delta_from": -5,
      "delta_to": 5, "hkf_per_unit": -3})"));
}

TEST_F(CliCourse, RangesTextGivesTheReasonOfEveryBound) {
  const std::string text = Text(*Transport(), {"ranges"});
  EXPECT_EQ(
      text.substr(0, text.find("\n\n")),
      "Plan: the optimum that steps reaches from the north-west corner, HKF 435 ([ ] basic, * at the route "
      "limit):\n"
      "       O1    O2    O3    O4   a  u\n"
      "  D1    0   [5]     0  [10]  15  0\n"
      "  D2    0  [10]  [15]     0  25  5\n"
      "  D3  [5]     0     0   [5]  10  7\n"
      "   b    5    15    15    15\n"
      "   v   -3     2     4    11");
  EXPECT_NE(text.find("  D1 O1  10   at 0         13    -3   ∞  from: its own reduced cost reaches 0\n"),
            std::string::npos)
      << text;
  EXPECT_NE(
      text.find("  D1 O2   2  basic          0    -2   7  from: the reduced cost of D2 O4 reaches 0; to: the "
                "reduced cost of D3 O2 reaches 0\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("  D1 O1      -5     5            -3  from: D3 O1 reaches 0; to: D3 O4 reaches 0\n"),
            std::string::npos)
      << text;
}

TEST_F(CliCourse, PagesAreWrittenWholeAndSelfContained) {
  for (const char* command : {"assign", "ranges"}) {
    SCOPED_TRACE(command);
    const auto task = std::string(command) == "assign"
                          ? Make({{82, 83, 69, 92}, {77, 37, 49, 92}, {11, 69, 5, 86}, {8, 9, 98, 23}})
                          : Transport();
    std::string out, err;
    ASSERT_EQ(Run(*task, {command, "--html", Path("page.html")}, out, err), cli::kExitOk) << err;
    EXPECT_NE(out.find("Written: " + Path("page.html") + "\n"), std::string::npos);
    std::ifstream in(Path("page.html"));
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_TRUE(page.ends_with("</html>\n"));
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("src="), std::string::npos);
    EXPECT_NE(page.find(std::string(command) == "assign" ? "HKF 140." : "HKF 435"), std::string::npos);
  }
}

TEST_F(CliCourse, CheckGradesAStoredAssignment) {
  auto task = Make({{15, 10, 9}, {9, 15, 10}, {10, 12, 8}});
  for (int i = 0; i < 3; ++i) task->table.Tab[i][i].X = 1;  // the diagonal: 38
  std::string out, err;
  ASSERT_EQ(Run(*task, {"check"}, out, err), cli::kExitOk) << err;
  EXPECT_NE(out.find("  assignment: perfect\n"
                     "  assignment HKF: 38 (optimum 27)\n"
                     "  optimal assignment: no\n"
                     "  better: D1 O2, D2 O1 in place of D1 O1, D2 O2, HKF better by 11\n"),
            std::string::npos)
      << out;
  const nlohmann::json j = Json(*task, {"check"});
  EXPECT_EQ(j["assignment"], nlohmann::json::parse(R"({"perfect": true, "pairs": [[1, 1], [2, 2], [3, 3]],
      "objective": 38, "optimum": 27, "optimal": false,
      "exchange": {"remove": [[1, 1], [2, 2]], "add": [[1, 2], [2, 1]], "gain": 11}})"));

  // Two 1s in a row, none in another: not an assignment at all.
  task->table.Tab[0][1].X = 1;
  task->table.Tab[1][1].X = 0;
  ASSERT_EQ(Run(*task, {"check"}, out, err), cli::kExitOk) << err;
  EXPECT_TRUE(
      out.ends_with("  assignment: not perfect\n"
                    "  row D1: 2 ones, an assignment has exactly one\n"
                    "  row D2: 0 ones, an assignment has exactly one\n"))
      << out;
}

// The course's Czech terms come from the catalog; the symbols of a
// terminal without UTF-8 are ASCII.
TEST_F(CliCourse, CzechTextsComeFromTheCatalog) {
  const std::string assign = Text(*Make({{4, 1}, {2, 3}, {5, 6}}), {"assign", "--lang", "cs"});
  for (const char* line :
       {"Maďarská metoda: 3 × 2, minimalizace.\n", "Redukce řádků: odečtena minima řádků 0, 0, 0:\n",
        "Redukce sloupců: odečtena minima sloupců 2, 1, 0:\n",
        "Krycí čáry: řádky D1, D2, D3; 3 čáry pro n = 3: označené nuly jsou přiřazení.\n",
        "Přiřazení: D1 O2 (1), D2 O1 (2); HKF 3. Fiktivním řadám zbývá: D3.\n"}) {
    EXPECT_NE(assign.find(line), std::string::npos) << line << assign;
  }
  const std::string ranges = Text(*Transport(), {"ranges", "--lang", "cs"});
  EXPECT_NE(ranges.find("  Dvojice  δ od  δ do  HKF na jednotku  Důvod\n"), std::string::npos) << ranges;
  i18n::SetUtf8(false);
  const std::string plain = Text(*Transport(), {"ranges"});
  i18n::SetUtf8(true);
  EXPECT_NE(plain.find("   Pair  d from       d to  HKF per unit  Reason\n"), std::string::npos) << plain;
  // No bound is said in words where the terminal has no ∞, never as a "-".
  EXPECT_NE(plain.find("  D1 O1  10   at 0         13         -3  unbounded  from: its own reduced cost"),
            std::string::npos)
      << plain;
}

}  // namespace
