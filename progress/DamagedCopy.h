#pragma once
// Keeps a save file that cannot be read as one record beside it, under the
// name "<save>.damaged", before the game's next write replaces it: the
// progress in it may still be recovered by hand.

#include <string>

namespace savefile {

struct CopyResult {
  enum class Status {
    NothingToKeep,  // no file, an empty one, or one that reads as a record
    Kept,           // copied to `copy`, replacing an older copy
    Failed,         // a damaged file that could not be copied; `reason` says why
  };
  Status status = Status::NothingToKeep;
  std::string copy;
  std::string reason;
};

// The copy's path for the save file at `path`.
std::string DamagedCopyPath(const std::string& path);
CopyResult KeepDamagedCopy(const std::string& path);

}  // namespace savefile
