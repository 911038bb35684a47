// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The practice course: every stage of the textbook 3 x 4 task with right and
// wrong entries and their exact hints, in English and in Czech; whole courses
// of random tasks (limits, maximise, artificial lines) walked by the revealed
// entries, which must always be accepted; the refusals of the panel's task.
//
// Sections: the textbook table stage by stage and the reduced costs, in both
// languages; the last table, bounded, maximised and artificial tables; whole
// random courses; parsing values; the panel's refused task.
#include <gtest/gtest.h>

#include <random>

#include "i18n/i18n.h"
#include "report/practice.h"

namespace {

using optimality::Answer;
using optimality::Cell;
using optimality::MValue;
using optimality::Practice;
using optimality::PracticeEntry;
using optimality::PracticeStage;
using optimality::StepsTask;

StepsTask Task(int m, int n, std::vector<std::int64_t> rate, std::vector<std::int64_t> a,
               std::vector<std::int64_t> b, std::vector<std::int64_t> limit = {}, bool maximise = false) {
  StepsTask t;
  t.m = m;
  t.n = n;
  t.rate = std::move(rate);
  t.a = std::move(a);
  t.b = std::move(b);
  t.limit = limit.empty() ? std::vector<std::int64_t>(t.rate.size(), optimality::kNoLimit) : std::move(limit);
  t.maximise = maximise;
  return t;
}

// The textbook task with its north-west corner table.
StepsTask Textbook() {
  return Task(3, 4, {19, 30, 50, 10, 70, 30, 40, 60, 40, 8, 70, 20}, {7, 9, 18}, {5, 8, 7, 14});
}
const std::vector<std::int64_t> kNorthWest{5, 2, 0, 0, 0, 6, 3, 0, 0, 0, 4, 14};

PracticeEntry Values(std::vector<std::string> v) { return {std::move(v), {}, false}; }
PracticeEntry Cells(std::vector<Cell> c) { return {{}, std::move(c), false}; }

class Languages : public ::testing::Test {
 protected:
  void TearDown() override { i18n::SetLanguage(i18n::Language::English); }
};

TEST_F(Languages, TheTextbookTableStageByStageWithItsHints) {
  Practice p = optimality::StartPractice(Textbook(), kNorthWest, false);
  ASSERT_EQ(p.stage, PracticeStage::Potentials);

  // u1 = 0: u = 0 0 30, v = 19 30 40 -10. A wrong u2 is named with the
  // equation of its row whose other potential is right.
  struct Wrong {
    std::vector<std::string> values;
    std::vector<int> fields;
    const char* english;
    const char* czech;
  };
  const Wrong wrong[] = {
      {{"0", "7", "30", "19", "30", "40", "-10"},
       {1},
       "u2 + v2 is not C22 = 30.",
       "u2 + v2 se nerovná C22 = 30."},
      {{"0", "0", "30", "19", "30", "41", "-10"},
       {5},
       "u2 + v3 is not C23 = 40.",
       "u2 + v3 se nerovná C23 = 40."},
      {{"0", "0", "", "19", "30", "40", "-10"}, {2}, "Fill in u3.", "Doplňte u3."},
      {{"0", "0", "x", "19", "30", "40", "-10"}, {2}, "u3 is not a number.", "u3 není číslo."},
  };
  for (const Wrong& w : wrong) {
    for (const auto language : {i18n::Language::English, i18n::Language::Czech}) {
      i18n::SetLanguage(language);
      const auto a = Answer(p, Values(w.values));
      EXPECT_FALSE(a.right);
      EXPECT_EQ(a.hint, language == i18n::Language::English ? w.english : w.czech);
      EXPECT_EQ(a.wrong_values, w.fields) << w.english;
    }
  }
  i18n::SetLanguage(i18n::Language::English);
  EXPECT_EQ(p.stage, PracticeStage::Potentials);
  EXPECT_EQ(p.hints, 8);

  // Another normalisation is right, and the course then shows it.
  ASSERT_TRUE(Answer(p, Values({"5", "5", "35", "14", "25", "35", "-15"})).right);
  EXPECT_EQ(optimality::StudentU(p, 2), (MValue{0, 35}));
  EXPECT_EQ(optimality::StudentV(p, 3), (MValue{0, -15}));
  ASSERT_EQ(p.stage, PracticeStage::Entering);

  // D3 O2 at -52 enters.
  const std::pair<Cell, const char*> entering[] = {
      {{0, 0}, "D1 O1 is basic: its C - u - v is 0."},
      {{0, 2}, "D1 O3 does not improve: C - u - v = 10."},
      {{1, 0}, "D2 O1 does not improve: C - u - v = 51."},
      {{2, 0}, "D3 O1 improves (C - u - v = -9), but another cell improves more."},
  };
  for (const auto& [cell, hint] : entering) {
    const auto a = Answer(p, Cells({cell}));
    EXPECT_EQ(a.hint, hint);
    ASSERT_EQ(a.wrong_cells.size(), 1u);
  }
  EXPECT_EQ(
      Answer(p, {{}, {}, true}).hint,
      "A cell still improves: minimising, a cell at 0 improves where C - u - v < 0, a cell at its limit where "
      "C - u - v > 0.");
  ASSERT_TRUE(Answer(p, Cells({{2, 1}})).right);

  // The loop D3 O2 +, D2 O2 -, D2 O3 +, D3 O3 -, chosen in any order.
  EXPECT_EQ(Answer(p, Cells({{2, 1}, {1, 1}, {1, 2}, {2, 2}, {0, 2}})).hint,
            "D1 O3 cannot be on the loop: a loop turns only at the entering cell and at basic cells.");
  EXPECT_EQ(Answer(p, Cells({{1, 1}, {1, 2}, {2, 2}})).hint, "The loop starts at the entering cell D3 O2.");
  i18n::SetLanguage(i18n::Language::Czech);
  EXPECT_EQ(Answer(p, Cells({{2, 1}, {1, 1}, {1, 2}})).hint,
            "Řádek D3 obsahuje jedno pole obvodu; každý řádek a sloupec uzavřeného obvodu obsahuje dvě.");
  i18n::SetLanguage(i18n::Language::English);
  EXPECT_EQ(Answer(p, Cells({{2, 1}, {1, 1}, {1, 2}, {2, 2}, {0, 1}, {0, 0}})).hint,
            "Column O1 holds one cell of the loop; each row and column of a loop holds two.");
  ASSERT_TRUE(Answer(p, Cells({{2, 2}, {1, 1}, {2, 1}, {1, 2}})).right);
  EXPECT_EQ(optimality::LoopSign(p.Table(), {2, 2}), -1);

  // θ = min(6, 4).
  EXPECT_EQ(Answer(p, Values({"6"})).hint, "θ is the least amount among the cells marked -.");
  EXPECT_EQ(Answer(p, Values({""})).hint, "Fill in θ.");
  ASSERT_TRUE(Answer(p, Values({"4"})).right);

  // Without limits the plain reason: a − cell that keeps some, a + cell that gains.
  EXPECT_EQ(Answer(p, Cells({{1, 1}})).hint, "D2 O2 does not reach 0 at θ = 4: it keeps 6 − 4 = 2.");
  EXPECT_EQ(Answer(p, Cells({{1, 2}})).hint,
            "D2 O3 is marked + and gains θ; the leaving cell is a cell marked − that θ brings to 0.");
  EXPECT_EQ(Answer(p, Cells({{0, 0}})).hint, "D1 O1 is not on the loop.");
  ASSERT_TRUE(Answer(p, Cells({{2, 2}})).right);

  // The next table: 5 2 0 0 / 0 2 7 0 / 0 4 0 14.
  const std::vector<std::string> next{"5", "2", "0", "0", "0", "2", "7", "0", "0", "4", "0", "14"};
  const std::pair<std::pair<int, std::string>, const char*> cells[] = {
      {{5, "6"}, "D2 O2 is on the loop with -: its amount falls by θ."},
      {{9, "0"}, "D3 O2 is on the loop with +: its amount grows by θ."},
      {{0, "0"}, "D1 O1 is not on the loop: its amount stays."},
  };
  for (const auto& [change, hint] : cells) {
    std::vector<std::string> v = next;
    v[change.first] = change.second;
    const auto a = Answer(p, Values(v));
    EXPECT_EQ(a.hint, hint);
    EXPECT_EQ(a.wrong_values, std::vector<int>{change.first});
  }
  ASSERT_TRUE(Answer(p, Values(next)).right);
  EXPECT_EQ(p.iteration, 1u);
  EXPECT_EQ(p.steps_done, 1);
  EXPECT_EQ(p.stage, PracticeStage::Potentials);
  EXPECT_EQ(p.reveals, 0);
}

TEST_F(Languages, TheReducedCostsWhenAskedFor) {
  Practice p = optimality::StartPractice(Textbook(), kNorthWest, true);
  ASSERT_TRUE(Answer(p, Values({"0", "0", "30", "19", "30", "40", "-10"})).right);
  ASSERT_EQ(p.stage, PracticeStage::Reduced);
  // Basic cells are not asked for; the text of a wrong one shows its terms.
  std::vector<std::string> d{"", "", "10", "20", "51", "", "", "70", "-9", "-52", "", ""};
  d[3] = "21";
  auto a = Answer(p, Values(d));
  EXPECT_EQ(a.hint, "D1 O4: C - u - v = 10 - (0) - (-10), not 21.");
  EXPECT_EQ(a.wrong_values, std::vector<int>{3});
  d[3] = "20";
  ASSERT_TRUE(Answer(p, Values(d)).right);
  EXPECT_EQ(p.stage, PracticeStage::Entering);
}

TEST(Practice, TheLastTableIsOptimalAndEndsTheCourse) {
  // Already optimal: 2 x 2 with the cheap diagonal.
  Practice p = optimality::StartPractice(Task(2, 2, {1, 9, 9, 1}, {3, 4}, {3, 4}), {3, 0, 0, 4}, false);
  ASSERT_TRUE(Answer(p, optimality::Reveal(p)).right);
  EXPECT_EQ(Answer(p, Cells({{0, 1}})).hint, "No cell improves: the table is optimal.");
  ASSERT_TRUE(Answer(p, {{}, {}, true}).right);
  EXPECT_EQ(p.stage, PracticeStage::Done);
  EXPECT_EQ(p.reveals, 1);
  EXPECT_EQ(p.hints, 1);
  EXPECT_FALSE(Answer(p, {{}, {}, true}).right);
}

TEST(Practice, BoundedMaximisedAndArtificialTablesTakeTheirOwnRules) {
  // Maximising: the rule states the other sign.
  Practice max =
      optimality::StartPractice(Task(2, 2, {1, 9, 9, 1}, {3, 4}, {3, 4}, {}, true), {3, 0, 0, 4}, false);
  ASSERT_TRUE(Answer(max, optimality::Reveal(max)).right);
  EXPECT_EQ(
      Answer(max, {{}, {}, true}).hint,
      "A cell still improves: maximising, a cell at 0 improves where C - u - v > 0, a cell at its limit where "
      "C - u - v < 0.");

  // A start with nothing placed runs on the artificial lines: the potentials
  // carry M, and "M-3" is entered as it is shown.
  Practice art =
      optimality::StartPractice(Task(2, 2, {1, 4, 3, 2}, {2, 2}, {2, 2}, {1, 9, 9, 9}), {0, 0, 0, 0}, false);
  const optimality::Iteration& it = art.Table();
  ASSERT_TRUE(it.artificial_lines);
  const PracticeEntry shown = optimality::Reveal(art);
  ASSERT_EQ(shown.values.size(), 6u);
  bool with_m = false;
  for (const std::string& v : shown.values) with_m |= v.find('M') != std::string::npos;
  EXPECT_TRUE(with_m);
  std::vector<std::string> wrong = shown.values;
  wrong[2] = wrong[2] + "+1";  // u* off by one
  EXPECT_EQ(Answer(art, Values(wrong)).wrong_values, std::vector<int>{2});
  ASSERT_TRUE(Answer(art, Values(shown.values)).right);

  // A limit on a cell marked + bounds θ: the hint says so.
  Practice bounded =
      optimality::StartPractice(Task(2, 2, {5, 1, 1, 5}, {4, 4}, {4, 4}, {9, 2, 9, 9}), {4, 0, 0, 4}, false);
  ASSERT_TRUE(Answer(bounded, optimality::Reveal(bounded)).right);
  ASSERT_TRUE(Answer(bounded, optimality::Reveal(bounded)).right);
  ASSERT_TRUE(Answer(bounded, optimality::Reveal(bounded)).right);
  ASSERT_EQ(bounded.stage, PracticeStage::Theta);
  EXPECT_EQ(bounded.Table().theta, 2);
  EXPECT_EQ(
      Answer(bounded, Values({"4"})).hint,
      "θ is the least room on the loop: the amount of a cell marked -, or the limit minus the amount of a cell "
      "marked +.");
}

// The revealed entries are the course's: walking any course by them reaches
// its end through every table, the shift of each table kept.
TEST(Practice, RevealedEntriesWalkWholeCourses) {
  std::mt19937 rng(23);
  int artificial = 0, bounded = 0;
  for (int round = 0; round < 300; ++round) {
    const int m = std::uniform_int_distribution<int>(1, 5)(rng),
              n = std::uniform_int_distribution<int>(1, 5)(rng);
    std::vector<std::int64_t> rate, limit, a(static_cast<std::size_t>(m)), b(static_cast<std::size_t>(n));
    for (int k = 0; k < m * n; ++k) {
      rate.push_back(std::uniform_int_distribution<int>(0, 30)(rng));
      limit.push_back(round % 2 == 0 ? optimality::kNoLimit : std::uniform_int_distribution<int>(0, 12)(rng));
    }
    std::int64_t total = 0;
    for (auto& x : a) total += x = std::uniform_int_distribution<int>(1, 15)(rng);
    for (int j = 0; j < n; ++j)
      b[j] = j == n - 1 ? 0 : std::uniform_int_distribution<std::int64_t>(0, total)(rng);
    for (int j = 0; j < n - 1; ++j) total -= b[j] = std::min(b[j], total);
    b[n - 1] = total;
    const StepsTask t = Task(m, n, rate, a, b, limit, round % 3 == 0);
    Practice p = optimality::StartPractice(t, std::vector<std::int64_t>(rate.size(), 0), round % 4 == 0);
    artificial += p.Table().artificial_lines;
    bounded += round % 2;
    for (int k = 0; k < 10000 && p.stage != PracticeStage::Done; ++k) {
      if (p.stage == PracticeStage::Potentials) {
        // A normalisation of the student's own: everything shifted by 7.
        PracticeEntry e = optimality::Reveal(p);
        const int rows = optimality::Rows(p.Table());
        for (std::size_t q = 0; q < e.values.size(); ++q) {
          MValue v;
          ASSERT_TRUE(optimality::ParseMValue(e.values[q], &v)) << e.values[q];
          e.values[q] = optimality::MText(static_cast<int>(q) < rows ? v + MValue{0, 7} : v - MValue{0, 7});
        }
        ASSERT_TRUE(Answer(p, e).right) << "round " << round;
        continue;
      }
      const auto answer = Answer(p, optimality::Reveal(p));
      ASSERT_TRUE(answer.right) << "round " << round << " stage " << static_cast<int>(p.stage) << ": "
                                << answer.hint;
    }
    ASSERT_EQ(p.stage, PracticeStage::Done) << "round " << round;
    EXPECT_EQ(p.iteration + 1, p.course.iterations.size());
    EXPECT_EQ(p.steps_done, static_cast<int>(p.iteration));
    EXPECT_EQ(p.hints, 0);
  }
  EXPECT_GT(artificial, 250);
  EXPECT_GT(bounded, 100);
}

TEST(Practice, ACellOutsideTheTableIsToldSoAtEveryStageThatTakesCells) {
  Practice p = optimality::StartPractice(Textbook(), kNorthWest, false);
  const std::string hint = "The table has no cell D10000 O10000.";
  // clang-format off
  const struct { PracticeStage stage; std::vector<Cell> cells; std::string hint; } cases[] = {
      {PracticeStage::Entering, {{9999, 9999}}, hint},
      {PracticeStage::Loop, {{9999, 9999}}, hint},
      {PracticeStage::Loop, {{2, 0}, {0, 4}}, "The table has no cell D1 O5."},
      {PracticeStage::Loop, {{-1, 0}}, "The table has no cell D0 O1."},
      {PracticeStage::Leaving, {{3, 0}}, "The table has no cell D4 O1."},
  };
  // clang-format on
  for (const auto& c : cases) {
    while (p.stage != c.stage) ASSERT_TRUE(Answer(p, optimality::Reveal(p)).right);
    const optimality::PracticeAnswer a = Answer(p, Cells(c.cells));
    EXPECT_FALSE(a.right);
    EXPECT_EQ(a.hint, c.hint);
    EXPECT_EQ(p.stage, c.stage);
  }
}

TEST(Practice, ParsesValuesAsTheCourseWritesThem) {
  const std::pair<const char*, MValue> good[] = {
      {"7", {0, 7}},
      {"-3", {0, -3}},
      {"M", {1, 0}},
      {"-M", {-1, 0}},
      {"2M", {2, 0}},
      {"M-3", {1, -3}},
      {"-2M+5", {-2, 5}},
      {"\xE2\x88\x92"
       "4",
       {0, -4}},
      {" 1 2 ", {0, 12}},
      {"m+1", {1, 1}},
  };
  for (const auto& [text, value] : good) {
    MValue v;
    EXPECT_TRUE(optimality::ParseMValue(text, &v)) << text;
    EXPECT_EQ(v, value) << text;
  }
  for (const char* text : {"", "x", "1-", "--1", "M M", "3 -", "1.5", "1234567890123456"}) {
    MValue v;
    EXPECT_FALSE(optimality::ParseMValue(text, &v)) << text;
  }
}

// A table of the program's kind for the panel's own task.
std::unique_ptr<CTabulka> Table(int m, int n, std::vector<int> rate, std::vector<int> a, std::vector<int> b) {
  auto t = std::make_unique<CTabulka>();
  t->SetDim(n, m);
  for (int i = 0; i < m; ++i) {
    t->Tab[i][kMargin].X = a[i];
    for (int j = 0; j < n; ++j) t->Tab[i][j].C = static_cast<std::uint16_t>(rate[i * n + j]);
  }
  for (int j = 0; j < n; ++j) t->Tab[kMargin][j].X = b[j];
  return t;
}

TEST_F(Languages, ThePanelsTaskIsRefusedAsTheToolRefusesIt) {
  std::int8_t options[kOptions] = {0, 1, 0, 0, 0, 0};
  auto t = Table(2, 2, {1, 2, 3, 4}, {5, 5}, {4, 6});
  // Nothing stored: the steps start from "SZ roh".
  optimality::TeachTask k = optimality::TeachTaskOf(*t, options, optimality::TeachStart::Stored);
  EXPECT_EQ(k.refusal, "");
  EXPECT_EQ(k.start_name, "\"SZ roh\"");
  EXPECT_EQ(k.start, (std::vector<std::int64_t>{4, 1, 0, 5}));
  t->Tab[0][1].X = 5;
  k = optimality::TeachTaskOf(*t, options, optimality::TeachStart::Stored);
  EXPECT_EQ(k.start_name, "the stored table");
  EXPECT_EQ(k.start, (std::vector<std::int64_t>{0, 5, 0, 0}));
  t->Tab[0][1].X = -1;
  EXPECT_EQ(optimality::TeachTaskOf(*t, options, optimality::TeachStart::Stored).refusal,
            "the stored amounts cannot start the steps: cell D1 O2: the amount -1 is negative");
  k = optimality::TeachTaskOf(*t, options, optimality::TeachStart::Vogel);
  EXPECT_EQ(k.refusal, "");
  EXPECT_EQ(k.start_name, "\"Vogel\"");

  t->Tab[kMargin][1].X = 9;
  EXPECT_EQ(
      optimality::TeachTaskOf(*t, options, optimality::TeachStart::Stored).refusal,
      "the task is not balanced (availabilities 10, capacities 13): a fictitious supplier takes 3; a method of "
      "the program (r, j or s) adds it");
  i18n::SetLanguage(i18n::Language::Czech);
  EXPECT_EQ(optimality::TeachTaskOf(*t, options, optimality::TeachStart::Stored).refusal,
            "úloha není vyrovnaná (dispozice 10, kapacity 13): fiktivní dodavatel dodá 3; přidá ho metoda "
            "programu (r, j nebo s)");
  t->Tab[1][kMargin].X = 0;
  EXPECT_EQ(optimality::TeachTaskOf(*t, options, optimality::TeachStart::Stored).refusal,
            "Spatne zadani: Nulova dispozice dodavatele c.2");
  options[SekNaklChar] = 1;
  EXPECT_EQ(optimality::TeachTaskOf(*t, options, optimality::TeachStart::Stored).refusal,
            "při volbě „Sek. nakl. char.“ není účelová funkce lineární, metodu potenciálů tedy nelze použít; "
            "vestrin-cli optimum ji vyřeší");
}

}  // namespace
