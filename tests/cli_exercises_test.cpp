// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// What generate writes for learning systems and exams, read back as their
// readers would: moodle.xml parsed by libxml2 and each Cloze sub-answer read
// by the embedded-answer grammar, every answer held against what steps
// --json and the manifest say of the task file; the groups and their files.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "cli/cli.h"
#include "tests/cli_support.h"

namespace {

using process_test::Shell;

// Runs generate into a test folder and reads the results back from outside: moodle.xml goes
// through ReadBank and ReadCloze, the PDFs through pdftotext. The answers found there are compared
// with manifest.json and with what steps or assign print as JSON for the same task file. The
// remaining tests cover the files of a run with groups, the LaTeX output of steps, and the refusal
// of --pdf without pdflatex. The fixture supplies the folder and the calls Path, Run, Json and
// Bytes. The tests that compile LaTeX are skipped where its tools are not installed.
class CliExercises : public cli_test::TaskFolder {
 protected:
  CliExercises() : TaskFolder("cli-exercises") {}
};

// Returns the first child element of that name, passing over the text nodes that white space
// leaves between elements. A null parent gives null, so calls can be nested without checking each
// level.
xmlNode* Child(const xmlNode* parent, const char* name) {
  for (xmlNode* c = parent != nullptr ? parent->children : nullptr; c != nullptr; c = c->next) {
    if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, reinterpret_cast<const xmlChar*>(name)) == 0)
      return c;
  }
  return nullptr;
}

std::string Text(const xmlNode* n) {
  if (n == nullptr) return "<missing>";
  // libxml2 resolves the XML escapes and joins CDATA sections here, so the result is the plain
  // content. The returned buffer belongs to the caller and must go back through xmlFree once
  // copied.
  xmlChar* c = xmlNodeGetContent(n);
  std::string s(reinterpret_cast<const char*>(c));
  xmlFree(c);
  return s;
}

std::string Attribute(const xmlNode* n, const char* name) {
  xmlChar* c = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
  // xmlGetProp gives null for an absent attribute, which becomes an empty string: absent and empty
  // look the same to the caller.
  std::string s = c != nullptr ? reinterpret_cast<const char*>(c) : "";
  xmlFree(c);
  return s;
}

// A question of the bank with its text still in HTML: only the XML layer around it has been
// undone.
struct Question {
  std::string type, name, category, text, text_format;
};

// The questions of a Moodle XML file in order, each cloze one with the
// category declared last before it.
std::vector<Question> ReadBank(const std::string& path) {
  std::vector<Question> bank;
  // XML_PARSE_NONET forbids fetching anything over the network while parsing.
  xmlDoc* doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
  EXPECT_NE(doc, nullptr) << path << " is no well-formed XML";
  // An EXPECT does not leave the function, so this return is needed. The caller then sees an empty
  // bank, and its check of the size fails.
  if (doc == nullptr) return bank;
  const xmlNode* quiz = xmlDocGetRootElement(doc);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(quiz->name)), "quiz");
  std::string category;
  for (const xmlNode* q = quiz->children; q != nullptr; q = q->next) {
    if (q->type != XML_ELEMENT_NODE) continue;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(q->name)), "question");
    Question r;
    r.type = Attribute(q, "type");
    // In Moodle's format a question of type "category" is no question but sets the category for
    // those after it, so it is remembered and not added to the bank.
    if (r.type == "category") {
      category = Text(Child(Child(q, "category"), "text"));
      continue;
    }
    r.category = category;
    r.name = Text(Child(Child(q, "name"), "text"));
    const xmlNode* text = Child(q, "questiontext");
    r.text_format = text != nullptr ? Attribute(text, "format") : "";
    r.text = Text(Child(text, "text"));
    bank.push_back(r);
  }
  // Frees the whole tree; the questions hold copies of their strings and stay valid.
  xmlFreeDoc(doc);
  return bank;
}

