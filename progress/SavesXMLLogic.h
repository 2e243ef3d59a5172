#pragma once
// SavesXMLLogic: the store of the save file "save.plomex" in the persistent
// data folder. Class-wide, no instances.
//
// Writing never tears the file: the record goes to a temporary file beside
// it, is synced, and replaces the old file by a rename, so the file holds the
// old record or the new one, whole, whatever happens during the write.
// Reading never ends the game: a file that is not one readable record is
// logged and treated as no record; the first write keeps a copy of it
// ("save.plomex.damaged") before replacing it.
//
// A write that fails does not lose the change: from then on the store holds
// the last record written in memory and every load returns it, so the game
// plays on exactly as if the write had succeeded. Every later write tries the
// disk again, and the first that succeeds stores the whole current record.

#include <cstdint>
#include <optional>
#include <string>

#include "progress/SaveValue.h"
#include "progress/SavesValuesData.h"

class SavesXMLLogic {
 public:
  // Logged for a missing file on reading and when writes start failing.
  static constexpr const char* kNotFound = "Файл сохранений не найден";
  // Logged for a file that exists but is not one readable record.
  static constexpr const char* kDamaged = "Файл сохранений повреждён";

  // Writes the record; failures are logged, never raised.
  static void SavesValues(const SaveValue& saveVal);
  // The saved record; nothing when the file is missing, damaged, or holds
  // a record of another class. After a failed write: the record held in
  // memory.
  static std::optional<SavesValuesData> LoadSave();

  // Whether there is a saved record to start from: the file exists, or a
  // write has failed and the record lives in memory (the start-up must not
  // take the missing file for a first run and write a new player's record).
  static bool SaveExists();

  // The save file's path, fixed at first use from the persistent data folder.
  static const std::string& Path();

 private:
  // Under a platform context other than the one the store last served (a
  // new session), forgets the path and everything known about its file, so
  // the store starts afresh from that context's persistent data folder.
  static void FollowContext();

  // Replaces a damaged file's copy before a write replaces the file itself.
  static void KeepDamagedFile();
  static void WriteFailed(SavesValuesData data, const std::string& reason);

  static inline std::string path;
  // The record of the last write, once a write has failed in this process.
  static inline std::optional<SavesValuesData> held;
  // The reason of the failure last logged; empty while writes succeed, so
  // that a run of failures for one reason is logged once.
  static inline std::string failure;
  // The file on disk may be one that cannot be read, and is not yet copied.
  static inline bool mayBeDamaged = true;
  // The context the store serves (0: none yet).
  static inline std::uint64_t context = 0;
};
