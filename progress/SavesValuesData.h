#pragma once
// SavesValuesData: the serialized twin of SaveValue, the one record of the
// save file. Members are in file order; they are matched by name, never by
// position (bighint comes last here, before smallhint in SaveValue).

#include <array>
#include <vector>

#include "progress/SaveValue.h"

class SavesValuesData {
 public:
  // An all-zero record, for the reader to fill.
  SavesValuesData() = default;
  // Takes over every member of the same name.
  explicit SavesValuesData(const SaveValue& saveVal);

  int lanindex = 0;
  int coins = 0;
  bool sound = false;
  bool rate = false;
  std::array<int, 7> progress_ended_levels{};
  LanguageLists indexSolvedWords;
  LanguageLists smallhint;
  LanguageLists dopsmall;
  LanguageLists bighint;

  bool operator==(const SavesValuesData&) const = default;
};
