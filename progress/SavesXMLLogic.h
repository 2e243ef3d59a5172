#pragma once
// SavesXMLLogic: the store of the save file "save.plomex" in the persistent
// data folder. Class-wide, no instances.
//
// Writing never tears the file: the record goes to a temporary file beside
// it, is synced, and replaces the old file by a rename, so the file holds the
// old record or the new one, whole, whatever happens during the write.
// Reading never ends the game: a file that is not one readable record is
// logged and treated as no record, and the next write replaces it.

#include <optional>
#include <string>

#include "progress/SaveValue.h"
#include "progress/SavesValuesData.h"

class SavesXMLLogic {
 public:
  // Logged for a missing file on reading and for any failed write.
  static constexpr const char* kNotFound = "Файл сохранений не найден";
  // Logged for a file that exists but is not one readable record.
  static constexpr const char* kDamaged = "Файл сохранений повреждён";

  // Writes the record; failures are logged, never raised.
  static void SavesValues(const SaveValue& saveVal);
  // The saved record; nothing when the file is missing, damaged, or holds
  // a record of another class.
  static std::optional<SavesValuesData> LoadSave();

  // The save file's path, fixed at first use from the persistent data folder.
  static const std::string& Path();
  // Forgets the path, so that the next use takes it from the persistent
  // data folder again (for tests that install their own folders).
  static void ResetPath() { path.clear(); }

 private:
  static inline std::string path;
};
