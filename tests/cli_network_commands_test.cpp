// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// vestrin-cli transship and bottleneck through RunCli: every refusal of a
// network or a task with its exact message and status; the JSON a grader
// reads, checked by its own certificates (flows that balance at every node,
// potentials that price the plan); the rewritten task written by -o solved
// to the same optimum by the optimum command; the pages.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

#include "cli/cli.h"
#include "tests/cli_support.h"

namespace {

// Every test runs the tool in this process through RunCli and judges it by exit status, captured
// streams and files in the fixture's folder. Run is the base: Json builds on it for runs that must
// succeed, and Write supplies the input files.
class CliNetwork : public cli_test::TaskFolder {
 protected:
  CliNetwork() : TaskFolder("cli-network") {}

  // Both strings are overwritten on each call, so a test may pass the same pair to several runs
  // and still see only the last run's text.
  int Run(std::vector<std::string> args, std::string& out, std::string& err) const {
    std::ostringstream o, e;
    const int status = cli::RunCli(args, o, e);
    out = o.str();
    err = e.str();
    return status;
  }
  // The stream is a temporary destroyed at the end of its statement, so the text is flushed and
  // the file closed before the path is returned and a run can read it. A second call with the same
  // name replaces the earlier content.
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }
  // The arguments are taken by value, so appending the option leaves the caller's list alone. The
  // status check is EXPECT because ASSERT cannot be used in a function that returns a value. After
  // a failed run the parse still happens, and text that is not JSON makes it throw, which fails
  // the test as well.
  nlohmann::json Json(std::vector<std::string> args) const {
    std::string out, err;
    args.push_back("--json");
    EXPECT_EQ(Run(args, out, err), cli::kExitOk) << err;
    return nlohmann::json::parse(out);
  }
};

// Balanced: 50 + 40 offered, 30 + 60 required, so no fictitious line is needed. The limit of 80 on
// DC to W2 shapes the optimum: F1 and F2 send 40 each through DC, W2 keeps 60 of the 80 and passes
// 20 to W1, and F1 sends the last 10 straight to W1. The cost is 16000 + 12000 + 8000 + 4000 +
// 9000 = 49000.
constexpr const char* kNetwork =
    "# two plants, a centre, two warehouses that ship to each other\n"
    "nodes;kind;amount\n"
    "F1;D;50\n"
    "F2;D;40\n"
    "DC;P;0\n"
    "W1;O;30\n"
    "W2;O;60\n"
    "arcs;to;rate;limit\n"
    "F1;F2;200;10\n"
    "F1;DC;400\n"
    "F1;W1;900\n"
    "F2;DC;300\n"
    "DC;W2;100;80\n"
    "W1;W2;300\n"
    "W2;W1;200\n";

