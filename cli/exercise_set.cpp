// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// A folder of files written as one (commands.h: ExerciseSet). The set is made
// in a folder ".vestrin-set-HHHHHHHH-XXXXXX" beside its target (HHHHHHHH from
// the target's name), which its run holds locked while it lives; Commit
// exchanges it with the target in one rename and removes what the target
// held. A folder that a killed run left behind is unlocked, and the next run
// into the same target removes it. The runs into the folders of one parent
// take turns, by a lock on the parent, only for that sweep and the exchange.
//
// The set lists its own files in ".vestrin-set", so that a later run knows
// the folder for one it may replace, whatever files the set came to hold.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <streambuf>

#include "cli/commands.h"
#include "files/files.h"
#include "i18n/i18n.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

constexpr const char* kListName = ".vestrin-set";
constexpr const char* kListHeading = "vestrin-cli generate";
constexpr const char* kFolderPrefix = ".vestrin-set-";
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t stop_signal = 0;
struct sigaction before[3];
int open_sets = 0;

extern "C" void OnStop(int signal) { stop_signal = signal; }

void CatchStops() {
  if (open_sets++ > 0) return;
  struct sigaction a {};
  a.sa_handler = OnStop;
  sigemptyset(&a.sa_mask);
  a.sa_flags = SA_RESTART;
  for (std::size_t k = 0; k < 3; ++k) sigaction(kStopSignals[k], &a, &before[k]);
}

void ReleaseStops() {
  if (--open_sets > 0) return;
  for (std::size_t k = 0; k < 3; ++k) sigaction(kStopSignals[k], &before[k], nullptr);
}

// The stop signals held back while the set is exchanged with the target, so
// that a run is stopped before the exchange or after it, never within.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t s;
    sigemptyset(&s);
    for (const int n : kStopSignals) sigaddset(&s, n);
    sigprocmask(SIG_BLOCK, &s, &saved_);
  }
  ~HeldSignals() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t saved_{};
};

// A lock held while the object lives; fd -1 when the lock could not be had.
class Lock {
 public:
  Lock(const std::string& path, bool wait) : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~Lock() {
    if (fd_ >= 0) ::close(fd_);
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_;
};

std::string NameHash(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (const char c : name) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(h));
  return text;
}

// The names of a folder's entries; false when it cannot be read.
bool Entries(const std::string& dir, std::vector<std::string>& names) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return false;
  while (const dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  ::closedir(d);
  return true;
}

// The files of a set as its list names them, or those of a set written
// before sets kept a list.
bool IsEarlierSet(const std::string& dir, const std::vector<std::string>& names) {
  std::vector<std::string> listed;
  std::ifstream list(fs::path(dir) / kListName);
  std::string line;
  if (list && std::getline(list, line) && line == kListHeading) {
    while (std::getline(list, line)) listed.push_back(line);
    listed.emplace_back(kListName);
    return std::all_of(names.begin(), names.end(), [&](const std::string& n) {
      return std::find(listed.begin(), listed.end(), n) != listed.end();
    });
  }
  static const std::regex kOlder(
      R"(\d{2,3}\.(vsn|csv)|tasks\.html|key\.html|manifest\.json|\.key\.html\.part)");
  return std::find(names.begin(), names.end(), "manifest.json") != names.end() &&
         std::all_of(names.begin(), names.end(),
                     [](const std::string& n) { return std::regex_match(n, kOlder); });
}

// Why the target may not be replaced; nothing when it may.
std::optional<Fault> Refusal(const std::string& target, const std::string& shown, bool force) {
  struct stat s {};
  if (::lstat(target.c_str(), &s) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return Fault{kExitBadInput, Fmt(Tr("{1}: cannot write into it: {2}"), {shown, i18n::ErrnoText(errno)})};
  }
  if (force) return std::nullopt;
  std::vector<std::string> names;
  if (!S_ISDIR(s.st_mode)) {
    return Fault{kExitBadInput,
                 Fmt(Tr("{1}: it is {2}, not a folder; it was left as it is (--force replaces it)"),
                     {shown, DescribeFile(target)})};
  }
  if (!Entries(target, names)) {
    return Fault{kExitBadInput, Fmt(Tr("{1}: cannot write into it: {2}"), {shown, i18n::ErrnoText(errno)})};
  }
  if (names.empty() || IsEarlierSet(target, names)) return std::nullopt;
  return Fault{
      kExitBadInput,
      Fmt(Tr("{1}: the folder holds files that no earlier run of generate wrote; it was left as it is "
             "(--force replaces it whole)"),
          {shown})};
}

}  // namespace

bool ExerciseSet::Stopping() { return stop_signal != 0; }
int ExerciseSet::StopSignal() { return static_cast<int>(stop_signal); }

