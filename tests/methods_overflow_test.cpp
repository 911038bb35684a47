// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Margins up to 2^31 - 1, whose totals pass 32 bits: each task of one table goes
// through the window program (started with the file, the method by its key)
// and through vestrin-cli, and both give the same answer: the distribution, the
// same fictitious line, or the same refusal with the task left as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "files/files.h"
#include "methods/methods.h"
#include "shell_harness.h"
#include "tests/cli_support.h"
#include "tests/status_texts.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kMax = 2147483647;

enum class Outcome { Solved, AddsConsumer, AddsSupplier, Refused };

struct Case {
  const char* name;
  std::vector<std::int32_t> a, b;
  Outcome outcome;
  std::int32_t fictitious;  // the margin of the added line
  const char* message;      // the refusal, as the status line shows it
};
void PrintTo(const Case& k, std::ostream* os) { *os << k.name; }

std::int64_t Total(const std::vector<std::int32_t>& v) {
  std::int64_t s = 0;
  for (std::int32_t x : v) s += x;
  return s;
}

class Overflow : public shell_test::Program, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    Program::SetUp();
    dir_ = fs::path(VESTRIN_TEST_ARTIFACTS) / "overflow" / GetParam().name;
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Rates that differ, so that the centres have something to weigh; one
    // amount that a refused task must keep.
    const Case& k = GetParam();
    CTabulka& t = task_.table;
    t.SetDim(static_cast<int>(k.b.size()), static_cast<int>(k.a.size()));
    for (int i = 0; i < t.DimY; ++i) {
      t.Tab[i][kMargin].X = k.a[i];
      for (int j = 0; j < t.DimX; ++j) t.Tab[i][j].C = static_cast<std::uint16_t>(1 + (i * 7 + j * 3) % 10);
    }
    for (int j = 0; j < t.DimX; ++j) t.Tab[kMargin][j].X = k.b[j];
    t.Tab[0][0].X = 3;
    const TaskBytes bytes = EncodeTask(t, task_.options);
    std::ofstream(Path("task.vsn"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // What the task has become: the table grown by the expected line and a
  // complete distribution, or nothing changed at all.
  void ExpectOutcome(const CTabulka& t, const std::int8_t (&options)[kOptions]) const {
    const Case& k = GetParam();
    const int rows = static_cast<int>(k.a.size()), cols = static_cast<int>(k.b.size());
    EXPECT_EQ(t.DimY, rows + (k.outcome == Outcome::AddsSupplier ? 1 : 0));
    EXPECT_EQ(t.DimX, cols + (k.outcome == Outcome::AddsConsumer ? 1 : 0));
    if (k.outcome == Outcome::AddsConsumer) {
      EXPECT_EQ(t.Tab[kMargin][cols].X, k.fictitious);
      for (int i = 0; i < rows; ++i) EXPECT_EQ(t.Tab[i][cols].C, 7) << "row " << i;
    }
    if (k.outcome == Outcome::AddsSupplier) {
      EXPECT_EQ(t.Tab[rows][kMargin].X, k.fictitious);
      for (int j = 0; j < cols; ++j) EXPECT_EQ(t.Tab[rows][j].C, 7) << "column " << j;
    }
    if (k.outcome == Outcome::Refused) {
      EXPECT_EQ(t.Solved, 0);
      EXPECT_EQ(t.Tab[0][0].X, 3);
      return;
    }
    EXPECT_EQ(t.Solved, 1);
    EXPECT_EQ(AvailabilityTotal(t), CapacityTotal(t));
    cli_test::ExpectFeasible(t, options, true);
  }

  fs::path dir_;
  cli::Task task_;
};

TEST_P(Overflow, WindowAndCliAgree) {
  const Case& k = GetParam();

  // The window: the task opened from the command line, "s", and for the
  // question "a" with the rate 7.
  const bool asks = k.outcome == Outcome::AddsConsumer || k.outcome == Outcome::AddsSupplier;
  headless::Key('s');
  if (asks) headless::Keys("a7\r");
  headless::ForgetDrawnTexts();
  Start({Path("task.vsn")});
  std::vector<std::string> shown;
  if (k.outcome == Outcome::Refused) {
    shown = {k.message};
  } else {
    if (k.outcome == Outcome::AddsConsumer) shown.push_back(kAddConsumerQuestion);
    if (k.outcome == Outcome::AddsSupplier) shown.push_back(kAddSupplierQuestion);
    shown.push_back(kSolved);
  }
  EXPECT_EQ(status_test::StatusMessages(), shown);
  {
    SCOPED_TRACE("window");
    ExpectOutcome(Tabulka, Nastaveni);
  }

  // The CLI, with and without a rate for the fictitious line.
  const std::string totals =
      " (availabilities " + std::to_string(Total(k.a)) + ", capacities " + std::to_string(Total(k.b)) + ")";
  for (const bool rate : {true, false}) {
    std::vector<std::string> args{"solve", Path("task.vsn"), "--method", "centres", "-o", Path("out.vsn")};
    if (rate) args.insert(args.end(), {"--fictitious-rate", "7"});
    fs::remove(Path("out.vsn"));
    std::ostringstream out, err;
    const int status = cli::RunCli(args, out, err);
    SCOPED_TRACE(rate ? "cli with a rate" : "cli without a rate");
    if (k.outcome == Outcome::Refused) {
      EXPECT_EQ(status, cli::kExitBadInput);
      EXPECT_EQ(err.str(), "vestrin-cli: " + Path("task.vsn") + ": " + k.message + totals + "\n");
      EXPECT_FALSE(fs::exists(Path("out.vsn")));
    } else if (!rate && k.outcome != Outcome::Solved) {
      EXPECT_EQ(status, cli::kExitUsage);
      EXPECT_EQ(err.str(), "vestrin-cli: " + Path("task.vsn") + ": the task is not balanced" + totals +
                               ": a fictitious " +
                               (k.outcome == Outcome::AddsConsumer ? "consumer" : "supplier") + " takes " +
                               std::to_string(k.fictitious) + "; give its rate with --fictitious-rate N\n");
    } else {
      ASSERT_EQ(status, cli::kExitOk) << err.str();
      std::ifstream in(Path("out.vsn"), std::ios::binary);
      const std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      cli::Task solved;
      ASSERT_EQ(
          DecodeTask(reinterpret_cast<const std::uint8_t*>(b.data()), b.size(), solved.table, solved.options),
          ReadStatus::Complete);
      ExpectOutcome(solved.table, solved.options);
      // Both computed the same distribution.
      for (int i = 0; i < solved.table.DimY; ++i)
        for (int j = 0; j < solved.table.DimX; ++j)
          EXPECT_EQ(solved.table.Tab[i][j].X, Tabulka.Tab[i][j].X) << i << "," << j;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Margins, Overflow,
    ::testing::Values(
        // Each half of the suppliers holds more than 2^31 - 1.
        Case{"CentresHalvesPass32Bits",
             {1000000000, 1000000000, 1000000000, 1000000000, 1000000000},
             {1666666667, 1666666667, 1666666666},
             Outcome::Solved,
             0,
             nullptr},
        Case{"ThreeByThreeOfTheLargest", {kMax, kMax, 1}, {kMax, kMax, 1}, Outcome::Solved, 0, nullptr},
        Case{"SurplusOfOneThatTheTotalsPassOver", {kMax, 10}, {kMax, 5}, Outcome::AddsConsumer, 5, nullptr},
        Case{"SurplusOfTheLargestMargin", {kMax, 1}, {1}, Outcome::AddsConsumer, kMax, nullptr},
        Case{"ShortfallOfTheLargestMargin", {1}, {kMax, 1}, Outcome::AddsSupplier, kMax, nullptr},
        Case{"SurplusOneAboveTheLargestMargin", {kMax, 2}, {1}, Outcome::Refused, 0, kConsumerTooLarge},
        Case{"SurplusOfFourMilliards", {kMax, kMax}, {1, 1}, Outcome::Refused, 0, kConsumerTooLarge},
        // 32-bit totals of these would wrap to equal ones.
        Case{"ShortfallOfTwoToThe32",
             {kMax, kMax, 2},
             {kMax, kMax, 2, kMax, kMax, 2},
             Outcome::Refused,
             0,
             kSupplierTooLarge}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