// One embedded answer as Moodle's Cloze grammar reads it:
// {points:TYPE:answer~answer...}, each answer "=text" or "%100%text", a
// NUMERICAL one "=value:tolerance".
struct SubAnswer {
  std::string label;  // the words before it on its line, tags dropped
  int points = 0;
  std::string type;
  std::vector<std::string> answers;
  std::string tolerance;
};

// Finds the sub-answers with one expression and takes their answers apart with two stricter ones.
// A part that fits neither is a test failure, not skipped in silence, and so is a brace left over
// in the text between the matches.
std::vector<SubAnswer> ReadCloze(const std::string& html) {
  std::vector<SubAnswer> out;
  // The answers may hold no braces, so a match cannot run on from one sub-answer into the next.
  const std::regex embedded(R"(\{([0-9]+):(NUMERICAL|SHORTANSWER):([^{}]*)\})");
  const std::regex numerical(R"(=(-?[0-9]+):([0-9]+))");
  const std::regex typed(R"((?:=|%100%)([^~#{}]+))");
  std::string rest;
  std::size_t from = 0;
  for (auto m = std::sregex_iterator(html.begin(), html.end(), embedded); m != std::sregex_iterator(); ++m) {
    // Collects what lies between the matches. A sub-answer too malformed to match stays in here
    // with its braces and is caught at the end.
    rest += html.substr(from, static_cast<std::size_t>(m->position()) - from);
    from = static_cast<std::size_t>(m->position() + m->length());
    SubAnswer a;
    std::string before = html.substr(0, static_cast<std::size_t>(m->position()));
    // Keeps what follows the last tag or line break. If there is neither, find_last_of returns
    // npos, and adding 1 wraps it to 0, which keeps the whole text.
    before = before.substr(std::min(before.size(), before.find_last_of(">\n") + 1));
    a.label = std::regex_replace(before, std::regex(" +$"), "");
    a.points = std::stoi((*m)[1]);
    a.type = (*m)[2];
    std::stringstream parts((*m)[3].str());
    // "~" separates the alternatives, so "=D1 O2~=D1O2" gives two parts and two answers.
    for (std::string part; std::getline(parts, part, '~');) {
      std::smatch p;
      if (a.type == "NUMERICAL" && std::regex_match(part, p, numerical)) {
        a.answers.push_back(p[1]);
        a.tolerance = p[2];
      } else if (a.type == "SHORTANSWER" && std::regex_match(part, p, typed)) {
        a.answers.push_back(p[1]);
      } else {
        ADD_FAILURE() << "not an answer of the grammar: " << part;
      }
    }
    out.push_back(a);
  }
  rest += html.substr(from);
  // Checked only after the tail behind the last match has been added, or a stray brace there would
  // be missed.
  EXPECT_EQ(rest.find_first_of("{}"), std::string::npos) << "a brace outside any sub-answer:\n" << html;
  return out;
}

// A cell of the JSON, which counts rows and columns from 1.
std::string CellName(const nlohmann::json& cell) {
  return "D" + std::to_string(cell[0].get<int>()) + " O" + std::to_string(cell[1].get<int>());
}

// One call of generate with the options that set it apart, and what is needed to ask steps for the
// same start.
struct Generation {
  const char* name;
  std::vector<std::string> args;
  const char* method;  // the steps' --method of the start; nullptr for an assignment
};

const Generation kRuns[] = {
    // Rates 1-4 make ties for the entering cell.
    {"ties", {"--size", "3x4", "--rates", "1-4", "--iterations", "1-3"}, "nw"},
    {"vogel_unbalanced", {"--start", "vogel", "--unbalanced", "supplier", "--degenerate", "start"}, "vogel"},
    {"limits_max", {"--start", "best", "--limits", "--maximise", "--iterations", "1-3"}, "best"},
    {"assignment", {"--assignment", "3"}, nullptr},
};

