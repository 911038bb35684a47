// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Writes the seed corpus of the task file fuzz target: a few tasks as the
// program saves them. Usage: taskfile_seeds FOLDER
#include <cstdio>
#include <memory>
#include <string>

#include "files/files.h"

namespace {

void Save(const std::string& path, const CTabulka& t, const std::int8_t (&flags)[kOptions]) {
  const TaskBytes bytes = EncodeTask(t, flags);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  auto t = std::make_unique<CTabulka>();
  Save(dir + "/start.vsn", *t, kStartOptions);

  // A solved 3 x 4 task with rates, limits and costs.
  t->SetDim(4, 3);
  const int a[3] = {30, 40, 20};
  const int b[4] = {20, 30, 25, 15};
  for (int i = 0; i < 3; ++i) {
    t->Tab[i][50].X = a[i];
    for (int j = 0; j < 4; ++j) {
      t->Tab[i][j].C = static_cast<std::uint16_t>(3 + i * 4 + j);
      t->Tab[i][j].M = 25;
      t->Tab[i][j].P = static_cast<std::uint16_t>(i + j);
      t->Tab[i][j].C2 = static_cast<float>(t->Tab[i][j].C) + 0.25f;
    }
  }
  for (int j = 0; j < 4; ++j) t->Tab[50][j].X = b[j];
  t->Tab[0][0].X = 20;
  t->Tab[0][1].X = 10;
  t->Tab[1][1].X = 20;
  t->Tab[1][2].X = 20;
  t->Tab[2][2].X = 5;
  t->Tab[2][3].X = 15;
  t->Solved = 1;
  t->Selected = {2, 50};
  const std::int8_t fitness[kOptions] = {0, 1, 1, 1, 0, 0};
  Save(dir + "/solved3x4.vsn", *t, fitness);

  // The largest table, scrolled to its far corner, maximised.
  t->SetDim(50, 50);
  for (int i = 0; i <= 50; ++i)
    for (int j = 0; j <= 50; ++j) {
      if (i == 50 && j == 50) continue;
      t->Tab[i][j].X = (i == 50 || j == 50) ? 99999 : 0;
      t->Tab[i][j].C = static_cast<std::uint16_t>((i * 13 + j * 7) % 1000);
      t->Tab[i][j].Focused = static_cast<std::int8_t>((i == 50 || j == 50) ? 3 : (i + j) % 4);
    }
  t->Selected = {49, 49};
  t->MovedX = 43;
  t->MovedY = 43;
  const std::int8_t maxi[kOptions] = {1, 0, 0, 0, 1, 0};
  Save(dir + "/full50x50.vsn", *t, maxi);
  return 0;
}
