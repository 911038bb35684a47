// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Files that are not regular files, for the tests that open and save them: a
// FIFO, a directory, a device, and a watchdog that frees a reader or writer
// stuck on a FIFO so that a hang fails its case instead of the whole run. Also
// a child process that runs a piece of a test as another user.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace hostile_test {

// After the time limit, opens each FIFO from the other end and closes it
// again, which ends an open or a read that waits on it; expired() tells the
// test that this was needed.
class FifoWatchdog {
 public:
  FifoWatchdog(std::vector<std::string> fifos, std::chrono::milliseconds limit)
      : fifos_(std::move(fifos)), thread_([this, limit] { Watch(limit); }) {}
  FifoWatchdog(const FifoWatchdog&) = delete;
  FifoWatchdog& operator=(const FifoWatchdog&) = delete;
  ~FifoWatchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  bool expired() const { return expired_; }

 private:
  void Watch(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (wake_.wait_for(lock, limit, [this] { return done_; })) return;
    expired_ = true;
    while (!done_) {
      for (const std::string& f : fifos_) {
        const int r = ::open(f.c_str(), O_RDONLY | O_NONBLOCK);
        const int w = ::open(f.c_str(), O_WRONLY | O_NONBLOCK);
        if (w >= 0) ::close(w);
        if (r >= 0) ::close(r);
      }
      wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; });
    }
  }

  std::vector<std::string> fifos_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::atomic<bool> expired_{false};
  std::thread thread_;
};

// A character device of its own for the tests that must see it left alone:
// a copy of /dev/null's node where root may make one, else a link to
// /dev/null itself (which a user who is not root cannot replace anyway).
inline void MakeDevice(const std::string& path) {
  if (::geteuid() == 0 && ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) return;
  if (::symlink("/dev/null", path.c_str()) != 0)
    ADD_FAILURE() << "cannot make " << path << ": " << std::strerror(errno);
}

struct OtherUser {
  uid_t uid;
  gid_t gid;
};

// The user nobody, when this process may become it (root); the reason why not
// otherwise.
inline std::optional<OtherUser> Nobody(std::string& why) {
  if (::geteuid() != 0) {
    why = "acting as another user needs root";
    return std::nullopt;
  }
  const passwd* pw = ::getpwnam("nobody");
  if (pw == nullptr) {
    why = "there is no user nobody";
    return std::nullopt;
  }
  return OtherUser{pw->pw_uid, pw->pw_gid};
}

// Runs body in a child process as user (or as this user when there is none)
// and gives its exit status, or -1 when it did not exit by itself.
inline int RunInChild(const std::optional<OtherUser>& user, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (user && (::setgroups(0, nullptr) != 0 || ::setgid(user->gid) != 0 || ::setuid(user->uid) != 0)) {
      ::_exit(100);
    }
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace hostile_test