TEST_F(CliExercises, EveryClozeAnswerIsWhatStepsAndTheManifestSay) {
  // A folder name with XML's specials is the category, whole.
  const std::string folder = "a<b&c]]>d";
  // Set once some task has more than one right entering cell; checked after the runs.
  bool tied = false;
  for (const Generation& run : kRuns) {
    SCOPED_TRACE(run.name);
    const std::string dir = Path(run.name) + "/" + folder;
    std::vector<std::string> args{
        "generate", "--count", "3", "--moodle", "--moodle-weights", "start=2,entering=4,optimum=3",
        "-o",       dir};
    args.insert(args.end(), run.args.begin(), run.args.end());
    std::string err;
    ASSERT_EQ(Run(args, err), cli::kExitOk) << err;
    const nlohmann::json manifest = nlohmann::json::parse(Bytes(dir + "/manifest.json"));
    const std::vector<Question> bank = ReadBank(dir + "/moodle.xml");
    // Must hold before the loop, which reads the bank and the manifest by the same index and
    // relies on their order being the same.
    ASSERT_EQ(bank.size(), manifest["tasks"].size());
    for (std::size_t k = 0; k < bank.size(); ++k) {
      const Question& q = bank[k];
      const nlohmann::json& t = manifest["tasks"][k];
      const std::string file = t["file"];
      SCOPED_TRACE(file);
      EXPECT_EQ(q.type, "cloze");
      EXPECT_EQ(q.category, "$course$/VESTRIN/" + folder);
      EXPECT_EQ(q.name, "Task " + std::to_string(k + 1) + " (" + file + ")");
      EXPECT_EQ(q.text_format, "html");
      // Keyed by label, so its size is the number of different things asked. Comparing that size
      // below also finds a sub-answer that no check names.
      std::map<std::string, SubAnswer> asked;
      for (const SubAnswer& a : ReadCloze(q.text)) {
        EXPECT_TRUE(asked.emplace(a.label, a).second) << "asked twice: " << a.label;
        if (a.type == "NUMERICAL") {
          EXPECT_EQ(a.answers.size(), 1u) << a.label;
          EXPECT_EQ(a.tolerance, "0") << a.label;
        }
      }
      // Looks up with find, because the map's operator [] would add a missing label and falsify
      // the size checks. For a label not asked it reports the failure and returns INT64_MIN, so
      // the loop can go on.
      auto value = [&](const std::string& label) -> std::int64_t {
        const auto a = asked.find(label);
        if (a == asked.end()) {
          ADD_FAILURE() << "not asked: " << label << "\n" << q.text;
          return INT64_MIN;
        }
        return std::stoll(a->second.answers.at(0));
      };
      EXPECT_EQ(value("The optimum HKF:"), t["optimum"]);
      EXPECT_EQ(asked["The optimum HKF:"].points, 3);
      // An assignment has no start or potentials to ask for: the optimum is the only sub-answer,
      // and it is held against assign instead of steps.
      if (run.method == nullptr) {
        EXPECT_EQ(asked.size(), 1u);
        EXPECT_EQ(value("The optimum HKF:"), Json({"assign", dir + "/" + file, "--json"})["objective"]);
        continue;
      }
      // The label is compared as HTML source, so the quotation marks around the method's name are
      // still written as entities.
      const std::string start = std::string("HKF of the starting solution by the method &quot;") +
                                (run.method == std::string("nw")     ? "SZ roh"
                                 : run.method == std::string("best") ? "Nejlepsi"
                                                                     : "Vogel") +
                                "&quot;:";
      EXPECT_EQ(value(start), t["start_hkf"]);
      // Safe to index by operator [] here, as the line before has already reported a missing
      // label.
      EXPECT_EQ(asked[start].points, 2);
      // steps must begin with the method the task was generated for, since the potentials and the
      // first entering cell depend on the start.
      const nlohmann::json steps =
          Json({"steps", dir + "/" + file, "--method", run.method, "--fictitious-rate", "0", "--json"});
      EXPECT_EQ(value("The optimum HKF:"), steps["objective"]);
      const nlohmann::json& first = steps["iterations"][0];
      if (first["artificial"] != 0) {
        // Potentials with M are no numbers to type: only the two HKF asked.
        EXPECT_EQ(asked.size(), 2u);
        continue;
      }
      // Two HKF, the u without the first, and each v. With 3 u and 4 v that is 2 + 2 + 4 = 8, or
      // 10 once the entering cell and θ are added below.
      std::size_t expected = 2 + first["u"].size() - 1 + first["v"].size();
      for (std::size_t i = 1; i < first["u"].size(); ++i) {
        EXPECT_EQ(value("u" + std::to_string(i + 1) + " ="), first["u"][i]);
      }
      for (std::size_t j = 0; j < first["v"].size(); ++j) {
        EXPECT_EQ(value("v" + std::to_string(j + 1) + " ="), first["v"][j]);
        EXPECT_EQ(asked["v" + std::to_string(j + 1) + " ="].points, 1);
      }
      // The potentials are fixed only up to a common constant, so one of them has to be given
      // rather than asked.
      EXPECT_EQ(asked.count("u1 ="), 0u);
      // No entering cell means the start is already optimal, so neither the cell nor θ may be
      // asked.
      if (first["entering"].is_null()) {
        EXPECT_EQ(asked.size(), expected);
        continue;
      }
      expected += 2;
      EXPECT_EQ(asked.size(), expected);
      EXPECT_EQ(value("θ of the first iteration:"), first["theta"]);
      // Every cell that improves as much as the steps' own choice is right,
      // typed with a space or without.
      const SubAnswer& entering =
          asked["The cell that enters the basis in the first iteration (such as D1 O2):"];
      EXPECT_EQ(entering.type, "SHORTANSWER");
      EXPECT_EQ(entering.points, 4);
      const bool maximise = std::find(run.args.begin(), run.args.end(), "--maximise") != run.args.end();
      // Pairs of row and column from 0, to match the indices of the reduced costs.
      std::set<std::vector<int>> at_limit, basic;
      // The cells from 1, the reduced costs' matrix from 0.
      for (const auto& c : first["at_limit"]) at_limit.insert({c[0].get<int>() - 1, c[1].get<int>() - 1});
      for (const auto& c : first["basis"]) basic.insert({c[0].get<int>() - 1, c[1].get<int>() - 1});
      // How much one unit of change in the cell improves the total. When minimising, a reduced
      // cost of -3 gains 3. At its upper limit a cell can only be lowered, so the sign turns:
      // there a reduced cost of 3 gains 3 as well, and the two cells tie.
      auto gain = [&](int i, int j) {
        const std::int64_t r = first["reduced"][i][j];
        const std::int64_t better = maximise ? r : -r;
        return at_limit.count({i, j}) != 0 ? -better : better;
      };
      const int ei = first["entering"][0].get<int>() - 1, ej = first["entering"][1].get<int>() - 1;
      std::set<std::string> right;
      for (int i = 0; i < static_cast<int>(first["u"].size()); ++i) {
        for (int j = 0; j < static_cast<int>(first["v"].size()); ++j) {
          // Cells of the basis are no candidates to enter, so they are left out even if their gain
          // happened to be equal.
          if (basic.count({i, j}) == 0 && gain(i, j) == gain(ei, ej)) {
            // The indices go back to counting from 1 before the name is made: i = 0, j = 1 gives
            // "D1 O2", and the next line the form "D1O2".
            right.insert(CellName(nlohmann::json{i + 1, j + 1}));
            right.insert("D" + std::to_string(i + 1) + "O" + std::to_string(j + 1));
          }
        }
      }
      // Guards the conversions above: the cell that steps chose must itself be among the right
      // ones.
      EXPECT_EQ(right.count(CellName(first["entering"])), 1u);
      // Compared as sets, so the order of the alternatives is free, but one missing or one too
      // many fails.
      EXPECT_EQ(std::set<std::string>(entering.answers.begin(), entering.answers.end()), right);
      // Each right cell adds two spellings, so more than 2 entries means at least two cells.
      tied = tied || right.size() > 2;
    }
  }
  // Without a tie in some run, the comparison above would never test more than one right cell.
  EXPECT_TRUE(tied) << "no run had tied entering cells";
}