TEST_F(CliNetwork, TransshipRefusesBadNetworksByRowAndCause) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> extra;
    int status;
    std::string message;  // after "vestrin-cli: FILE: "
  };
  // These are rows 1 to 3, so whatever a case appends starts on row 4: the heading "arcs" is row 4
  // and the first arc row 5, which the expected messages count on.
  const std::string nodes = "nodes,kind,amount\nA,D,5\nB,O,5\n";
  // The sums behind the later cases: with capacities 4 and 3 out of A, only 7 of the 9 can leave,
  // hence 2 without a way. The unreachable consumer sits in a balanced network (5 = 3 + 2), so
  // balance cannot be the cause reported. A limit of 0 closes an arc as if it were absent. The
  // unbalanced network alone gives the usage status, since an option on the command line settles
  // it.
  const Case cases[] = {
      {"empty",
       "# nothing\n",
       {},
       cli::kExitBadInput,
       "row 1, column 1: the file holds no network; it must begin with \"nodes\""},
      {"no nodes block",
       "arcs\nA,B,1\n",
       {},
       cli::kExitBadInput,
       "row 1, column 1: \"arcs\" where the network must begin with the block \"nodes\""},
      {"named twice",
       "uzly\nA,D,5\nA,O,5\nhrany\nA,A,1\n",
       {},
       cli::kExitBadInput,
       "row 3, column 1: the node \"A\" is named twice (first on row 2)"},
      {"unknown kind",
       "nodes\nA,X,5\n",
       {},
       cli::kExitBadInput,
       "row 2, column 2: \"X\" is no kind of node: D (a supplier), O (a consumer) or P (a transit point)"},
      {"negative amount",
       "nodes\nA,D,-5\n",
       {},
       cli::kExitBadInput,
       "row 2, column 3: \"-5\" is not a whole number from 0 to 2147483647"},
      {"transit point with an amount",
       "nodes\nA,P,5\n",
       {},
       cli::kExitBadInput,
       "row 2, column 3: a transit point has nothing of its own, its amount is 0; a node that offers or requires "
       "something is D or O, and it passes goods on as well when it has arcs in and out"},
      {"arcs missing", nodes, {}, cli::kExitBadInput, "row 4, column 1: the block \"arcs\" is missing"},
      {"arc to an unknown node",
       nodes + "arcs\nA,C,1\n",
       {},
       cli::kExitBadInput,
       "row 5, column 2: \"C\" is no node of the block \"nodes\""},
      {"negative rate",
       nodes + "arcs\nA,B,-1\n",
       {},
       cli::kExitBadInput,
       "row 5, column 3: \"-1\" is not a whole number from 0 to 65535"},
      {"arc to itself",
       nodes + "arcs\nA,A,1\n",
       {},
       cli::kExitBadInput,
       "row 5, column 2: an arc from \"A\" to itself"},
      {"second arc",
       nodes + "arcs\nA,B,1\nA,B,2\n",
       {},
       cli::kExitBadInput,
       "row 6, column 1: a second arc from \"A\" to \"B\" (the first on row 5)"},
      {"second nodes block",
       nodes + "arcs\nA,B,1\nnodes\n",
       {},
       cli::kExitBadInput,
       "row 6, column 1: a second block \"nodes\""},
      {"a value too many",
       nodes + "arcs\nA,B,1,2,3\n",
       {},
       cli::kExitBadInput,
       "row 5, column 5: more values than the block has columns"},
      {"nothing offered",
       "nodes\nA,D,0\nB,O,0\narcs\nA,B,1\n",
       {},
       cli::kExitBadInput,
       "the suppliers offer nothing"},
      {"unreachable consumer",
       "nodes\nA,D,5\nB,O,3\nC,O,2\narcs\nA,B,1\nC,B,1\n",
       {},
       cli::kExitBadInput,
       "the consumer \"C\" cannot be reached: no path of arcs leads to it from a supplier that offers something"},
      {"reached only by a closed arc",
       "nodes\nA,D,5\nB,O,5\narcs\nA,B,1,0\n",
       {},
       cli::kExitBadInput,
       "the consumer \"B\" cannot be reached: no path of arcs leads to it from a supplier that offers something"},
      {"capacities too small",
       "nodes\nA,D,9\nT,P,0\nB,O,9\narcs\nA,T,1,4\nT,B,1\nA,B,5,3\n",
       {},
       cli::kExitBadInput,
       "infeasible: the arcs and their capacities leave 2 of the goods without a way"},
      {"more offered than required",
       "nodes\nA,D,7\nB,O,5\narcs\nA,B,1\n",
       {},
       cli::kExitUsage,
       "the network is not balanced (offered 7, required 5): a fictitious consumer takes 2; give its rate with "
       "--fictitious-rate N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Write("net.csv", c.text);
    std::vector<std::string> args{"transship", file};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    std::string out, err;
    EXPECT_EQ(Run(args, out, err), c.status);
    // The whole of standard error is compared, so a second message or a missing line end fails
    // too.
    EXPECT_EQ(err, "vestrin-cli: " + file + ": " + c.message + "\n");
    EXPECT_EQ(out, "");
  }
}

