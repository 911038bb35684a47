// Task files on disk: what a save leaves behind when it works and when it
// fails, and what the reader takes from a file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "files/files.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class TaskFileDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vestrin-disk-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const char* name) const { return (dir_ / name).string(); }

  static Bytes Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  static TaskBytes SomeTask(int rate) {
    auto t = std::make_unique<CTabulka>();
    t->Tab[0][0].C = static_cast<std::uint16_t>(rate);
    const std::int8_t flags[kOptions] = {0, 1, 0, 0, 0, 0};
    return EncodeTask(*t, flags);
  }

  fs::path dir_;
};

TEST_F(TaskFileDisk, SaveWritesTheImageAndTheReaderGetsItBack) {
  const TaskBytes task = SomeTask(5);
  const std::string name = Path("Uloha.vsn");
  ASSERT_EQ(WriteTaskFile(name, task), WriteStatus::Written);
  const Bytes on_disk = Contents(name);
  EXPECT_EQ(on_disk, Bytes(task.begin(), task.end()));
  const auto read = ReadTaskFile(name);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, on_disk);
  EXPECT_EQ(Names(), std::vector<std::string>{"Uloha.vsn"});   // no temporary left

  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(fs::status(name).permissions(), static_cast<fs::perms>(0666 & ~mask));
}

TEST_F(TaskFileDisk, SaveOverALongerFileLeavesExactlyTheTaskAndItsPermissions) {
  const std::string name = Path("a.vsn");
  Write(name, Bytes(50000, 0x5A));
  ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
  const TaskBytes first = SomeTask(1);
  ASSERT_EQ(WriteTaskFile(name, first), WriteStatus::Written);
  const TaskBytes second = SomeTask(2);
  ASSERT_EQ(WriteTaskFile(name, second), WriteStatus::Written);   // and again under that name
  EXPECT_EQ(Contents(name), Bytes(second.begin(), second.end()));
  EXPECT_EQ(fs::status(name).permissions(), static_cast<fs::perms>(0640));
  EXPECT_EQ(Names(), std::vector<std::string>{"a.vsn"});
}

TEST_F(TaskFileDisk, SaveThroughALinkWritesTheFileItNames) {
  const std::string real = Path("real.vsn");
  Write(real, Bytes(10, 1));
  fs::create_symlink(real, Path("link.vsn"));
  const TaskBytes task = SomeTask(9);
  ASSERT_EQ(WriteTaskFile(Path("link.vsn"), task), WriteStatus::Written);
  EXPECT_TRUE(fs::is_symlink(Path("link.vsn")));
  EXPECT_EQ(Contents(real), Bytes(task.begin(), task.end()));
}

TEST_F(TaskFileDisk, NoPlaceForTheFileIsACreationError) {
  fs::create_directory(Path("folder.vsn"));
  const TaskBytes task = SomeTask(3);
  EXPECT_EQ(WriteTaskFile(Path("missing/Uloha.vsn"), task), WriteStatus::CannotCreate);
  EXPECT_EQ(WriteTaskFile(Path("folder.vsn"), task), WriteStatus::CannotCreate);
  EXPECT_EQ(WriteTaskFile("", task), WriteStatus::CannotCreate);
  EXPECT_EQ(Names(), std::vector<std::string>{"folder.vsn"});
}

// The save runs in a child whose files may not grow past 20000 bytes, as on a
// full disk: the write falls short half-way through the task.
TEST_F(TaskFileDisk, SaveFallingShortLeavesTheOldFileByteForByte) {
  const std::string name = Path("Uloha.vsn");
  Bytes old(41644);
  for (std::size_t k = 0; k < old.size(); ++k) old[k] = static_cast<std::uint8_t>(k * 31);
  Write(name, old);
  const TaskBytes task = SomeTask(4);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{20000, 20000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(static_cast<int>(WriteTaskFile(name, task)));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(WriteStatus::WriteShort));
  EXPECT_EQ(Contents(name), old);
  EXPECT_EQ(Names(), std::vector<std::string>{"Uloha.vsn"});
}

TEST_F(TaskFileDisk, ReaderTakesAtMostTheTaskAndSaysWhenThereIsNoFile) {
  EXPECT_FALSE(ReadTaskFile(Path("none.vsn")).has_value());
  EXPECT_FALSE(ReadTaskFile(dir_.string()).has_value());

  const struct {
    std::size_t size, read;
  } cases[] = {{0, 0}, {5, 5}, {41643, 41643}, {41644, 41644}, {50000, 41644}};
  for (const auto& c : cases) {
    Bytes file(c.size);
    for (std::size_t k = 0; k < file.size(); ++k) file[k] = static_cast<std::uint8_t>(k);
    Write(Path("t.vsn"), file);
    const auto read = ReadTaskFile(Path("t.vsn"));
    ASSERT_TRUE(read.has_value()) << c.size;
    EXPECT_EQ(*read, Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(c.read))) << c.size;
  }
}

}  // namespace
