// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The course told from the engines' results, on the report floor: a step
// whose entering cell goes from one bound to the other, a step chosen by
// Bland's rule, and the page's compact data, which holds each iteration once
// and names no table cell by cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "i18n/i18n.h"
#include "report/course.h"

namespace {

using optimality::kNoLimit;
using optimality::StepsTask;

// Rates 4 1 / 2 3, margins 20 30 / 25 25; the route D1 O2 takes at most 5.
StepsTask Bounded() {
  StepsTask t;
  t.m = t.n = 2;
  t.a = {20, 30};
  t.b = {25, 25};
  t.rate = {4, 1, 2, 3};
  t.limit = {kNoLimit, 5, kNoLimit, kNoLimit};
  return t;
}

std::vector<std::int64_t> Corner() { return {20, 0, 5, 25}; }

TEST(Course, AnEnteringCellThatReachesItsOwnLimitLeavesTheBasisAsItWas) {
  const StepsTask t = Bounded();
  const optimality::StepsResult r = optimality::SolveSteps(t, Corner());
  ASSERT_GE(r.iterations.size(), 2u);
  const std::vector<std::string> lines = optimality::StepLines(t, r, 0);
  const std::vector<std::string> expected = {
      "Entering cell D1 O2: C − u − v = −4 (minimising, a cell at 0 with C − u − v < 0 improves by increasing).",
      "It enters as the largest improvement: the most negative C − u − v at 0 or the most positive at its limit.",
      "The loop runs from D1 O2 through basic cells only, turning in each row and column it enters, back to D1 O2; "
      "its cells are + and − in turn, from + at D1 O2, so that every margin stays met.",
      "Loop: D1 O2 +, D2 O2 −, D2 O1 +, D1 O1 −.",
      "θ = min(D1 O2: 5 − 0, D2 O2: 25, D1 O1: 20) = 5 (the amounts of the − cells, limit − amount of the + "
      "cells).",
      "ΔHKF = θ · (C − u − v) = 5 · (−4) = −20.",
      "Leaving cell: none; D1 O2 goes from one bound to the other and the basis stays."};
  EXPECT_EQ(lines, expected);
  // The next table marks it at its limit, and the proof names it.
  std::ostringstream out;
  optimality::TellSteps(out, t, r, "\"SZ roh\"");
  EXPECT_NE(out.str().find("Cells at their limit, with C − u − v: D1 O2 (−4)."), std::string::npos)
      << out.str();
}

TEST(Course, AStepOfBlandsRuleSaysSo) {
  const StepsTask t = Bounded();
  optimality::StepsResult r = optimality::SolveSteps(t, Corner());
  r.iterations.Step(0).bland = true;
  const std::vector<std::string> lines = optimality::StepLines(t, r, 0);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(
      lines[1],
      "After 4 steps in a row that moved nothing, Bland's rule takes the first improving cell in row order "
      "rather than the best one, so that the steps cannot cycle.");
  i18n::SetLanguage(i18n::Language::Czech);
  EXPECT_EQ(
      optimality::StepLines(t, r, 0)[1],
      "Po 4 krocích za sebou, které nic nepohnuly, bere Blandovo pravidlo první zlepšující pole v pořadí řádků "
      "místo nejlepšího, aby se postup nemohl zacyklit.");
  i18n::SetLanguage(i18n::Language::English);
}

// The data holds the first table's amounts once and then per iteration what
// changes: its size grows with the basis (m + n - 1 cells), not with the
// m x n table.
TEST(Course, PageDataHoldsEachIterationByItsBasisNotItsTable) {
  StepsTask t;
  t.m = t.n = 30;
  for (int i = 0; i < 30; ++i) {
    t.a.push_back(10);
    t.b.push_back(10);
    for (int j = 0; j < 30; ++j) {
      t.rate.push_back((i * 37 + j * 11) % 97);
      t.limit.push_back(kNoLimit);
    }
  }
  std::vector<std::int64_t> x(900, 0);
  for (int k = 0; k < 30; ++k) x[static_cast<std::size_t>(k) * 30 + k] = 10;
  const optimality::StepsResult r = optimality::SolveSteps(t, x);
  ASSERT_GT(r.iterations.size(), 10u);
  const std::string data = optimality::StepsData(t, r);
  const std::size_t lines = static_cast<std::size_t>(std::count(data.begin(), data.end(), '\n'));
  EXPECT_EQ(lines + 1, r.iterations.size());
  // Per iteration the basis (59 cells), u and v (60 numbers), the loop and the
  // texts: far below the 900 cells of a table.
  EXPECT_LT((data.size() - 900 * 4) / r.iterations.size(), 900u * 2) << data.size();
}

}  // namespace

// Every code the engines can give a reason or a verdict by has its words in
// English and an entry in the Czech catalogue, so no reason reaches a
// student as a bare code or untranslated.
TEST(ReasonWords, EveryCodeHasWordsInEveryLanguage) {
  const StepsTask t = Bounded();
  const i18n::Language before = i18n::CurrentLanguage();
  auto in = [&](i18n::Language language, auto&& words) {
    i18n::SetLanguage(language);
    std::string s = words();
    i18n::SetLanguage(before);
    return s;
  };
  for (const auto& [code, name] : optimality::kReasonCodes) {
    optimality::Reason r;
    r.code = code;
    r.line = 0;
    r.cell = {0, 1};
    r.loop = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    SCOPED_TRACE(name);
    const auto words = [&] { return optimality::ReasonText(t, r); };
    const std::string english = in(i18n::Language::English, words);
    EXPECT_FALSE(english.empty());
    EXPECT_NE(in(i18n::Language::Czech, words), english);
  }
  for (const auto& [v, name] : optimality::kVerdicts) {
    SCOPED_TRACE(name);
    // clang 14 captures no structured binding.
    const optimality::Verdict verdict = v;
    const auto words = [&] { return optimality::VerdictText(verdict); };
    const std::string english = in(i18n::Language::English, words);
    EXPECT_FALSE(english.empty());
    EXPECT_NE(in(i18n::Language::Czech, words), english);
  }
}