std::variant<std::unique_ptr<ExerciseSet>, Fault> ExerciseSet::Open(const std::string& dir, bool force) {
  std::unique_ptr<ExerciseSet> set(new ExerciseSet());
  set->shown_ = dir;
  set->force_ = force;
  fs::path target = fs::path(dir).lexically_normal();
  if (target.filename().empty()) target = target.parent_path();
  std::error_code ec;
  // A link to a folder is written through: the set goes where it leads.
  if (fs::is_symlink(target, ec) && fs::is_directory(target, ec)) target = fs::canonical(target, ec);
  if (target.empty() || target.filename() == "." || target.filename() == "..")
    target = fs::absolute(target, ec);
  target = target.lexically_normal();
  if (target.filename().empty()) target = target.parent_path();
  const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (auto f = Refusal(target.string(), dir, force)) return *f;
  fs::create_directories(parent, ec);
  if (ec)
    return Fault{kExitBadInput,
                 Fmt(Tr("{1}: cannot create the folder: {2}"), {dir, i18n::ErrnoText(ec.value())})};
  set->target_ = target.string();
  const std::string prefix = kFolderPrefix + NameHash(target.filename().string()) + "-";
  CatchStops();
  set->open_ = true;
  const Lock turn(parent.string(), true);
  // What killed runs into this target left behind: no run holds it any more.
  std::vector<std::string> names;
  Entries(parent.string(), names);
  for (const std::string& n : names) {
    if (n.rfind(prefix, 0) != 0) continue;
    const std::string old = (parent / n).string();
    if (const Lock unused(old, false); unused.held()) fs::remove_all(old, ec);
  }
  std::string folder = (parent / (prefix + "XXXXXX")).string();
  if (::mkdtemp(folder.data()) == nullptr) {
    return Fault{kExitBadInput, Fmt(Tr("{1}: cannot create the folder: {2}"), {dir, i18n::ErrnoText(errno)})};
  }
  set->folder_ = folder;
  set->folder_fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (set->folder_fd_ < 0 || ::flock(set->folder_fd_, LOCK_EX) != 0) {
    return Fault{kExitBadInput, Fmt(Tr("{1}: cannot create the folder: {2}"), {dir, i18n::ErrnoText(errno)})};
  }
  return set;
}

ExerciseSet::~ExerciseSet() {
  std::error_code ec;
  if (!folder_.empty()) fs::remove_all(folder_, ec);
  if (folder_fd_ >= 0) ::close(folder_fd_);
  if (open_) ReleaseStops();
}

std::optional<Fault> ExerciseSet::Adopt(const std::string& name) {
  if (Stopping()) return Stopped();
  struct stat st {};
  if (::fstatat(folder_fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) {
    const int error = errno != 0 ? errno : ENOENT;
    return Fault{kExitBadInput, Fmt(Tr("{1}: cannot create: {2}"),
                                    {(fs::path(shown_) / name).string(), i18n::ErrnoText(error)})};
  }
  names_.push_back(name);
  return std::nullopt;
}

Fault ExerciseSet::Stopped() const {
  return Fault{kExitBadInput, Fmt(Tr("{1}: stopped; it was left as it is"), {shown_})};
}

std::optional<Fault> ExerciseSet::Add(const std::string& name, std::string_view bytes) {
  return AddStream(
      name, [&](std::ostream& out) { out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); });
}

std::optional<Fault> ExerciseSet::AddStream(const std::string& name,
                                            const std::function<void(std::ostream&)>& make) {
  const std::string shown = (fs::path(shown_) / name).string();
  if (Stopping()) return Stopped();
  const int fd = ::openat(folder_fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0)
    return Fault{kExitBadInput, Fmt(Tr("{1}: cannot create: {2}"), {shown, i18n::ErrnoText(errno)})};
  names_.push_back(name);
  int error = 0;
  {
    FdOutput buffer(fd);
    std::ostream out(&buffer);
    if (!Stopping()) make(out);
    out.flush();
    error = buffer.error();
    if (!out && error == 0) error = EIO;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (Stopping()) return Stopped();
  if (error != 0)
    return Fault{kExitBadInput, Fmt(Tr("{1}: cannot write: {2}"), {shown, i18n::ErrnoText(error)})};
  return std::nullopt;
}

std::optional<Fault> ExerciseSet::Commit() {
  std::string list = std::string(kListHeading) + "\n";
  for (const std::string& n : names_) list += n + "\n";
  if (auto f = Add(kListName, list)) return f;
  // Every file on the disk before the set takes the target's place.
  if (::syncfs(folder_fd_) != 0) {
    return Fault{kExitBadInput, Fmt(Tr("{1}: cannot write: {2}"), {shown_, i18n::ErrnoText(errno)})};
  }
  const fs::path parent =
      fs::path(target_).has_parent_path() ? fs::path(target_).parent_path() : fs::path(".");
  const HeldSignals held;
  if (Stopping()) return Stopped();
  const Lock turn(parent.string(), true);
  // Another run may have written into the target meanwhile.
  if (auto f = Refusal(target_, shown_, force_)) return f;
  int moved = ::renameat2(AT_FDCWD, folder_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE);
  if (moved != 0 && errno == EEXIST) {
    moved = ::renameat2(AT_FDCWD, folder_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE);
  }
  if (moved != 0) {
    return Fault{kExitBadInput, Fmt(Tr("{1}: cannot write into it: {2}"), {shown_, i18n::ErrnoText(errno)})};
  }
  committed_ = true;
  // What the target held is now where the set was made, and goes with it.
  std::error_code ec;
  fs::remove_all(folder_, ec);
  folder_.clear();
  return std::nullopt;
}

}  // namespace cli