// The answer holds together on the network: each node's balance, the
// capacities, the cost as the sum of its arcs, and what passes the centre.
TEST_F(CliNetwork, TransshipJsonBalancesAtEveryNode) {
  const std::string file = Write("net.csv", kNetwork);
  const nlohmann::json j = Json({"transship", file});
  // The sign convention of the balance: positive for what a node offers, negative for what it
  // requires, 0 for the transit point.
  const std::map<std::string, int> own{{"F1", 50}, {"F2", 40}, {"DC", 0}, {"W1", -30}, {"W2", -60}};
  // Each arc maps to its rate and its limit, with -1 for an arc without a limit. The table repeats
  // kNetwork by hand, so the two must be changed together.
  const std::map<std::pair<std::string, std::string>, std::pair<int, int>> arcs{
      {{"F1", "F2"}, {200, 10}}, {{"F1", "DC"}, {400, -1}}, {{"F1", "W1"}, {900, -1}},
      {{"F2", "DC"}, {300, -1}}, {{"DC", "W2"}, {100, 80}}, {{"W1", "W2"}, {300, -1}},
      {{"W2", "W1"}, {200, -1}}};
  std::map<std::string, std::int64_t> net;
  std::int64_t cost = 0, into_centre = 0;
  for (const auto& f : j["flows"]) {
    // A flow on an arc the network does not have makes at() throw, so an invented route fails the
    // test.
    const auto arc = arcs.at({f["from"], f["to"]});
    const std::int64_t x = f["amount"];
    // The answer lists only arcs that carry something; an arc with amount 0 must not appear.
    EXPECT_GT(x, 0);
    if (arc.second >= 0) {
      EXPECT_LE(x, arc.second);
    }
    // Outflow counts up and inflow down, so a finished node shows its own amount. W2 sends 20 and
    // receives 80, which gives -60.
    net[f["from"]] += x;
    net[f["to"]] -= x;
    cost += x * arc.first;
    if (f["to"] == "DC") into_centre += x;
  }
  // Indexing creates a 0 for a node that appears in no flow, so a supplier left out of the plan
  // fails here rather than being skipped.
  for (const auto& [node, amount] : own) EXPECT_EQ(net[node], amount) << node;
  EXPECT_EQ(j["objective"], cost);
  // The buffer equals the total of the goods offered, the most that could pass through one node.
  EXPECT_EQ(j["buffer"], 90);
  const nlohmann::json centre = {{"amount", into_centre}, {"node", "DC"}};
  // The entry is compared as a whole object, so the amount must match the inflow summed above as
  // well as the name.
  EXPECT_NE(std::find(j["through"].begin(), j["through"].end(), centre), j["through"].end());
  // The rewritten task: F1 sends to F2, DC and W1 only; F2 receives as well.
  EXPECT_EQ(j["task"]["rows"], nlohmann::json({"F1", "F2", "DC", "W1", "W2"}));
  // F1 has no column because no arc leads into it.
  EXPECT_EQ(j["task"]["columns"], nlohmann::json({"F2", "DC", "W1", "W2"}));
  // A null rate means there is no arc, here from F1 to W2. In the limits below, null stands both
  // for an unlimited arc and for a missing one.
  EXPECT_EQ(j["task"]["rates"][0], nlohmann::json({200, 400, 900, nullptr}));
  EXPECT_EQ(j["task"]["limits"][0], nlohmann::json({10, nullptr, nullptr, nullptr}));
  // The buffer is added to a node's row and column alike when it can pass goods on. F1 receives
  // nothing and keeps its plain 50. Both sides then sum to 450: 50 + 130 + 3 * 90 here, and 90 +
  // 90 + 120 + 150 in the capacities.
  EXPECT_EQ(j["task"]["supplies"], nlohmann::json({50, 40 + 90, 90, 90, 90}));
  EXPECT_EQ(j["task"]["capacities"], nlohmann::json({90, 90, 30 + 90, 60 + 90}));
  // The two objectives agree only if the buffer amounts add no cost to the rewritten task.
  EXPECT_EQ(j["steps"]["objective"], j["objective"]);
  EXPECT_EQ(j["steps"]["status"], "optimal");
}

