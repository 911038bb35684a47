// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// vestrin-cli speed: the exact optimum of a full 50 x 50 task (target under
// 5 ms), and the optimum command, which runs all four methods and the optimum,
// over 1000 task files on disk (target under 10 s for the lot).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "cli/cli.h"
#include "files/files.h"

namespace {

// A balanced task of m suppliers by n consumers with rates 0-999 and margins
// up to 99999, as the program lets them be typed.
std::unique_ptr<cli::Task> Task(std::mt19937& rng, int m, int n) {
  auto task = std::make_unique<cli::Task>();
  CTabulka& t = task->table;
  t.SetDim(n, m);
  std::uniform_int_distribution<int> rate(0, 999), margin(1, 99999);
  std::int64_t sa = 0, sb = 0;
  for (int i = 0; i < m; ++i) sa += t.Tab[i][kMargin].X = margin(rng);
  for (int j = 0; j < n; ++j) sb += t.Tab[kMargin][j].X = margin(rng);
  // The difference goes to the last line of the smaller side.
  if (sa < sb) t.Tab[m - 1][kMargin].X += static_cast<std::int32_t>(sb - sa);
  if (sb < sa) t.Tab[kMargin][n - 1].X += static_cast<std::int32_t>(sa - sb);
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) t.Tab[i][j].C = static_cast<std::uint16_t>(rate(rng));
  }
  return task;
}

void BM_Optimum50x50(benchmark::State& state) {
  std::mt19937 rng(50);
  auto task = Task(rng, 50, 50);
  for (auto _ : state) {
    const optimality::Optimum o = optimality::SolveOptimum(task->table, task->options, 10);
    benchmark::DoNotOptimize(o.objective);
  }
  state.SetLabel("target < 5 ms");
}
BENCHMARK(BM_Optimum50x50)->Unit(benchmark::kMillisecond);

void BM_OptimumCommandOn1000Files(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "vestrin_cli_bench";
  std::filesystem::create_directories(dir);
  std::mt19937 rng(1000);
  std::uniform_int_distribution<int> dim(1, 50);
  std::vector<std::string> files;
  for (int k = 0; k < 1000; ++k) {
    auto task = Task(rng, dim(rng), dim(rng));
    const TaskBytes b = EncodeTask(task->table, task->options);
    files.push_back((dir / ("task" + std::to_string(k) + ".vsn")).string());
    std::ofstream(files.back(), std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
  }
  for (auto _ : state) {
    for (const auto& f : files) {
      std::ostringstream out, err;
      if (cli::RunCli({"optimum", f}, out, err) != 0) state.SkipWithError(err.str().c_str());
    }
  }
  std::filesystem::remove_all(dir);
  state.SetLabel("target < 10 s");
}
BENCHMARK(BM_OptimumCommandOn1000Files)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
