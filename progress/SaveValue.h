#pragma once
// SaveValue: the player's progress in memory. There is no central record:
// every component that reads or changes progress owns one, reloads it from
// the save file before each use (LoadSave) and writes it whole right after
// each change (ValueSave), so the file is the one record they all share.

#include <array>
#include <string>
#include <vector>

// One list per language, by language index.
using LanguageLists = std::array<std::vector<int>, 7>;

class SaveValue {
 public:
  // A new player's progress.
  SaveValue();

  int lanindex = -1;  // chosen language, -1 for none yet
  int coins = 200;
  bool sound = true;
  bool rate = false;                           // the player has opened the store page from the rating panel
  std::array<int, 7> progress_ended_levels{};  // completed levels = current level index
  LanguageLists indexSolvedWords;              // solved word indices, in solving order
  LanguageLists bighint;                       // fully revealed words
  LanguageLists smallhint;                     // words that received any hint
  LanguageLists dopsmall;                      // revealed tiles per word index (-1: solved or revealed)

  // Writes the whole record to the save file. A failed write is logged by
  // the store; the record keeps its values.
  void ValueSave();
  // Replaces every member by the saved record's; keeps them all when the
  // store returns nothing.
  void LoadSave();
  // Closes the level in play of the current language (Translation::languageindex):
  // one more completed level, its lists emptied and twenty fresh tile counts.
  void DeleteProgress();
  // The balance after a reload, as decimal digits.
  std::string ShowCoins();
  // Reload, add or subtract, write. No bound is checked here: the hints
  // check the price before they debit.
  void PlusCoins(int coi);
  void MinusCoins(int coi);
};
