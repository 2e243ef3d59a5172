#pragma once
// File access: existence tests and whole-file reads and writes. Failures are
// reported by the return value, never by an exception.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Files {
 public:
  static bool FileExists(const std::string& path);
  static bool DirectoryExists(const std::string& path);
  // Creates the folder and its missing parents; true when it exists afterwards.
  static bool CreateDirectories(const std::string& path);

  // The whole file as bytes, or nothing when it cannot be read.
  static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path);
  // The whole file as UTF-8 text; a leading UTF-8 byte-order mark is dropped.
  static std::optional<std::string> ReadAllText(const std::string& path);
  // Replaces the file's contents (creating it when missing). Not crash-safe:
  // use WriteAtomic where a torn file would lose data.
  static bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
  static bool WriteAllText(const std::string& path, const std::string& utf8);
  // Writes a temporary file beside `path`, flushes and syncs it, renames it
  // over `path` and syncs the folder, so that `path` always holds either the
  // old contents or the new ones, whole. A symbolic link is written through:
  // the file it names is replaced and the link stays. An existing file keeps
  // its mode. When no temporary file can be made beside it (a read-only
  // folder holding a writable file), the file is written in place instead:
  // emptied, written and synced. On failure `reason`, when given, gets the
  // system's text for what went wrong.
  static bool WriteAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes,
                          std::string* reason = nullptr);
};

}  // namespace platform
