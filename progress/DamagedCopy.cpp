#include "progress/DamagedCopy.h"

#include "platform/files.h"
#include "progress/SaveFile.h"

namespace savefile {

std::string DamagedCopyPath(const std::string& path) { return path + ".damaged"; }

CopyResult KeepDamagedCopy(const std::string& path) {
  CopyResult result;
  if (!platform::Files::FileExists(path)) return result;
  auto bytes = platform::Files::ReadAllBytes(path);
  // An empty file holds no progress, and copying it would only replace an
  // older copy that may.
  if (!bytes || bytes->empty()) return result;
  if (Decode(*bytes).status != Decoded::Status::Damaged) return result;
  result.copy = DamagedCopyPath(path);
  result.status = platform::Files::WriteAtomic(result.copy, *bytes, &result.reason) ? CopyResult::Status::Kept
                                                                                    : CopyResult::Status::Failed;
  return result;
}

}  // namespace savefile