// Generates the same set twice to show that the seed decides the content, then checks that each
// task is filed under its own group in the manifest, the bank, the key and the sheets.
TEST_F(CliExercises, GroupsAreVariantsWithTheirOwnSheetsAndCategories) {
  const std::vector<std::string> args{"generate", "--groups",     "3",   "--count",  "2",      "--size",
                                      "3x4",      "--iterations", "2-3", "--moodle", "--seed", "77"};
  auto generate = [&](const std::string& dir) {
    std::vector<std::string> a = args;
    a.insert(a.end(), {"-o", dir});
    std::string err;
    EXPECT_EQ(Run(a, err), cli::kExitOk) << err;
  };
  // Both folders end in "run" because that last part goes into the Moodle category; with different
  // names moodle.xml could not be the same byte for byte.
  generate(Path("one/run"));
  generate(Path("two/run"));
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(Path("one/run")))
    names.insert(e.path().filename());
  const std::set<std::string> expected{"A01.vsn",       "A01.csv",      "A02.vsn",      "A02.csv",
                                       "B01.vsn",       "B01.csv",      "B02.vsn",      "B02.csv",
                                       "C01.vsn",       "C01.csv",      "C02.vsn",      "C02.csv",
                                       "tasks-A.html",  "tasks-B.html", "tasks-C.html", "key.html",
                                       "manifest.json", "moodle.xml",   ".vestrin-set"};
  // The exact set of names, so a file left behind by the generation fails as well as a missing
  // one.
  EXPECT_EQ(names, expected);
  for (const std::string& n : names) EXPECT_EQ(Bytes(Path("one/run/" + n)), Bytes(Path("two/run/" + n))) << n;

  const nlohmann::json manifest = nlohmann::json::parse(Bytes(Path("one/run/manifest.json")));
  const std::vector<Question> bank = ReadBank(Path("one/run/moodle.xml"));
  ASSERT_EQ(manifest["tasks"].size(), 6u);
  ASSERT_EQ(bank.size(), 6u);
  const std::string key = Bytes(Path("one/run/key.html"));
  std::set<std::string> tasks;
  for (std::size_t k = 0; k < 6; ++k) {
    const nlohmann::json& t = manifest["tasks"][k];
    // Two tasks to a group, in order: k = 3 gives group 3 / 2 = 1, which is B, and number 3 % 2 +
    // 1 = 2, so B02.vsn.
    const std::string group(1, static_cast<char>('A' + k / 2));
    const std::string file = group + "0" + std::to_string(k % 2 + 1) + ".vsn";
    SCOPED_TRACE(file);
    EXPECT_EQ(t["group"], group);
    EXPECT_EQ(t["file"], file);
    // Each variant keeps the promises and is a task of its own.
    const nlohmann::json steps =
        Json({"steps", Path("one/run/" + file), "--method", "nw", "--fictitious-rate", "0", "--json"});
    int entered = 0;
    // Counts the iterations in which a cell enters. One without an entering cell improves nothing
    // and is not counted, so "--iterations 2-3" bounds this number and not the length of the list.
    for (const auto& it : steps["iterations"]) entered += it["entering"].is_null() ? 0 : 1;
    EXPECT_EQ(t["improvements"], entered);
    EXPECT_GE(entered, 2);
    EXPECT_LE(entered, 3);
    // insert reports false for content already seen, so two equal files among the six fail here.
    EXPECT_TRUE(tasks.insert(Bytes(Path("one/run/" + file))).second);
    const std::string heading = "Group " + group + ", task " + std::to_string(k % 2 + 1) + " (" + file + ")";
    EXPECT_EQ(bank[k].name, heading);
    EXPECT_EQ(bank[k].category, "$course$/VESTRIN/run/" + group);
    EXPECT_NE(key.find("title=\"" + heading + "\""), std::string::npos);
    for (const char sheet : {'A', 'B', 'C'}) {
      const std::string page = Bytes(Path(std::string("one/run/tasks-") + sheet + ".html"));
      // Requires the heading on the sheet of its own group and its absence from the other two.
      EXPECT_EQ(page.find("<h2>" + heading + "</h2>") != std::string::npos, sheet == group[0]) << sheet;
    }
  }
}

