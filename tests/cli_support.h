// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Random tasks and an independent check of a distribution for the tool's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/cli.h"
#include "files/files.h"
#include "tests/process_support.h"

namespace cli_test {

// A balanced random task of up to max_dim suppliers and consumers, every
// margin at least 1, with limits and fixed costs filled in (in force only when
// their options are on).
inline std::unique_ptr<cli::Task> RandomTask(std::mt19937& rng, int max_dim, int max_rate = 20) {
  auto task = std::make_unique<cli::Task>();
  CTabulka& t = task->table;
  std::uniform_int_distribution<int> dim(1, max_dim), rate(0, max_rate), margin(1, 30), any(0, 1);
  t.SetDim(dim(rng), dim(rng));
  std::int64_t sa = 0, sb = 0;
  for (int i = 0; i < t.DimY; ++i) sa += t.Tab[i][kMargin].X = margin(rng);
  for (int j = 0; j < t.DimX; ++j) sb += t.Tab[kMargin][j].X = margin(rng);
  // Evens the totals out by raising random margins of the smaller side.
  while (sa != sb) {
    if (sa < sb) {
      const int i = std::uniform_int_distribution<int>(0, t.DimY - 1)(rng);
      const std::int64_t d = std::min<std::int64_t>(sb - sa, 10);
      t.Tab[i][kMargin].X += static_cast<std::int32_t>(d);
      sa += d;
    } else {
      const int j = std::uniform_int_distribution<int>(0, t.DimX - 1)(rng);
      const std::int64_t d = std::min<std::int64_t>(sa - sb, 10);
      t.Tab[kMargin][j].X += static_cast<std::int32_t>(d);
      sb += d;
    }
  }
  for (int i = 0; i < t.DimY; ++i) {
    for (int j = 0; j < t.DimX; ++j) {
      t.Tab[i][j].C = static_cast<std::uint16_t>(rate(rng));
      t.Tab[i][j].M = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(0, 25)(rng));
      t.Tab[i][j].P = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(0, 40)(rng));
    }
  }
  const bool maximise = any(rng) != 0;
  task->options[Maximalizovat] = maximise ? 1 : 0;
  task->options[Minimalizovat] = maximise ? 0 : 1;
  return task;
}

// The amounts of the used area respect the margins (and the limits while they
// are in force); complete says whether every margin must be met exactly.
inline void ExpectFeasible(const CTabulka& t, const std::int8_t (&o)[kOptions], bool complete) {
  for (int i = 0; i < t.DimY; ++i) {
    std::int64_t s = 0;
    for (int j = 0; j < t.DimX; ++j) {
      EXPECT_GE(t.Tab[i][j].X, 0) << "cell " << i << "," << j;
      if (o[2] != 0) {
        EXPECT_LE(t.Tab[i][j].X, t.Tab[i][j].M) << "cell " << i << "," << j;
      }
      s += t.Tab[i][j].X;
    }
    EXPECT_LE(s, t.Tab[i][kMargin].X) << "row " << i;
    if (complete) {
      EXPECT_EQ(s, t.Tab[i][kMargin].X) << "row " << i;
    }
    EXPECT_EQ(t.Tab[i][kMargin].Color, s == t.Tab[i][kMargin].X ? 0 : 4) << "row " << i;
  }
  for (int j = 0; j < t.DimX; ++j) {
    std::int64_t s = 0;
    for (int i = 0; i < t.DimY; ++i) s += t.Tab[i][j].X;
    EXPECT_LE(s, t.Tab[kMargin][j].X) << "column " << j;
    if (complete) {
      EXPECT_EQ(s, t.Tab[kMargin][j].X) << "column " << j;
    }
    EXPECT_EQ(t.Tab[kMargin][j].Color, s == t.Tab[kMargin][j].X ? 0 : 4) << "column " << j;
  }
}

// Writes a small task: rates row by row, then the margins.
template <std::size_t M, std::size_t N>
void SetTask(cli::Task& task, const int (&c)[M][N], const int (&a)[M], const int (&b)[N]) {
  CTabulka& t = task.table;
  t.SetDim(static_cast<int>(N), static_cast<int>(M));
  for (std::size_t i = 0; i < M; ++i) {
    for (std::size_t j = 0; j < N; ++j) t.Tab[i][j].C = static_cast<std::uint16_t>(c[i][j]);
    t.Tab[i][kMargin].X = a[i];
  }
  for (std::size_t j = 0; j < N; ++j) t.Tab[kMargin][j].X = b[j];
}

// A fresh folder for each test, named after it under area in the test
// artifacts, and task files written into it.
class TaskFolder : public ::testing::Test {
 protected:
  explicit TaskFolder(const char* area) : area_(area) {}

  void SetUp() override {
    dir_ = std::filesystem::path(VESTRIN_TEST_ARTIFACTS) / area_ /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  void WriteTask(const std::string& name, const cli::Task& task) const {
    const TaskBytes b = EncodeTask(task.table, task.options);
    std::ofstream(Path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }

  // The tool run in this process: its exit status, and what it wrote.
  static int Run(const std::vector<std::string>& args, std::string& out, std::string& err) {
    std::ostringstream o, e;
    const int status = cli::RunCli(args, o, e);
    out = o.str();
    err = e.str();
    return status;
  }
  static int Run(const std::vector<std::string>& args, std::string& err) {
    std::string out;
    return Run(args, out, err);
  }

  // A run that must succeed, its standard output read as JSON.
  static nlohmann::json Json(const std::vector<std::string>& args) {
    std::string out, err;
    EXPECT_EQ(Run(args, out, err), cli::kExitOk) << err;
    return nlohmann::json::parse(out);
  }

  static std::string Bytes(const std::filesystem::path& p) { return process_test::ReadFile(p); }

  const char* area_;
  std::filesystem::path dir_;
};

}  // namespace cli_test
