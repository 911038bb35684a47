// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Task files on disk: what a save leaves behind when it works and when it
// fails, and what the reader takes from a file.
//
// Sections: saves that work (over a longer file, through a link); saves that
// fail (no place, falling short, not a regular file); name lengths and the
// temporaries of killed saves; saves in place (hard links, owner and group, a
// folder that takes no new file); the reader.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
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
#include "tests/hostile_files.h"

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
    // Every field set, so that the same rate always gives the same bytes.
    for (auto& row : t->Tab)
      for (CBunka& c : row) c.C2 = 0.0f;
    t->Tab[0][0].C = static_cast<std::uint16_t>(rate);
    const std::int8_t flags[kOptions] = {0, 1, 0, 0, 0, 0};
    return EncodeTask(*t, flags);
  }

  // A save in a child whose files may not grow past 20000 bytes, as on a
  // full disk; with SIGXFSZ left at its default the child is killed in the
  // middle of the save, as by a crash.
  static int SaveInChild(const std::optional<hostile_test::OtherUser>& user, const std::string& name,
                         const TaskBytes& task, bool killed) {
    return hostile_test::RunInChild(user, [&] {
      if (!killed) ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{20000, 20000};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      return static_cast<int>(WriteTaskFile(name, task));
    });
  }
  static Bytes Pattern(std::size_t size, int seed) {
    Bytes b(size);
    for (std::size_t k = 0; k < size; ++k) b[k] = static_cast<std::uint8_t>(k * 31 + seed);
    return b;
  }
  static Bytes Of(const TaskBytes& t) { return Bytes(t.begin(), t.end()); }
  static struct stat Stat(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
  }
  // The file's times put two minutes back, as of a file left long ago.
  static void Age(const std::string& path) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    const struct timespec times[2] = {{st.st_atim.tv_sec - 120, 0}, {st.st_mtim.tv_sec - 120, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  // The temporary files left in the folder.
  std::vector<std::string> Litter() const {
    std::vector<std::string> names;
    for (const std::string& n : Names())
      if (n.rfind(".vestrin-", 0) == 0) names.push_back(n);
    return names;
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
  EXPECT_EQ(Names(), std::vector<std::string>{"Uloha.vsn"});  // no temporary left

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
  ASSERT_EQ(WriteTaskFile(name, second), WriteStatus::Written);  // and again under that name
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
  fs::create_symlink(Path("nowhere.vsn"), Path("dangling.vsn"));
  const TaskBytes task = SomeTask(3);
  EXPECT_EQ(WriteTaskFile(Path("missing/Uloha.vsn"), task), WriteStatus::CannotCreate);
  EXPECT_EQ(WriteTaskFile(Path("dangling.vsn"), task), WriteStatus::CannotCreate);
  EXPECT_EQ(WriteTaskFile("", task), WriteStatus::CannotCreate);
  EXPECT_EQ(Names(), std::vector<std::string>{"dangling.vsn"});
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

TEST_F(TaskFileDisk, NamesThatAreNotRegularFilesAreNeitherReadNorWrittenNorReplaced) {
  ASSERT_EQ(::mkfifo(Path("fifo.vsn").c_str(), 0666), 0);
  fs::create_directory(Path("folder.vsn"));
  hostile_test::MakeDevice(Path("device.vsn"));
  fs::create_symlink(Path("fifo.vsn"), Path("to-fifo.vsn"));
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sock_path = Path("sock.vsn");
  ASSERT_LT(sock_path.size(), sizeof addr.sun_path);
  sock_path.copy(addr.sun_path, sock_path.size());
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
  const bool own_device = ::geteuid() == 0;

  const struct {
    const char* name;
    std::string what;
  } cases[] = {
      {"fifo.vsn", "a FIFO (named pipe)"},
      {"folder.vsn", "a directory"},
      {"device.vsn", own_device ? "a character device" : "a link to /dev/null, a character device"},
      {"to-fifo.vsn", "a link to " + Path("fifo.vsn") + ", a FIFO (named pipe)"},
      {"sock.vsn", "a socket"},
  };
  hostile_test::FifoWatchdog watchdog({Path("fifo.vsn")}, std::chrono::seconds(5));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = Path(c.name);
    const struct stat before = Stat(name);
    EXPECT_EQ(DescribeFile(name), c.what);
    EXPECT_EQ(WriteTaskFile(name, SomeTask(1)), WriteStatus::NotRegular);
    const struct stat after = Stat(name);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(ReadFileStart(name, 100).status, OpenStatus::NotRegular);
    EXPECT_FALSE(ReadTaskFile(name).has_value());
  }
  EXPECT_EQ(ReadFileStart("/dev/zero", 100).status, OpenStatus::NotRegular);
  EXPECT_FALSE(watchdog.expired()) << "a FIFO held the reader or the writer";
  EXPECT_TRUE(Litter().empty());
  ::close(sock);
}

// The temporary name is short, so every name the file system takes can be
// saved and saved over.
TEST_F(TaskFileDisk, NamesUpTo255BytesAreSavedAndReplaced) {
  for (const std::size_t length : {249u, 254u, 255u}) {
    SCOPED_TRACE(length);
    const std::string name = Path((std::string(length - 4, 'n') + ".vsn").c_str());
    ASSERT_EQ(WriteTaskFile(name, SomeTask(1)), WriteStatus::Written);
    ASSERT_EQ(WriteTaskFile(name, SomeTask(2)), WriteStatus::Written);
    EXPECT_EQ(Contents(name), Of(SomeTask(2)));
    EXPECT_EQ(Names().size(), 1u);
    fs::remove(name);
  }
  EXPECT_EQ(WriteTaskFile(Path((std::string(252, 'n') + ".vsn").c_str()), SomeTask(1)),
            WriteStatus::CannotCreate);
}

TEST_F(TaskFileDisk, AKilledSaveLeavesAMarkedTemporaryThatTheNextSaveOfThatFileRemoves) {
  const std::string a = Path("a.vsn");
  const std::string b = Path("b.vsn");
  Write(a, Pattern(41644, 1));
  // Each killed save leaves one new temporary file; the order tells whose.
  auto killed_save = [&](const std::string& name, int rate) {
    const std::vector<std::string> before = Litter();
    EXPECT_EQ(SaveInChild(std::nullopt, name, SomeTask(rate), true), -1);  // killed by SIGXFSZ
    std::vector<std::string> now = Litter();
    for (const std::string& n : before) now.erase(std::find(now.begin(), now.end(), n));
    EXPECT_EQ(now.size(), 1u);
    return now.empty() ? std::string() : now[0];
  };
  const std::string a1 = killed_save(a, 1);
  const std::string b1 = killed_save(b, 2);
  const std::string a2 = killed_save(a, 3);
  EXPECT_EQ(Contents(a), Pattern(41644, 1));
  // ".vestrin-", 8 hex digits of the file's name, "-", 6 random characters.
  EXPECT_EQ(a1.size(), 24u);
  EXPECT_EQ(a1.substr(0, 18), a2.substr(0, 18));
  EXPECT_NE(a1.substr(0, 18), b1.substr(0, 18));

  // Litter is known by its age as well as its free lock: until then it
  // might be the file of a save that has not yet locked it.
  ASSERT_EQ(WriteTaskFile(a, SomeTask(7)), WriteStatus::Written);
  EXPECT_EQ(Litter().size(), 3u);
  for (const std::string& n : Litter()) Age(Path(n.c_str()));

  // a2 is held, as by a save of a.vsn still running: only a1 goes.
  const int held = ::open(Path(a2.c_str()).c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  ASSERT_EQ(WriteTaskFile(a, SomeTask(4)), WriteStatus::Written);
  EXPECT_EQ(Litter(), (std::vector<std::string>{std::min(a2, b1), std::max(a2, b1)}));
  ::close(held);
  ASSERT_EQ(WriteTaskFile(a, SomeTask(5)), WriteStatus::Written);
  EXPECT_EQ(Litter(), std::vector<std::string>{b1});
  ASSERT_EQ(WriteTaskFile(b, SomeTask(6)), WriteStatus::Written);
  EXPECT_TRUE(Litter().empty());
  EXPECT_EQ(Contents(a), Of(SomeTask(5)));
}

// Saves of one file at once never fail each other: each keeps its temporary
// file locked until it has been renamed into place, and a sweep takes only
// old unlocked litter. Whole files only, nothing left over, and the last
// rename wins, which is always some writer's last round.
TEST_F(TaskFileDisk, SixWritersAtOnceNeverFailEachOther) {
  constexpr int kWriters = 6, kRounds = 1000;
  const std::string name = Path("out.vsn");
  auto bytes = [](int writer, int round) { return Pattern(41644, writer * kRounds + round); };
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int failures = 0;
      for (int r = 0; r < kRounds; ++r) {
        const Bytes b = bytes(w, r);
        failures += WriteFileReplacing(name, b.data(), b.size()) != WriteStatus::Written;
      }
      ::_exit(std::min(failures, 255));
    }
    children.push_back(pid);
  }
  int failures = 0;
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    failures += WEXITSTATUS(status);
  }
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(Names(), std::vector<std::string>{"out.vsn"});
  const Bytes last = Contents(name);
  bool some_last_round = false;
  for (int w = 0; w < kWriters; ++w) some_last_round = some_last_round || last == bytes(w, kRounds - 1);
  EXPECT_TRUE(some_last_round);
}