// Compiles an exam in each language, turns the PDFs back into text and looks for the manifest's
// numbers in the key, task by task in the order of the manifest.
TEST_F(CliExercises, TheLatexExamCompilesAndItsKeyHoldsTheManifestsNumbers) {
  if (std::system("command -v pdflatex >/dev/null 2>&1 && command -v pdftotext >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "pdflatex or pdftotext is not installed (scripts/install-deps.sh test installs them)";
  }
  // The sentences are kept as the PDF's text shows them, up to the number, which the loop appends
  // from the manifest.
  const struct {
    const char* lang;
    std::vector<std::string> args;
    const char* heading;  // of the first group's first task
    const char* start;    // the key's sentence of the start, up to its HKF
    const char* optimum;  // and of the optimum
  } runs[] = {
      {"en",
       {"--size", "3x4", "--unbalanced", "consumer", "--iterations", "2-3"},
       "Group A, task 1 (A01.vsn)",
       "The start by the method “SZ roh”: HKF = ",
       "The optimum: HKF = "},
      {"cs",
       {"--size", "3x3-4", "--limits", "--start", "vogel", "--iterations", "1-3"},
       "Skupina A, úloha 1 (A01.vsn)",
       // Czech quotes, „Vogel“: pdftotext reads no character for the low
       // opening one of the CS fonts.
       "Výchozí řešení metodou Vogel“: HKF = ",
       "Optimum: HKF = "},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.lang);
    // A folder name with LaTeX's specials: the files never name it.
    const std::string dir = Path(std::string(run.lang) + "/50% of #1 & $_{x}");
    std::vector<std::string> args{"generate", "--pdf",  "--groups", "2",  "--count",
                                  "2",        "--lang", run.lang,   "-o", dir};
    args.insert(args.end(), run.args.begin(), run.args.end());
    std::string err;
    ASSERT_EQ(Run(args, err), cli::kExitOk) << err;
    // pdflatex writes these next to its output; they must be gone when generate returns.
    for (const char* left : {"tasks-A.aux", "tasks-A.log", "key.aux", "key.log"}) {
      EXPECT_FALSE(std::filesystem::exists(dir + "/" + left)) << left;
    }
    std::string sheet, key;
    ASSERT_EQ(Shell("pdftotext -enc UTF-8 '" + dir + "/tasks-B.pdf' -", sheet), 0);
    ASSERT_EQ(Shell("pdftotext -enc UTF-8 '" + dir + "/key.pdf' -", key), 0);
    EXPECT_NE(key.find(run.heading), std::string::npos) << key;
    // The sheet leaves the amounts blank: it holds no HKF at all.
    EXPECT_EQ(sheet.find("HKF"), std::string::npos) << sheet;
    const nlohmann::json manifest = nlohmann::json::parse(Bytes(dir + "/manifest.json"));
    ASSERT_EQ(manifest["tasks"].size(), 4u);
    // Moves to the end of each task found, so that the next search cannot match a sentence of an
    // earlier one.
    std::size_t from = 0;
    for (const nlohmann::json& t : manifest["tasks"]) {
      const std::string file = t["file"];
      SCOPED_TRACE(file);
      const std::size_t at = key.find("(" + file + ")", from);
      ASSERT_NE(at, std::string::npos);
      // True in exactly one of two cases: the file is on sheet B, or its group is A. A task on
      // both sheets' side or on neither fails.
      EXPECT_NE(sheet.find("(" + file + ")") != std::string::npos, t["group"] == "A");
      const std::size_t start =
          key.find(run.start + std::to_string(t["start_hkf"].get<std::int64_t>()) + ".", at);
      const std::size_t optimum =
          key.find(run.optimum + std::to_string(t["optimum"].get<std::int64_t>()), at);
      EXPECT_NE(start, std::string::npos) << key.substr(at, 400);
      EXPECT_NE(optimum, std::string::npos) << key.substr(at, 400);
      // Fixes the order of the two sentences, on which the count of tables between them rests.
      EXPECT_LT(start, optimum);
      // Every improvement has its table between them.
      std::size_t tables = 0;
      for (std::size_t p = key.find(run.lang == std::string("en") ? "Table " : "Tabulka ", start);
           p != std::string::npos && p < optimum;
           p = key.find(run.lang == std::string("en") ? "Table " : "Tabulka ", p + 1)) {
        ++tables;
      }
      // One table more than there are improvements: a task improved twice must show three between
      // the two sentences.
      EXPECT_EQ(tables, t["improvements"].get<std::size_t>() + 1);
      from = optimum;
    }
  }
}