// -o keeps the rewritten task as a task file, which the exact optimum of the
// tool solves to the network's optimum; an unbalanced network is balanced
// by its fictitious line, at the rate given.
TEST_F(CliNetwork, TheRewrittenTaskHasTheNetworksOptimum) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> extra;
  };
  // The gaps are 7 - 5 = 2 for a fictitious consumer and 7 - 4 = 3 for a fictitious supplier. No
  // objective is written down; each case only requires that two separate solutions agree.
  const Case cases[] = {
      {"balanced with capacities", kNetwork, {}},
      {"more offered", "nodes\nA,D,7\nT,P,0\nB,O,5\narcs\nA,T,1\nT,B,1\nA,B,3\n", {"--fictitious-rate", "2"}},
      {"more required",
       "nodes\nA,D,4\nT,P,0\nB,O,5\nC,O,2\narcs\nA,T,1\nT,B,1\nT,C,4\n",
       {"--fictitious-rate", "9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Write("net.csv", c.text), task = Path("rewritten.vsn");
    // The cases share one output name, so from the second on a task file already stands there and
    // --force is needed to replace it.
    std::vector<std::string> args{"transship", file, "-o", task, "--force"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const nlohmann::json j = Json(args);
    EXPECT_EQ(j["written"], task);
    // This run sees only the written file, so a rate, limit or margin lost in writing can show up
    // as a different optimum.
    const nlohmann::json optimum = Json({"optimum", task});
    EXPECT_EQ(optimum["optimum"]["objective"], j["objective"]) << optimum.dump();
  }
}

// A rewritten task of more than 50 rows is solved, but no task file holds it.
TEST_F(CliNetwork, ATaskFileTakesNoMoreThan50Lines) {
  // One consumer of 51 and 51 suppliers of 1 each keep the network balanced. No arc leads into a
  // supplier, so the rewritten task has 51 rows but a single column, and only the row count breaks
  // the limit.
  std::string text = "nodes\nB,O,51\n";
  for (int k = 0; k < 51; ++k) text += "A" + std::to_string(k) + ",D,1\n";
  text += "arcs\n";
  for (int k = 0; k < 51; ++k) text += "A" + std::to_string(k) + ",B," + std::to_string(k) + "\n";
  const std::string file = Write("net.csv", text), task = Path("rewritten.vsn");
  std::string out, err;
  // The same network must first succeed without -o, which shows that the refusal below comes from
  // the file format and not from the solver.
  EXPECT_EQ(Run({"transship", file}, out, err), cli::kExitOk) << err;
  EXPECT_EQ(Run({"transship", file, "-o", task}, out, err), cli::kExitBadInput);
  EXPECT_EQ(err,
            "vestrin-cli: " + task +
                ": the rewritten task does not fit a task file: it has 51 rows and 1 columns, a task file at "
                "most 50 of each\n");
  EXPECT_FALSE(std::filesystem::exists(task));
}

// The reports speak Czech from the catalogue, with its diacritics.
TEST_F(CliNetwork, CzechComesFromTheCatalogue) {
  const std::string file = Write("net.csv", kNetwork);
  std::string out, err;
  ASSERT_EQ(Run({"transship", file, "--lang", "cs"}, out, err), cli::kExitOk) << err;
  EXPECT_NE(out.find("Krok 1: síť přepsaná na dopravní úlohu."), std::string::npos);
  // DC passes on the 80 its outgoing arc allows, and W2 passes on 20 of the 80 it receives. F1 is
  // not listed, having no arc in.
  EXPECT_NE(out.find("Přes překladiště projde: F2 0, DC 80, W1 0, W2 20."), std::string::npos);
}

TEST_F(CliNetwork, BottleneckRefusesWhatItCannotSolve) {
  auto infeasible = std::make_unique<cli::Task>();
  const int small[2][2] = {{1, 2}, {3, 4}}, fives[2] = {5, 5};
  cli_test::SetTask(*infeasible, small, fives, fives);
  infeasible->options[MezniZpusobilost] = 1;
  // Both routes into the first consumer are limited to 2, so at most 4 of its 5 can arrive. The 9
  // on the other routes exceeds any margin and does not bind.
  for (int i = 0; i < 2; ++i) {
    infeasible->table.Tab[i][0].M = 2;
    infeasible->table.Tab[i][1].M = 9;
  }
  auto fixed = std::make_unique<cli::Task>();
  cli_test::SetTask(*fixed, small, fives, fives);
  // The option alone brings the refusal; the test writes no fixed charges into the table.
  fixed->options[SekNaklChar] = 1;
  struct Case {
    const char* name;
    // A reference, not a copy, so the two task pointers above must outlive the table of cases.
    const cli::Task& task;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"limits too small", *infeasible, cli::kExitBadInput,
       "infeasible: no plan meets every margin within the route limits: O1 needs 5; no supplier has routes "
       "to them without a limit; the limited routes from the other suppliers bring at most 4: 4 < 5."},
      {"fixed costs", *fixed, cli::kExitBadInput,
       "with \"Sek. nakl. char.\" the objective is not linear, so bottleneck does not apply; vestrin-cli optimum "
       "FILE solves it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTask("task.vsn", c.task);
    std::string out, err;
    EXPECT_EQ(Run({"bottleneck", Path("task.vsn")}, out, err), c.status);
    std::string expected = "vestrin-cli: " + Path("task.vsn") + ": " + c.message + "\n";
    // The message about fixed costs quotes a command with FILE in it, where the tool prints the
    // real path. The other message has no such word and stays as it is.
    if (const auto p = expected.find("FILE"); p != std::string::npos)
      expected.replace(p, 4, Path("task.vsn"));
    EXPECT_EQ(err, expected);
  }
}

// The plan is priced by its own proof: u_i + v_j = C_ij on every route that
// carries something (no limits: those are basic), u_i + v_j <= C_ij on the
// other routes within T; no route of the plan is slower than T; the last
// threshold's cut holds.
TEST_F(CliNetwork, BottleneckJsonCarriesItsCertificates) {
  auto task = std::make_unique<cli::Task>();
  // The one matrix serves as times and as rates: T is its largest entry in use, the total its sum
  // weighted by the amounts. Both margins sum to 50.
  const int c[3][4] = {{10, 2, 20, 11}, {12, 7, 9, 20}, {4, 14, 16, 18}};
  const int a[3] = {15, 25, 10}, b[4] = {5, 15, 15, 15};
  cli_test::SetTask(*task, c, a, b);
  WriteTask("task.vsn", *task);
  const nlohmann::json j = Json({"bottleneck", Path("task.vsn")});
  const std::int64_t time = j["time"];
  std::vector<std::int64_t> row(3, 0), column(4, 0);
  std::int64_t total = 0, slowest = 0;
  const auto& u = j["proof"]["u"];
  const auto& v = j["proof"]["v"];
  for (const auto& cell : j["plan"]) {
    // The plan's cells are [supplier, consumer, amount] with numbers from 1, while the arrays here
    // count from 0.
    const int i = cell[0].get<int>() - 1, k = cell[1].get<int>() - 1;
    const std::int64_t x = cell[2];
    row[i] += x, column[k] += x;
    total += x * c[i][k];
    slowest = std::max<std::int64_t>(slowest, c[i][k]);
    // Equality on the used routes, together with the inequality on the allowed ones below, proves
    // that no plan within T is cheaper.
    EXPECT_EQ(u[i].get<std::int64_t>() + v[k].get<std::int64_t>(), c[i][k]);
  }
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 4; ++k) {
      if (c[i][k] <= time) {
        // Routes slower than T are barred from the plan, so their prices prove nothing and are not
        // tested.
        EXPECT_LE(u[i].get<std::int64_t>() + v[k].get<std::int64_t>(), c[i][k]);
      }
    }
  }
  EXPECT_EQ(row, std::vector<std::int64_t>(std::begin(a), std::end(a)));
  EXPECT_EQ(column, std::vector<std::int64_t>(std::begin(b), std::end(b)));
  // Equality matters: a T larger than the slowest route used would not be the least time.
  EXPECT_EQ(slowest, time);
  EXPECT_EQ(j["total"], total);
  const auto& last = j["thresholds"].back();
  EXPECT_EQ(last["time"], time);
  // The last threshold asks for a plan strictly faster than T; that it has none is what makes T
  // minimal.
  EXPECT_FALSE(last["feasible"]);
  std::int64_t need = 0, offer = 0;
  for (const auto& k : last["consumers"]) need += b[k.get<int>() - 1];
  for (const auto& i : last["suppliers"]) offer += a[i.get<int>() - 1];
  // With T = 14, consumers 2, 3 and 4 need 45, but only suppliers 1 and 2 reach them in less than
  // 14, and they offer 15 + 25 = 40.
  EXPECT_LT(offer, need);
  // No supplier outside the cut has a route faster than T to its consumers.
  for (int i = 1; i <= 3; ++i) {
    // Suppliers inside the cut are already counted in the offer. One outside it must be too slow
    // for every consumer of the cut, or the offer would be understated: supplier 3 has 14, 16 and
    // 18, none below 14.
    if (std::find(last["suppliers"].begin(), last["suppliers"].end(), i) != last["suppliers"].end()) continue;
    for (const auto& k : last["consumers"]) EXPECT_GE(c[i - 1][k.get<int>() - 1], time);
  }
}

