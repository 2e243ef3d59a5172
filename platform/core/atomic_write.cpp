// Files::WriteAtomic: a write that never leaves a torn file where a crash,
// a full disk or a killed process could strike.

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "platform/files.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

bool WriteFully(int fd, const std::uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Fails with the current errno's text.
bool Fail(std::string* reason, int error) {
  if (reason) *reason = std::strerror(error);
  return false;
}

// The file a chain of symbolic links ends at (the path itself when it is no
// link), so that a save kept behind a link stays behind it. Empty for a loop.
// `st` gets that file's status (zeroed when it is missing).
std::string FollowLinks(std::string path, struct stat& st) {
  for (int hops = 0; hops < 40; ++hops) {
    st = {};
    if (::lstat(path.c_str(), &st) != 0) {
      st = {};
      return path;
    }
    if (!S_ISLNK(st.st_mode)) return path;
    char buf[PATH_MAX];
    ssize_t n = ::readlink(path.c_str(), buf, sizeof buf - 1);
    if (n < 0) return path;
    fs::path next(std::string(buf, static_cast<size_t>(n)));
    if (next.is_relative()) next = fs::path(path).parent_path() / next;
    path = next.string();
  }
  return {};
}

// Folders (with the temporary-file prefix of one file) already cleared of
// the leftovers of killed writers in this process. Scanning a folder on
// every save would cost more than the save's own syscalls.
std::mutex scannedLock;
std::set<std::string> scanned;

bool NeedsScan(const std::string& key) {
  std::lock_guard<std::mutex> hold(scannedLock);
  return scanned.count(key) == 0;
}
void MarkScanned(const std::string& key) {
  std::lock_guard<std::mutex> hold(scannedLock);
  scanned.insert(key);
}
// A failed write may have left a temporary file of its own: look again.
void ForgetScans() {
  std::lock_guard<std::mutex> hold(scannedLock);
  scanned.clear();
}

// Temporary files of writes that were killed before their rename are of
// no use to anyone: the file itself is whole.
void RemoveLeftovers(int dir, const std::string& prefix) {
  int fd = ::dup(dir);
  if (fd < 0) return;
  DIR* listing = ::fdopendir(fd);
  if (!listing) {
    ::close(fd);
    return;
  }
  while (dirent* entry = ::readdir(listing)) {
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) ::unlinkat(dir, entry->d_name, 0);
  }
  ::closedir(listing);
}

// The last resort when no temporary file can be made in the folder but the
// file itself may still be writable. Not crash-safe, but it keeps the
// progress where a read-only folder would otherwise keep nothing.
bool WriteInPlace(int dir, const std::string& name, const std::vector<std::uint8_t>& bytes, std::string* reason) {
  int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(reason, errno);
  bool ok = WriteFully(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  return ok || Fail(reason, error);
}

}  // namespace

bool Files::WriteAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* reason) {
  static std::atomic<unsigned> counter{0};
  struct stat old {};
  const std::string real = FollowLinks(path, old);
  if (real.empty()) return Fail(reason, ELOOP);
  fs::path target(real);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string name = target.filename().string();
  const std::string tempPrefix = "." + name + ".tmp";
  const std::string temp = tempPrefix + std::to_string(::getpid()) + "_" + std::to_string(counter++);

  // The folder is opened once; the temporary file, the rename and the
  // folder's sync all go through it.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    ForgetScans();
    return Fail(reason, errno);
  }
  int fd = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0 && errno == EEXIST) {
    // Left by a killed writer that had the same process id: ours to replace.
    ::unlinkat(dir, temp.c_str(), 0);
    fd = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  }
  if (fd < 0) {
    // Only a folder that refuses new files sends the write in place: a full
    // disk must not empty the old file before failing to fill it again.
    const int error = errno;
    if (error != EACCES && error != EPERM) {
      ::close(dir);
      ForgetScans();
      return Fail(reason, error);
    }
    bool ok = WriteInPlace(dir, name, bytes, reason);
    ::close(dir);
    if (!ok) ForgetScans();
    return ok;
  }

  // The replacement takes over the mode of the file it replaces.
  bool ok = !S_ISREG(old.st_mode) || ::fchmod(fd, old.st_mode & 07777) == 0;
  ok = ok && WriteFully(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::renameat(dir, temp.c_str(), dir, name.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlinkat(dir, temp.c_str(), 0);
    ::close(dir);
    ForgetScans();
    return Fail(reason, error);
  }
  ::fsync(dir);
  const std::string scanKey = (folder / tempPrefix).string();
  if (NeedsScan(scanKey)) {
    RemoveLeftovers(dir, tempPrefix);
    MarkScanned(scanKey);
  }
  ::close(dir);
  return true;
}

}  // namespace platform
