// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Files on disk, written the way a trusted editor writes them.
//
// A save never touches the old file until the new one is complete: it is
// written beside it under a temporary name, flushed to the disk and renamed
// over the old name, so a full disk leaves the old file readable. Where the
// rename would lose something of the old file, the new contents are written
// into the old file itself instead, with the old contents kept until the new
// ones are complete and flushed:
//   - a file with several hard links (renaming would split them), after a copy
//     of the old contents is safe on disk beside it;
//   - a file whose owner or group the saving user cannot give the new file;
//   - a writable file in a folder that takes no new file (the old contents are
//     kept in memory only: a crash in the middle of such a save can leave the
//     file half written).
// Anything but a regular file (a folder, a FIFO, a device, a socket) is never
// opened for writing and never replaced, and opening for reading never waits.
//
// Temporary files are named ".vestrin-" with 8 hex digits of the file's name
// and 6 random characters, short enough for names of 255 bytes. The writer
// holds a lock on its temporary file; one that nobody holds is the litter of a
// save that was killed, and the next successful save of that file removes it.
//
// Sections: the helpers (Fd, names, WriteAt, ReadUpTo, SyncFolder,
// ThroughProcess); the temporary file (Temporary, RemoveStaleTemporaries);
// the save in place (WriteInPlace); what a name is (KindName, DescribeFile);
// the save (WriteTaskFile, WriteFileReplacing); the reads (ReadFileStart,
// ReadTaskFile).
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>

#include "files/files.h"
#include "i18n/i18n.h"

namespace {

// Closes a descriptor when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and tells whether the kernel took the file without an error.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

constexpr char kTempStem[] = ".vestrin-";
constexpr std::size_t kTempRandom = 6;  // the XXXXXX of mkstemp

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".vestrin-" and the FNV-1a hash of the file's name: the temporary files of
// one file share it, whatever the length of the name.
std::string TempPrefix(const std::string& base) {
  std::uint32_t h = 2166136261u;
  for (const char c : base) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(h));
  return std::string(kTempStem) + hex + "-";
}

bool WriteAt(int fd, const std::uint8_t* data, std::size_t size, off_t at) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
    at += n;
  }
  return true;
}