TEST_F(TaskFileDisk, AHardLinkedFileIsWrittenInPlaceAndKeepsItsLinks) {
  const std::string a = Path("a.vsn");
  const std::string b = Path("b.vsn");
  Write(a, Pattern(50000, 1));
  ASSERT_EQ(::link(a.c_str(), b.c_str()), 0);
  const ino_t inode = Stat(a).st_ino;
  ASSERT_EQ(WriteTaskFile(a, SomeTask(1)), WriteStatus::Written);
  EXPECT_EQ(Stat(a).st_ino, inode);
  EXPECT_EQ(Stat(a).st_nlink, 2u);
  EXPECT_EQ(Contents(b), Of(SomeTask(1)));  // exactly the task: the longer tail is gone
  EXPECT_TRUE(Litter().empty());

  // A save that cannot grow the file leaves both names on the old contents.
  Write(a, Pattern(100, 2));
  EXPECT_EQ(SaveInChild(std::nullopt, a, SomeTask(2), false), static_cast<int>(WriteStatus::WriteShort));
  EXPECT_EQ(Contents(b), Pattern(100, 2));
  EXPECT_EQ(Stat(b).st_ino, inode);
  EXPECT_TRUE(Litter().empty());
}

// Root saves a file of nobody's: it stays nobody's. Nobody saves a file of
// root's that nobody may write, in nobody's folder: the new file could not be
// root's, so the old one is written in place and stays root's.
TEST_F(TaskFileDisk, TheOwnerAndGroupOfTheOldFileAreKept) {
  std::string why;
  const auto nobody = hostile_test::Nobody(why);
  if (!nobody) GTEST_SKIP() << why;
  const std::string theirs = Path("theirs.vsn");
  Write(theirs, Pattern(41644, 1));
  ASSERT_EQ(::chown(theirs.c_str(), nobody->uid, nobody->gid), 0);
  ASSERT_EQ(::chmod(theirs.c_str(), 0640), 0);
  ASSERT_EQ(WriteTaskFile(theirs, SomeTask(1)), WriteStatus::Written);
  EXPECT_EQ(Stat(theirs).st_uid, nobody->uid);
  EXPECT_EQ(Stat(theirs).st_gid, nobody->gid);
  EXPECT_EQ(Stat(theirs).st_mode & 07777, 0640u);
  EXPECT_EQ(Contents(theirs), Of(SomeTask(1)));

  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  const std::string folder = Path("nobodys");
  fs::create_directory(folder);
  ASSERT_EQ(::chown(folder.c_str(), nobody->uid, nobody->gid), 0);
  const std::string roots = folder + "/roots.vsn";
  Write(roots, Pattern(41644, 2));
  ASSERT_EQ(::chmod(roots.c_str(), 0666), 0);
  const ino_t inode = Stat(roots).st_ino;
  EXPECT_EQ(
      hostile_test::RunInChild(nobody, [&] { return static_cast<int>(WriteTaskFile(roots, SomeTask(2))); }),
      static_cast<int>(WriteStatus::Written));
  EXPECT_EQ(Stat(roots).st_uid, 0u);
  EXPECT_EQ(Stat(roots).st_ino, inode);
  EXPECT_EQ(Contents(roots), Of(SomeTask(2)));
  EXPECT_EQ(fs::directory_iterator(folder)->path().filename(), "roots.vsn");
}