TEST_F(CliExercises, StepsLatexWritesOneCourseWhateverTheFileIsCalled) {
  if (std::system("command -v pdflatex >/dev/null 2>&1 && command -v pdftotext >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "pdflatex or pdftotext is not installed (scripts/install-deps.sh test installs them)";
  }
  std::string err;
  ASSERT_EQ(Run({"generate", "--size", "3x3", "--iterations", "2-2", "-o", Path("one")}, err), cli::kExitOk)
      << err;
  // The heading is the file's name, every special of LaTeX in it escaped.
  const std::string name = "50% #2 & {a} $b$ \\<>|_^~.vsn";
  // Copied, not generated, under the difficult name, so only the name can upset the LaTeX.
  std::filesystem::copy_file(Path("one/01.vsn"), Path(name));
  ASSERT_EQ(Run({"steps", Path(name), "--latex", Path("course.tex")}, err), cli::kExitOk) << err;
  std::string out;
  ASSERT_EQ(
      Shell("cd '" + Path("") + "' && pdflatex -interaction=nonstopmode -halt-on-error course.tex", out), 0)
      << out;
  ASSERT_EQ(Shell("pdftotext -enc UTF-8 '" + Path("course.pdf") + "' -", out), 0);
  std::replace(out.begin(), out.end(), '\n', ' ');  // the long heading wraps
  EXPECT_NE(out.find("50% #2 & {a} $b$ \\<>|"), std::string::npos) << out;
  const nlohmann::json steps = Json({"steps", Path(name), "--json"});
  // The " (" after the number makes sure that it is matched to its last digit.
  EXPECT_NE(out.find("HKF = " + std::to_string(steps["objective"].get<std::int64_t>()) + " ("),
            std::string::npos);
  // Two misuses, a command that has no LaTeX output and two task files for one document. Both must
  // be refused before c.tex is created.
  for (const auto& c :
       {std::vector<std::string>{"check", Path(name), "--latex", Path("c.tex")},
        std::vector<std::string>{"steps", Path(name), Path(name), "--latex", Path("c.tex")}}) {
    EXPECT_EQ(Run(c, err), cli::kExitUsage);
    EXPECT_EQ(err, c[0] == "check"
                       ? "vestrin-cli: --latex applies to steps (see vestrin-cli --help)\n"
                       : "vestrin-cli: --latex writes one document; give one task file with it (see "
                         "vestrin-cli --help)\n");
  }
  EXPECT_FALSE(std::filesystem::exists(Path("c.tex")));
}

TEST_F(CliExercises, PdfWithoutPdflatexIsRefusedAndWritesNothing) {
  // Copied into a string, since the pointer from getenv may no longer be valid after setenv.
  const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  // Points the search path at the test's folder, which holds no pdflatex, so the lookup fails even
  // on a machine that has it.
  setenv("PATH", Path("").c_str(), 1);
  std::string err;
  const int status = Run({"generate", "--pdf", "-o", Path("never")}, err);
  // Restored before the checks, as the variable belongs to the whole process and later tests look
  // for their tools through it.
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(status, cli::kExitUsage);
  EXPECT_EQ(err,
            "vestrin-cli: --pdf needs pdflatex, which is not installed (Debian: texlive-latex-base, "
            "texlive-latex-recommended, texlive-lang-czechslovak); --latex alone writes the .tex files (see "
            "vestrin-cli --help)\n");
  // The refusal must come before the output folder is made, not after the tasks have been written.
  EXPECT_FALSE(std::filesystem::exists(Path("never")));
}

}  // namespace
