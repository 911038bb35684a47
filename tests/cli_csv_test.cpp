// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// CSV import and export: the documented layout, its faults by row and column,
// and the exact round trip of everything CSV holds.
#include <gtest/gtest.h>

#include <random>

#include "cli/cli.h"
#include "tests/cli_support.h"

namespace {

const char* const kSample =
    "rates,O1,O2,O3,a\n"
    "D1,4,1,2,20\n"
    "D2,2,3,5,30\n"
    "b,25,15,10\n"
    "limits,O1,O2,O3\n"
    "D1,5,6,7\n"
    "D2,9,9,9\n"
    "amounts,O1,O2,O3\n"
    "D1,0,15,5\n"
    "D2,25,0,5\n"
    "options,max,limits\n"
    "solved\n";

TEST(CliCsv, ImportsTheDocumentedLayout) {
  cli::Task task;
  std::string error;
  ASSERT_TRUE(cli::ImportCsv(kSample, task, error)) << error;
  const CTabulka& t = task.table;
  EXPECT_EQ(t.DimY, 2);
  EXPECT_EQ(t.DimX, 3);
  const int rates[2][3] = {{4, 1, 2}, {2, 3, 5}}, limits[2][3] = {{5, 6, 7}, {9, 9, 9}},
            amounts[2][3] = {{0, 15, 5}, {25, 0, 5}};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(t.Tab[i][j].C, rates[i][j]);
      EXPECT_EQ(t.Tab[i][j].M, limits[i][j]);
      EXPECT_EQ(t.Tab[i][j].P, 0);
      EXPECT_EQ(t.Tab[i][j].X, amounts[i][j]);
    }
  }
  EXPECT_EQ(t.Tab[0][kMargin].X, 20);
  EXPECT_EQ(t.Tab[1][kMargin].X, 30);
  EXPECT_EQ(t.Tab[kMargin][0].X, 25);
  EXPECT_EQ(t.Tab[kMargin][2].X, 10);
  const std::int8_t options[kOptions] = {1, 0, 1, 0, 0, 0};
  for (int k = 0; k < kOptions; ++k) EXPECT_EQ(task.options[k], options[k]) << k;
  EXPECT_EQ(t.Solved, 1);
  // Supplier D2 sends 30 of 30, consumer O3 gets 10 of 10, D1 20 of 20.
  EXPECT_EQ(t.Tab[0][kMargin].Color, 0);
  EXPECT_EQ(t.Tab[kMargin][1].Color, 0);
  EXPECT_EQ(t.Selected.X, 0);
  EXPECT_EQ(t.Selected.Y, 0);
}

TEST(CliCsv, SpreadsheetVariantsReadTheSame) {
  // Semicolons, quotes, blank trailing cells, CR LF and blank lines, as
  // spreadsheets save them; the free labels are not checked.
  const char* const variants[] = {
      "rates;O1;O2;O3;a\r\nD1;4;1;2;20\r\nD2;2;3;5;30\r\nb;25;15;10;\r\n",
      "\"rates\",\"Brno\",\"Praha, sever\",O3,a,,\n,,,\nPlzen, 4 ,1,2,20\nD2,\"2\",3,5,30,,\nb,25,15,10,\n\n",
      "RATES,x,y,z,A\nD1,4,1,2,20\nD2,2,3,5,30\nB,25,15,10\nOptions,min\n",
      // Czech Excel: ";", the decimal comma, a byte order mark; tab-separated text.
      "\xEF\xBB\xBFrates;O1;O2;O3;a\r\nD1;4,00;1;2,0;20\r\nD2;2;3;5;30,0\r\nb;25;15;10\r\n",
      "rates\tBrno\t\"Praha, sever\"\tO3\ta\nD1\t4\t1\t2\t20\nD2\t2\t3\t5\t30\nb\t25\t15\t10,0\t\n",
  };
  for (const char* text : variants) {
    SCOPED_TRACE(text);
    cli::Task task;
    std::string error;
    ASSERT_TRUE(cli::ImportCsv(text, task, error)) << error;
    EXPECT_EQ(task.table.DimY, 2);
    EXPECT_EQ(task.table.DimX, 3);
    EXPECT_EQ(task.table.Tab[0][0].C, 4);
    EXPECT_EQ(task.table.Tab[1][0].C, 2);
    EXPECT_EQ(task.table.Tab[1][kMargin].X, 30);
    EXPECT_EQ(task.table.Tab[kMargin][2].X, 10);
    EXPECT_EQ(task.options[Minimalizovat], 1);
    EXPECT_EQ(task.table.Solved, 0);
  }
}

