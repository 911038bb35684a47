// Task files on disk. A save never touches the old file until the new one is
// complete: it is written beside it under a temporary name, flushed to the disk
// and renamed over the old name, so a full disk leaves the old task readable.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "files/files.h"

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

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void SyncFolder(const std::string& folder) {
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

WriteStatus WriteTaskFile(const std::string& name, const TaskBytes& bytes) {
  return WriteFileReplacing(name, bytes.data(), bytes.size());
}

WriteStatus WriteFileReplacing(const std::string& name, const std::uint8_t* data, std::size_t size) {
  if (name.empty()) {
    errno = ENOENT;
    return WriteStatus::CannotCreate;
  }
  // A link is followed, as an in-place write would follow it: the file it names
  // gets the task, and the link stays.
  std::string target = name;
  struct stat old {};
  bool exists = false;
  if (::lstat(name.c_str(), &old) == 0) {
    if (S_ISLNK(old.st_mode)) {
      char resolved[PATH_MAX];
      if (::realpath(name.c_str(), resolved) != nullptr) {
        target = resolved;
        exists = ::stat(target.c_str(), &old) == 0;
      } else {
        return WriteStatus::CannotCreate;   // a dangling link
      }
    } else {
      exists = true;
    }
  }
  if (exists && !S_ISREG(old.st_mode)) {
    errno = EISDIR;
    return WriteStatus::CannotCreate;
  }
  if (exists && ::access(target.c_str(), W_OK) != 0) return WriteStatus::CannotCreate;

  const std::string folder = FolderOf(target);
  std::string temp = target + ".XXXXXX";
  Fd fd(::mkstemp(temp.data()));
  if (fd.get() < 0) return WriteStatus::CannotCreate;
  // mkstemp makes the file private; a new task file is an ordinary one, an old
  // file keeps its own permissions.
  mode_t mode = old.st_mode & 07777;
  if (!exists) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  const bool written = ::fchmod(fd.get(), mode) == 0 &&
                       WriteAll(fd.get(), data, size) && ::fsync(fd.get()) == 0 && fd.Close();
  if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
    const int why = errno;
    ::unlink(temp.c_str());
    errno = why;
    return WriteStatus::WriteShort;
  }
  SyncFolder(folder);
  return WriteStatus::Written;
}

std::optional<std::vector<std::uint8_t>> ReadTaskFile(const std::string& name) {
  Fd fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  // Bytes past the end of the task are never read.
  std::vector<std::uint8_t> data(kTaskFileSize);
  std::size_t got = 0;
  while (got < data.size()) {
    const ssize_t n = ::read(fd.get(), data.data() + got, data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;   // the end of the file, or a read that failed: the file is short
    got += static_cast<std::size_t>(n);
  }
  data.resize(got);
  return data;
}
