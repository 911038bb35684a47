// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Saving onto a disk that is really full: a 64 KiB tmpfs filled to the last
// block. The window's Save and the tool's solve and render keep the old files
// whole and leave no temporary file. Mounting needs root (CAP_SYS_ADMIN); the
// tests skip with the reason where the machine does not allow it.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "cli/cli.h"
#include "files/commands.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "screen/screen.h"
#include "tests/cli_support.h"
#include "tests/status_texts.h"
#include "table/table.h"

namespace {

namespace fs = std::filesystem;

class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vestrin-full-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    base_ = pattern;
    disk_ = base_ / "disk";
    fs::create_directory(disk_);
    if (::mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=64k") != 0) {
      skip_ = std::string("mounting a small tmpfs needs root: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) ::umount(disk_.c_str());
    fs::remove_all(base_);
  }

  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Takes every block that is left.
  void Fill() const {
    std::ofstream out(disk_ / "filler", std::ios::binary);
    const std::string block(1024, 'f');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())).flush()) {
    }
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(disk_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string TaskImage(int rate) {
    auto task = std::make_unique<cli::Task>();
    cli_test::SetTask(*task, {{rate, 1}, {2, 3}}, {20, 30}, {25, 25});
    for (auto& row : task->table.Tab)
      for (CBunka& c : row) c.C2 = 0.0f;
    const TaskBytes b = EncodeTask(task->table, task->options);
    return std::string(b.begin(), b.end());
  }

  fs::path base_, disk_;
  bool mounted_ = false;
  std::string skip_;
};

TEST_F(FullDisk, SaveInTheWindowKeepsTheOldTask) {
  if (!mounted_) GTEST_SKIP() << skip_;
  const std::string old = TaskImage(7);
  Write(disk_ / "t.vsn", old);
  Fill();
  const fs::path home = fs::current_path();
  fs::current_path(disk_);
  headless::Install();
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, "");
  ResetScreenState();
  Tabulka = *std::make_unique<CTabulka>();
  Tabulka.Tab[0][0].C = 99;
  Soubor = "Uloha.vsn";
  DrawMain();
  DrawButtons();
  headless::ForgetDrawnTexts();
  headless::Keys("t\r");
  Ulozit();
  const std::vector<std::string> shown = status_test::StatusMessages();
  fs::current_path(home);
  EXPECT_EQ(shown, std::vector<std::string>{"Chyba pri ukladani souboru !"});
  EXPECT_EQ(Soubor, "Uloha.vsn");
  EXPECT_EQ(Contents(disk_ / "t.vsn"), old);
  EXPECT_EQ(Names(), (std::vector<std::string>{"filler", "t.vsn"}));
}

TEST_F(FullDisk, TheToolsSolveAndRenderKeepTheOldFiles) {
  if (!mounted_) GTEST_SKIP() << skip_;
  Write(base_ / "small.vsn", TaskImage(4));
  const std::string old_task = TaskImage(9);
  const std::string old_png = "\x89PNG an older picture";
  Write(disk_ / "solved.vsn", old_task);
  Write(disk_ / "screen.png", old_png);
  Fill();
  const std::string src = (base_ / "small.vsn").string();
  const struct {
    std::vector<std::string> args;
    fs::path out;
  } runs[] = {
      {{"solve", src, "--method", "nw", "-o", (disk_ / "solved.vsn").string(), "--force"},
       disk_ / "solved.vsn"},
      {{"render", src, "--method", "best", "-o", (disk_ / "screen.png").string()}, disk_ / "screen.png"},
      {{"render", src, "-o", (disk_ / "screen.png").string()}, disk_ / "screen.png"},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.args[0]);
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunCli(r.args, out, err), 1);
    EXPECT_EQ(err.str(), "vestrin-cli: " + r.out.string() + ": cannot write: No space left on device\n");
  }
  EXPECT_EQ(Contents(disk_ / "solved.vsn"), old_task);
  EXPECT_EQ(Contents(disk_ / "screen.png"), old_png);
  EXPECT_EQ(Names(), (std::vector<std::string>{"filler", "screen.png", "solved.vsn"}));
}

}  // namespace