TEST(CliCsv, FaultsNameRowAndColumn) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "row 1, column 1: the file holds no table; it must begin with \"rates\""},
      {"prices,O1,a\n", "row 1, column 1: \"prices\" where the table must begin with \"rates\""},
      {"rates,O1,O2\nD1,1,2\n", "row 1, column 4: the header must end with the availability column \"a\""},
      {"rates,O1,O2,a\nD1,1,x,5\nb,2,3\n", "row 2, column 3: \"x\" is not a whole number from 0 to 65535"},
      {"rates,O1,O2,a\nD1,1,65536,5\nb,2,3\n",
       "row 2, column 3: \"65536\" is not a whole number from 0 to 65535"},
      {"rates,O1,O2,a\nD1,1,-2,5\nb,2,3\n", "row 2, column 3: \"-2\" is not a whole number from 0 to 65535"},
      {"rates,O1,O2,a\nD1,1,2.5,5\nb,2,3\n",
       "row 2, column 3: \"2.5\" is not a whole number from 0 to 65535"},
      {"rates,O1,O2,a\nD1,1,2\nb,2,3\n", "row 2, column 4: a number is missing"},
      {"rates,O1,O2,a\nD1,1,2,5,9\nb,2,3\n", "row 2, column 5: more values than the table has columns"},
      {"rates,O1,O2,a\nD1,1,2,2147483648\nb,2,3\n",
       "row 2, column 4: \"2147483648\" is not a whole number from 0 to 2147483647"},
      {"rates,O1,O2,a\nD1,1,2,5\n", "row 3, column 1: the capacity row \"b\" is missing"},
      {"rates,O1,a\nb,5\n", "row 2, column 1: no supplier row before the capacities \"b\""},
      {"rates,O1,O2,a\nD1,1,2,5\nb,2\n", "row 3, column 3: a number is missing"},
      {"rates,O1,a\nD1,1,5\nD2,1,5\nb,10\nlimits,O1\nD1,4\n\nb,3\n",
       "row 8, column 1: the block \"limits\" needs 2 supplier rows, it has 1"},
      {"rates,O1,a\nD1,1,5\nb,5\namounts,O1\nD1,5\namounts,O1\nD1,5\n",
       "row 6, column 1: a second \"amounts\""},
      {"rates,O1,a\nD1,1,5\nb,5\ncosts,O1\nD1,5\n",
       "row 4, column 1: \"costs\" where a block \"limits\", \"fixed costs\", \"amounts\", \"options\" or "
       "\"solved\" is expected"},
      {"rates,O1,a\nD1,1,5\nb,5\noptions,min,fast\n",
       "row 4, column 3: unknown option \"fast\" (max, min, limits, fixed-costs, representative, assignment)"},
      {"rates,O1,a\nD1,1,5\nb,5\noptions,max,min\n", "row 4, column 2: both \"max\" and \"min\""},
      {"rates,O1,a\nD1,1,5\nb,5\nsolved,yes\n", "row 4, column 2: more values than the table has columns"},
      // Another separator than the first row's, and a decimal comma where it is none.
      {"rates;O1;a\nD1;1;5\nb,5\n", "row 3: the cells are separated by \",\", the first row's by \";\""},
      {"rates,O1,a\nD1;1;5\nb,5\n", "row 2: the cells are separated by \";\", the first row's by \",\""},
      {"rates\tO1\ta\n\nD1;1;5\nb\t5\n", "row 3: the cells are separated by \";\", the first row's by tab"},
      {"rates;O1;a\nD1;1,5;5\nb;5\n", "row 2, column 2: \"1,5\" is not a whole number from 0 to 65535"},
      {"rates,O1,O2,a\nD1,1,\"2,0\",5\nb,2,3\n",
       "row 2, column 3: \"2,0\" is not a whole number from 0 to 65535"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    cli::Task task;
    task.table.Tab[0][0].C = 99;
    std::string error;
    EXPECT_FALSE(cli::ImportCsv(c.text, task, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(task.table.Tab[0][0].C, 99) << "a failed import leaves the task as it was";
  }
}

TEST(CliCsv, LimitsOfTheDimension) {
  auto wide = [](int n, int m) {
    std::string s = "rates";
    for (int j = 0; j < n; ++j) s += ",O";
    s += ",a\n";
    for (int i = 0; i < m; ++i) {
      s += "D";
      for (int j = 0; j < n; ++j) s += ",1";
      s += "," + std::to_string(n) + "\n";
    }
    s += "b";
    for (int j = 0; j < n; ++j) s += "," + std::to_string(m);
    return s + "\n";
  };
  cli::Task task;
  std::string error;
  EXPECT_TRUE(cli::ImportCsv(wide(50, 50), task, error)) << error;
  EXPECT_EQ(task.table.DimX, 50);
  EXPECT_EQ(task.table.DimY, 50);
  EXPECT_FALSE(cli::ImportCsv(wide(51, 2), task, error));
  EXPECT_EQ(error, "row 1, column 52: more than 50 consumers");
  EXPECT_FALSE(cli::ImportCsv(wide(2, 51), task, error));
  EXPECT_EQ(error, "row 52, column 1: more than 50 suppliers");
}

TEST(CliCsv, RoundTripKeepsEverythingCsvHolds) {
  std::mt19937 rng(99);
  for (int k = 0; k < 200; ++k) {
    auto task = cli_test::RandomTask(rng, 50, 65535);
    CTabulka& t = task->table;
    for (int f = 2; f < kOptions; ++f) task->options[f] = static_cast<std::int8_t>(rng() % 2);
    for (int i = 0; i < t.DimY; ++i) {
      for (int j = 0; j < t.DimX; ++j)
        t.Tab[i][j].X = static_cast<std::int32_t>(rng() % 3 == 0 ? rng() % 2147483647u : 0);
    }
    t.Solved = static_cast<std::int16_t>(rng() % 2);
    SCOPED_TRACE("task " + std::to_string(k));
    const std::string csv = cli::ExportCsv(*task);
    cli::Task back;
    std::string error;
    ASSERT_TRUE(cli::ImportCsv(csv, back, error)) << error;
    ASSERT_EQ(back.table.DimX, t.DimX);
    ASSERT_EQ(back.table.DimY, t.DimY);
    for (int f = 0; f < kOptions; ++f) EXPECT_EQ(back.options[f], task->options[f]);
    EXPECT_EQ(back.table.Solved, t.Solved);
    for (int i = 0; i <= kMargin; ++i) {
      for (int j = 0; j <= kMargin; ++j) {
        const bool used =
            (i < t.DimY || i == kMargin) && (j < t.DimX || j == kMargin) && !(i == kMargin && j == kMargin);
        const CBunka& a = t.Tab[i][j];
        const CBunka& b = back.table.Tab[i][j];
        if (!used) continue;
        ASSERT_EQ(b.X, a.X) << i << "," << j;
        if (i == kMargin || j == kMargin) continue;
        ASSERT_EQ(b.C, a.C) << i << "," << j;
        ASSERT_EQ(b.M, a.M) << i << "," << j;
        ASSERT_EQ(b.P, a.P) << i << "," << j;
      }
    }
    EXPECT_EQ(cli::ExportCsv(back), csv);
  }
}

TEST(CliCsv, ExportWritesOnlyTheBlocksInUse) {
  cli::Task task;
  cli_test::SetTask(task, {{4, 1}, {2, 3}}, {20, 30}, {25, 25});
  EXPECT_EQ(cli::ExportCsv(task), "rates,O1,O2,a\r\nD1,4,1,20\r\nD2,2,3,30\r\nb,25,25\r\noptions,min\r\n");
  task.options[SekNaklChar] = 1;
  task.table.Tab[1][1].P = 7;
  EXPECT_EQ(cli::ExportCsv(task),
            "rates,O1,O2,a\r\nD1,4,1,20\r\nD2,2,3,30\r\nb,25,25\r\n"
            "fixed costs,O1,O2\r\nD1,0,0\r\nD2,0,7\r\noptions,min,fixed-costs\r\n");
}

}  // namespace
