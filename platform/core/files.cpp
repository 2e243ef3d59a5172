/*
 * Reads and writes whole files and checks or makes folders, answering file system failures with
 * false or an empty optional. Text goes through the byte calls, so both share one way of opening,
 * reading and writing. No state is kept between calls.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {
namespace fs = std::filesystem;

bool Files::FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Files::DirectoryExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Files::CreateDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories returns false for a folder that already exists, so the answer comes from
  // looking afterwards.
  return fs::is_directory(path, ec);
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::string& path) {
  // Plain reads: a read error (a folder, a device that refuses) is an
  // answer of nothing, never an exception.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      // A signal interrupted the read before any data came; the same read is tried again.
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buf, buf + n);
  }
  ::close(fd);
  return bytes;
}

std::optional<std::string> Files::ReadAllText(const std::string& path) {
  auto bytes = ReadAllBytes(path);
  if (!bytes) return std::nullopt;
  size_t skip = 0;
  // Drops a UTF-8 byte order mark: EF BB BF 68 69 gives "hi".
  if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF) skip = 3;
  return std::string(bytes->begin() + static_cast<long>(skip), bytes->end());
}

bool Files::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a full disk may show only here; fail() is asked
  // afterwards.
  out.close();
  return !out.fail();
}

bool Files::WriteAllText(const std::string& path, const std::string& utf8) {
  return WriteAllBytes(path, std::vector<std::uint8_t>(utf8.begin(), utf8.end()));
}

}  // namespace platform
