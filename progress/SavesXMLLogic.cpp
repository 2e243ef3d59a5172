#include "progress/SavesXMLLogic.h"

#include "platform/app.h"
#include "platform/files.h"
#include "platform/log.h"
#include "progress/SaveFile.h"

const std::string& SavesXMLLogic::Path() {
  if (path.empty()) path = platform::App().PersistentDataPath() + "/save.plomex";
  return path;
}

void SavesXMLLogic::SavesValues(const SaveValue& saveVal) {
  // The old file is replaced only once the new one is whole on disk: a full
  // disk, a folder that cannot be written or a killed process leaves the
  // previous record in place.
  if (!platform::Files::WriteAtomic(Path(), savefile::Encode(SavesValuesData(saveVal))))
    platform::Log::Error(kNotFound);
}

std::optional<SavesValuesData> SavesXMLLogic::LoadSave() {
  const std::string& file = Path();
  if (!platform::Files::FileExists(file)) {
    platform::Log::Error(kNotFound);
    return std::nullopt;
  }
  auto bytes = platform::Files::ReadAllBytes(file);
  if (!bytes) {
    platform::Log::Error(kDamaged);
    platform::Log::Debug("save.plomex: cannot be read");
    return std::nullopt;
  }
  auto decoded = savefile::Decode(*bytes);
  switch (decoded.status) {
    case savefile::Decoded::Status::Ok:
      return std::move(decoded.data);
    case savefile::Decoded::Status::OtherRecord:
      return std::nullopt;
    case savefile::Decoded::Status::Damaged:
      break;
  }
  // Not one readable record: the caller keeps its values and the next write
  // replaces the file.
  platform::Log::Error(kDamaged);
  platform::Log::Debug("save.plomex: " + decoded.problem);
  return std::nullopt;
}