// Reads up to limit bytes from the start; false with errno after a failed read.
// The buffer grows with what comes, from the size the file gives (a file may
// grow meanwhile), so a generous limit costs nothing.
bool ReadUpTo(int fd, std::size_t limit, std::size_t expected, std::vector<std::uint8_t>& out) {
  out.resize(std::min(limit, std::max<std::size_t>(expected + 1, 4096)));
  std::size_t got = 0;
  bool ok = true;
  for (;;) {
    if (got == out.size()) {
      if (out.size() == limit) break;
      out.resize(std::min(limit, out.size() * 2));
    }
    const ssize_t n = ::pread(fd, out.data() + got, out.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return ok;
}

void SyncFolder(const std::string& folder) {
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when the name or a link on its way lies in /proc, as /dev/stdout leads
// through /proc/self/fd/1: such a link names an open descriptor of a process,
// and renaming a file over what it points to would take that file from under
// the process (the shell's redirection loses its file).
bool ThroughProcess(const std::string& name) {
  std::string hop = name;
  for (int k = 0; k < 40; ++k) {
    struct stat st {};
    if (::lstat(hop.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    char folder[PATH_MAX];
    if (::realpath(FolderOf(hop).c_str(), folder) == nullptr) return false;
    if (std::string(folder).rfind("/proc/", 0) == 0) return true;
    char to[PATH_MAX];
    const ssize_t n = ::readlink(hop.c_str(), to, sizeof to - 1);
    if (n <= 0) return false;
    to[n] = '\0';
    hop = to[0] == '/' ? std::string(to) : std::string(folder) + "/" + to;
  }
  return false;
}

// A temporary file beside the target, locked while this save owns it, and
// removed when it goes out of scope unless it was renamed or is kept.
class Temporary {
 public:
  Temporary() = default;
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() {
    if (!path_.empty()) ::unlink(path_.c_str());
    if (fd_ >= 0) ::close(fd_);
    if (lock_ >= 0) ::close(lock_);
  }
  bool Create(const std::string& folder, const std::string& prefix) {
    std::string path = folder + "/" + prefix + std::string(kTempRandom, 'X');
    fd_ = ::mkstemp(path.data());
    if (fd_ < 0) return false;
    path_ = path;
    // The lock marks the file as in use until it is renamed into place. It
    // sits on a descriptor of its own, so that the one written through can be
    // closed, and its faults seen, before the rename. In the moment between
    // mkstemp and flock a new file is unlocked, but it is new: only an old
    // one is taken for litter.
    lock_ = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (lock_ >= 0) ::flock(lock_, LOCK_EX | LOCK_NB);
    return true;
  }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // Closes the descriptor written through now, and tells whether the kernel
  // took the file without an error; the lock stays.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  // It is no longer ours to remove: renamed into place, or the only whole copy
  // left of an old file.
  void Keep() { path_.clear(); }
  void Remove() {
    ::unlink(path_.c_str());
    path_.clear();
    Close();
  }

 private:
  int fd_ = -1;
  int lock_ = -1;
  std::string path_;
};

// A temporary file that nobody has locked and nobody has changed for this
// long is the litter of a save that was killed. The age keeps a file that
// another save has just made, and not yet locked, from being taken for it.
constexpr time_t kStaleSeconds = 60;

bool Stale(const struct stat& st) {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec - st.st_mtim.tv_sec >= kStaleSeconds;
}

// Removes the temporary files of this name that no live save holds.
void RemoveStaleTemporaries(const std::string& folder, const std::string& prefix) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const int dfd = ::dirfd(dir);
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() != prefix.size() + kTempRandom || name.compare(0, prefix.size(), prefix) != 0) continue;
    Fd fd(::openat(dfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || !Stale(st)) continue;
    // Still the file that was opened and checked: a name renamed into place
    // meanwhile is gone, and one made again is young.
    struct stat named {};
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(dfd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(named, st)) {
      ::unlinkat(dfd, name.c_str(), 0);
    }
  }
  ::closedir(dir);
}

// The new contents written into the old file itself. Space for them is taken
// first, so that a full disk usually stops the save before anything changed;
// a write that still fails puts the old contents back.
WriteStatus WriteInPlace(const std::string& target, const struct stat& old, const std::uint8_t* data,
                         std::size_t size, bool copy_on_disk) {
  Fd fd(::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return WriteStatus::CannotCreate;
  struct stat now {};
  if (::fstat(fd.get(), &now) != 0 || !S_ISREG(now.st_mode) || !SameFile(now, old)) {
    errno = EAGAIN;  // the name was given to another file meanwhile
    return WriteStatus::CannotCreate;
  }
  std::vector<std::uint8_t> before;
  if (!ReadUpTo(fd.get(), SIZE_MAX, static_cast<std::size_t>(now.st_size), before))
    return WriteStatus::WriteShort;

  const std::string folder = FolderOf(target);
  const std::string prefix = TempPrefix(BaseOf(target));
  // A folder that takes no new file leaves the copy in memory alone.
  Temporary copy;
  if (copy_on_disk && !copy.Create(folder, prefix) && errno != EACCES && errno != EPERM) {
    return WriteStatus::WriteShort;
  }
  if (copy.fd() >= 0) {
    if (!WriteAt(copy.fd(), before.data(), before.size(), 0) || ::fsync(copy.fd()) != 0) {
      return WriteStatus::WriteShort;
    }
    SyncFolder(folder);
  }
  if (size > before.size() && ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS) {
    return WriteStatus::WriteShort;
  }
  if (WriteAt(fd.get(), data, size, 0) && ::ftruncate(fd.get(), static_cast<off_t>(size)) == 0 &&
      ::fsync(fd.get()) == 0) {
    RemoveStaleTemporaries(folder, prefix);
    return WriteStatus::Written;
  }
  const int why = errno;
  const bool restored = WriteAt(fd.get(), before.data(), before.size(), 0) &&
                        ::ftruncate(fd.get(), static_cast<off_t>(before.size())) == 0 &&
                        ::fsync(fd.get()) == 0;
  if (!restored && copy.fd() >= 0) copy.Keep();
  errno = why;
  return WriteStatus::WriteShort;
}

const char* KindName(mode_t mode) {
  if (S_ISREG(mode)) return Tr("a regular file");
  if (S_ISDIR(mode)) return Tr("a directory");
  if (S_ISFIFO(mode)) return Tr("a FIFO (named pipe)");
  if (S_ISCHR(mode)) return Tr("a character device");
  if (S_ISBLK(mode)) return Tr("a block device");
  if (S_ISSOCK(mode)) return Tr("a socket");
  return Tr("a special file");
}

}  // namespace

std::string DescribeFile(const std::string& name) {
  struct stat st {};
  struct stat link {};
  if (::lstat(name.c_str(), &link) != 0) return Tr("missing");
  if (!S_ISLNK(link.st_mode)) return KindName(link.st_mode);
  if (::stat(name.c_str(), &st) != 0) return Tr("a link to a missing file");
  if (S_ISREG(st.st_mode) && ThroughProcess(name)) return Tr("a link to an open descriptor of a process");
  char resolved[PATH_MAX];
  if (::realpath(name.c_str(), resolved) == nullptr) {
    if (errno == ENAMETOOLONG) {
      return Fmt(Tr("a link to {1} whose full path is longer than {2} bytes"),
                 {KindName(st.st_mode), std::to_string(PATH_MAX)});
    }
    return Fmt(Tr("a link to {1}"), {KindName(st.st_mode)});
  }
  return Fmt(Tr("a link to {1}, {2}"), {resolved, KindName(st.st_mode)});
}

WriteStatus WriteTaskFile(const std::string& name, const TaskBytes& bytes) {
  return WriteFileReplacing(name, bytes.data(), bytes.size());
}

WriteStatus WriteFileReplacing(const std::string& name, const std::uint8_t* data, std::size_t size) {
  ReplacingFile file(name);
  file.Write(data, size);
  return file.Commit();
}

// What the name leads to, as the writer finds it at the start.
struct ReplacingFile::Target {
  std::string path;  // the file itself, a link followed
  struct stat old {};
  bool exists = false;
};

// The temporary file of the ordinary route, beside the target.
struct ReplacingFile::Temp {
  Temporary file;
};

ReplacingFile::ReplacingFile(const std::string& name) : target_(std::make_unique<Target>()) {
  status_ = Open(name);
  if (status_ != WriteStatus::Written) error_ = errno;
}

ReplacingFile::~ReplacingFile() = default;

WriteStatus ReplacingFile::Open(const std::string& name) {
  if (name.empty()) {
    errno = ENOENT;
    return WriteStatus::CannotCreate;
  }
  Target& t = *target_;
  // A link is followed, as an in-place write would follow it: the file it names
  // gets the new contents, and the link stays.
  t.path = name;
  if (::lstat(name.c_str(), &t.old) == 0) {
    t.exists = true;
    if (S_ISLNK(t.old.st_mode)) {
      if (::stat(name.c_str(), &t.old) != 0) return WriteStatus::CannotCreate;  // a dangling link
      if (!S_ISREG(t.old.st_mode) || ThroughProcess(name)) return WriteStatus::NotRegular;
      // The name the link leads to must be that very file: a link into /proc
      // to a file without a name has none to rename over.
      char resolved[PATH_MAX];
      struct stat named {};
      if (::realpath(name.c_str(), resolved) == nullptr) {
        // A path beyond PATH_MAX cannot be followed to a name to rename over.
        return errno == ENAMETOOLONG ? WriteStatus::LinkUnresolved : WriteStatus::NotRegular;
      }
      if (::stat(resolved, &named) != 0 || !SameFile(named, t.old)) return WriteStatus::NotRegular;
      t.path = resolved;
    }
  } else if (errno != ENOENT) {
    return WriteStatus::CannotCreate;
  }
  if (t.exists && !S_ISREG(t.old.st_mode)) return WriteStatus::NotRegular;
  if (t.exists && ::faccessat(AT_FDCWD, t.path.c_str(), W_OK, AT_EACCESS) != 0)
    return WriteStatus::CannotCreate;
  if (t.exists && t.old.st_nlink > 1) {
    in_place_ = true;
    copy_on_disk_ = true;
    return WriteStatus::Written;
  }
  temp_ = std::make_unique<Temp>();
  Temporary& temp = temp_->file;
  if (!temp.Create(FolderOf(t.path), TempPrefix(BaseOf(t.path)))) {
    temp_.reset();
    if (t.exists && (errno == EACCES || errno == EPERM)) {
      in_place_ = true;
      return WriteStatus::Written;
    }
    return WriteStatus::CannotCreate;
  }
  // mkstemp makes the file private and the saving user's; an old file keeps
  // its owner, group and permissions (the owner first, as a change of owner
  // clears the set-id bits), a new one is an ordinary file.
  mode_t mode = t.old.st_mode & 07777;
  if (t.exists) {
    if (::fchown(temp.fd(), t.old.st_uid, t.old.st_gid) != 0) {
      temp_.reset();
      in_place_ = true;
      copy_on_disk_ = true;
      return WriteStatus::Written;
    }
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(temp.fd(), mode) != 0) return WriteStatus::WriteShort;
  return WriteStatus::Written;
}

bool ReplacingFile::Write(const void* data, std::size_t size) {
  if (status_ != WriteStatus::Written) return false;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  if (in_place_) {
    // The old file is written only once the whole of the new contents is
    // known, so they wait here.
    try {
      held_.insert(held_.end(), bytes, bytes + size);
    } catch (const std::bad_alloc&) {
      status_ = WriteStatus::WriteShort;
      error_ = ENOMEM;
      return false;
    }
  } else if (!WriteAt(temp_->file.fd(), bytes, size, static_cast<off_t>(written_))) {
    status_ = WriteStatus::WriteShort;
    error_ = errno;
    return false;
  }
  written_ += size;
  return true;
}

void ReplacingFile::Fail(int error) {
  if (status_ != WriteStatus::Written) return;
  status_ = WriteStatus::WriteShort;
  error_ = error;
}

WriteStatus ReplacingFile::Commit() {
  if (committed_) return status_;
  committed_ = true;
  if (status_ != WriteStatus::Written) {
    temp_.reset();  // removes the temporary file
    errno = error_;
    return status_;
  }
  const Target& t = *target_;
  if (in_place_) {
    status_ = WriteInPlace(t.path, t.old, held_.data(), held_.size(), copy_on_disk_);
    error_ = errno;
    return status_;
  }
  Temporary& temp = temp_->file;
  const std::string folder = FolderOf(t.path);
  // Every fault shows before the rename: the flush, and a close that still
  // reports one (a file system that writes at close). The lock is held until
  // the new file has its name: until then another save's sweep of litter
  // must not take it.
  if (::fsync(temp.fd()) != 0 || !temp.Close() || ::rename(temp.path().c_str(), t.path.c_str()) != 0) {
    error_ = errno;
    status_ = WriteStatus::WriteShort;
    temp_.reset();
    errno = error_;
    return status_;
  }
  temp.Keep();
  SyncFolder(folder);
  RemoveStaleTemporaries(folder, TempPrefix(BaseOf(t.path)));
  temp_.reset();  // lets the lock go
  return status_;
}

FileStart ReadFileStart(const std::string& name, std::size_t limit) {
  FileStart file;
  // Anything but a regular file is refused before it is opened, as opening a
  // FIFO waits for a writer and opening a device may do something of its own;
  // the descriptor is checked again, as the name may change in between.
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) {
    file.error = errno;
    return file;
  }
  if (!S_ISREG(st.st_mode)) {
    file.status = OpenStatus::NotRegular;
    return file;
  }
  Fd fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    file.error = errno;
    return file;
  }
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    file.status = OpenStatus::NotRegular;
    return file;
  }
  file.status = OpenStatus::Opened;
  if (!ReadUpTo(fd.get(), limit, static_cast<std::size_t>(st.st_size), file.bytes)) file.error = errno;
  return file;
}

std::optional<std::vector<std::uint8_t>> ReadTaskFile(const std::string& name) {
  // Bytes past the end of the task are never read; a read that fails leaves
  // the file short.
  FileStart file = ReadFileStart(name, kTaskFileSize);
  if (file.status != OpenStatus::Opened) return std::nullopt;
  return std::move(file.bytes);
}
