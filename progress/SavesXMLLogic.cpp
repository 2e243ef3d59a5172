#include "progress/SavesXMLLogic.h"

#include "platform/app.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/services.h"
#include "progress/DamagedCopy.h"
#include "progress/SaveFile.h"

const std::string& SavesXMLLogic::Path() {
  FollowContext();
  if (path.empty()) path = platform::App().keptFolder() + "/save.plomex";
  return path;
}

bool SavesXMLLogic::SaveExists() {
  FollowContext();
  return held.has_value() || platform::Files::FileExists(Path());
}

void SavesXMLLogic::FollowContext() {
  const std::uint64_t now = platform::Services::current().serial();
  if (now == context) return;
  context = now;
  path.clear();
  held.reset();
  failure.clear();
  mayBeDamaged = true;
}

void SavesXMLLogic::KeepDamagedFile() {
  const auto copy = savefile::KeepDamagedCopy(Path());
  switch (copy.status) {
    case savefile::CopyResult::Status::NothingToKeep:
      mayBeDamaged = false;
      break;
    case savefile::CopyResult::Status::Kept:
      mayBeDamaged = false;
      platform::Log::Warning("save.plomex: the damaged save is kept as " + copy.copy);
      break;
    case savefile::CopyResult::Status::Failed:
      // Tried again before the next write; the write itself goes on, since
      // the new progress matters more than a file the game cannot read.
      platform::Log::Warning("save.plomex: the damaged save cannot be kept as " + copy.copy + ": " + copy.reason);
      break;
  }
}

void SavesXMLLogic::SavesValues(const SaveValue& saveVal) {
  SavesValuesData data(saveVal);
  FollowContext();
  if (mayBeDamaged) KeepDamagedFile();
  std::string reason;
  // The old file is replaced only once the new one is whole on disk: a full
  // disk, a folder that cannot be written or a killed process leaves the
  // previous record in place.
  if (platform::Files::WriteAtomic(Path(), savefile::Encode(data), &reason)) {
    held.reset();  // the file holds the whole current record again
    failure.clear();
    mayBeDamaged = false;
    return;
  }
  WriteFailed(std::move(data), reason.empty() ? "unknown error" : reason);
}

void SavesXMLLogic::WriteFailed(SavesValuesData data, const std::string& reason) {
  held = std::move(data);
  if (reason == failure) return;
  failure = reason;
  platform::Log::Error(kNotFound);
  platform::Log::Warning("save.plomex: cannot be written: " + reason);
}

std::optional<SavesValuesData> SavesXMLLogic::LoadSave() {
  FollowContext();
  if (held) return held;
  const std::string& file = Path();
  if (!platform::Files::FileExists(file)) {
    platform::Log::Error(kNotFound);
    return std::nullopt;
  }
  auto bytes = platform::Files::ReadAllBytes(file);
  if (!bytes) {
    platform::Log::Error(kDamaged);
    platform::Log::Warning("save.plomex: cannot be read");
    return std::nullopt;
  }
  auto decoded = savefile::Decode(*bytes);
  switch (decoded.status) {
    case savefile::Decoded::Status::Ok:
      mayBeDamaged = false;
      return std::move(decoded.data);
    case savefile::Decoded::Status::OtherRecord:
      return std::nullopt;
    case savefile::Decoded::Status::Damaged:
      break;
  }
  // Not one readable record: the caller keeps its values, and the next
  // write keeps a copy of the file before replacing it.
  mayBeDamaged = true;
  platform::Log::Error(kDamaged);
  platform::Log::Warning("save.plomex: " + decoded.problem);
  return std::nullopt;
}