TEST_F(CliNetwork, PagesHoldTheRewriteTheCourseAndTheAnswer) {
  const std::string file = Write("net.csv", kNetwork);
  auto task = std::make_unique<cli::Task>();
  // The same numbers as in the certificate test, so the least time expected on the page is again
  // 14.
  const int times[3][4] = {{10, 2, 20, 11}, {12, 7, 9, 20}, {4, 14, 16, 18}};
  const int offered[3] = {15, 25, 10}, required[4] = {5, 15, 15, 15};
  cli_test::SetTask(*task, times, offered, required);
  WriteTask("task.vsn", *task);
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> parts;
  };
  // Both commands write the same page name, so the second replaces the first one's page, and
  // without --force. The arrow is sought in its escaped form because the page is HTML.
  const Case cases[] = {
      {{"transship", file, "--html", Path("page.html")},
       {"Step 1: the network rewritten", "id=\"course\"", "Step 3: the answer on the network",
        "DC -&gt; W2"}},
      {{"bottleneck", Path("task.vsn"), "--html", Path("page.html")},
       {"Threshold 1:", "id=\"course\"", "The least time T = 14"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    std::string out, err;
    // ASSERT stops here on a failed run, since otherwise the page read next could be the one left
    // by the case before.
    ASSERT_EQ(Run(c.args, out, err), cli::kExitOk) << err;
    std::ifstream in(Path("page.html"));
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& part : c.parts) EXPECT_NE(page.find(part), std::string::npos) << part;
    // The closing tag must be the very last bytes, so a page cut short fails even if it holds all
    // the parts.
    EXPECT_TRUE(page.ends_with("</html>\n"));
    EXPECT_NE(out.find("Written: " + Path("page.html")), std::string::npos);
  }
}

}  // namespace
