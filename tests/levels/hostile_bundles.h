#pragma once
// Makers of hostile bundle contents (pictures of endless scans, huge flat
// pictures, bombs, padded, truncated, renamed and encrypted entries) and a
// runner that loads in a child process and reports its time and peak memory.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>

#include "levels_support.h"

namespace hostile {

using lv::Bytes;

// A JPEG of one colour, progressive, or baseline with the colour planes at
// full resolution.
inline Bytes FlatJpeg(int side, bool progressive) {
  return made::FlatJpeg(side, side, 90, 90, 90, {90, progressive});
}

// Where the last scan's header starts: stuffed entropy data never holds
// FF DA.
inline size_t LastScanAt(const Bytes& jpeg) {
  size_t at = 0;
  for (size_t i = 0; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) at = i;
  return at;
}

// The progressive picture with its last scan repeated `times` more times:
// a few bytes each, and each one costs a pass over the whole picture.
inline Bytes EndlessScans(int side, int times) {
  Bytes jpeg = FlatJpeg(side, true);
  const size_t lastScan = LastScanAt(jpeg);
  const size_t end = jpeg.size() - 2;  // EOI
  const Bytes scan(jpeg.begin() + static_cast<long>(lastScan), jpeg.begin() + static_cast<long>(end));
  Bytes out(jpeg.begin(), jpeg.begin() + static_cast<long>(end));
  for (int t = 0; t < times; ++t) out.insert(out.end(), scan.begin(), scan.end());
  out.push_back(0xFF);
  out.push_back(0xD9);
  return out;
}

// A word file of `bytes` bytes: short lines of one English word each.
inline Bytes WordFileOf(size_t bytes) {
  Bytes out;
  while (out.size() < bytes) {
    const char* line = "e:a\n";
    out.insert(out.end(), line, line + 4);
  }
  out.resize(bytes);
  return out;
}

// Entry `from` of a level renamed to `to` (same length) in the zip's bytes:
// libzip itself refuses to write two entries of one name.
inline void Rename(Bytes& zip, const std::string& from, const std::string& to) {
  for (size_t i = 0; i + from.size() <= zip.size(); ++i)
    if (std::equal(from.begin(), from.end(), zip.begin() + static_cast<long>(i)))
      std::copy(to.begin(), to.end(), zip.begin() + static_cast<long>(i));
}

// A zip of these entries with the word files encrypted (traditional
// PKWARE), as a zip tool given a password would write it.
inline bool WriteEncryptedTexts(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& entries) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) return false;
  for (const auto& [name, bytes] : entries) {
    zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
    const zip_int64_t i = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (i < 0) {
      zip_source_free(src);
      zip_discard(z);
      return false;
    }
    if (name.find("/text/") != std::string::npos &&
        zip_file_set_encryption(z, static_cast<zip_uint64_t>(i), ZIP_EM_TRAD_PKWARE, "secret") != 0) {
      zip_discard(z);
      return false;
    }
  }
  return zip_close(z) == 0;
}

// What a load in a child process cost and reported.
struct Outcome {
  bool exited = false;
  double seconds = 0;
  long extraMegabytes = 0;  // peak resident memory past what the parent held
  std::string report;
};

inline long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Runs `body` in a child process, which sends back its report. The child
// starts with the parent's memory, so only what it adds counts.
inline Outcome RunInChild(const std::function<std::string()>& body) {
  Outcome o;
  int fds[2];
  if (pipe(fds) != 0) return o;
  const long base = ResidentKilobytes();
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string report = body();
    size_t sent = 0;
    while (sent < report.size()) {
      const ssize_t n = write(fds[1], report.data() + sent, report.size() - sent);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    close(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) o.report.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  rusage usage{};
  if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
    o.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    o.extraMegabytes = (usage.ru_maxrss - base) / 1024;
  }
  o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return o;
}

}  // namespace hostile