// The folder takes no new file but the file may be written: the save writes
// it in place, at exactly the task's length, or leaves it whole when it
// cannot. Root may create files anywhere, so this runs as nobody where root
// can become nobody, and as this user otherwise.
TEST_F(TaskFileDisk, AWritableFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
  std::string why;
  const auto nobody = hostile_test::Nobody(why);
  if (!nobody && ::geteuid() == 0) GTEST_SKIP() << why;
  const std::string folder = Path("locked");
  fs::create_directory(folder);
  const std::string name = folder + "/t.vsn";
  Write(name, Pattern(50000, 1));
  if (nobody) {
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    ASSERT_EQ(::chown(name.c_str(), nobody->uid, nobody->gid), 0);
  }
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  const ino_t inode = Stat(name).st_ino;
  EXPECT_EQ(
      hostile_test::RunInChild(nobody, [&] { return static_cast<int>(WriteTaskFile(name, SomeTask(1))); }),
      static_cast<int>(WriteStatus::Written));
  EXPECT_EQ(Contents(name), Of(SomeTask(1)));
  EXPECT_EQ(Stat(name).st_size, 41644);
  EXPECT_EQ(Stat(name).st_ino, inode);

  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  Write(name, Pattern(100, 2));
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  EXPECT_EQ(SaveInChild(nobody, name, SomeTask(2), false), static_cast<int>(WriteStatus::WriteShort));
  EXPECT_EQ(Contents(name), Pattern(100, 2));
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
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
