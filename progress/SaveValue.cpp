/*
 * Holds one owner's view of the progress and keeps it in step with the store. Each change reloads
 * first, alters the fresh values and writes the whole record back; without the reload, an owner
 * with old values would overwrite what another had saved.
 */
#include "progress/SaveValue.h"

#include <cstdint>

#include "progress/SavesXMLLogic.h"
#include "texts/Translation.h"

namespace {
constexpr int kWordsPerLevel = 20;

// Coin arithmetic wraps at 32 bits like the saved integer does, instead of
// overflowing (which C++ leaves undefined).
int WrappingAdd(int a, int b) {
  // Unsigned addition wraps, so 2147483647 + 1 gives -2147483648.
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
int WrappingSub(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
}  // namespace

SaveValue::SaveValue() {
  // One zero per word index for every language, the same state DeleteProgress restores for a
  // single language.
  for (auto& counts : dopsmall) counts.assign(kWordsPerLevel, 0);
}

void SaveValue::ValueSave() { SavesXMLLogic::SavesValues(*this); }

void SaveValue::LoadSave() {
  auto saved = SavesXMLLogic::LoadSave();
  if (!saved) return;
  lanindex = saved->lanindex;
  coins = saved->coins;
  sound = saved->sound;
  rate = saved->rate;
  progress_ended_levels = saved->progress_ended_levels;
  indexSolvedWords = std::move(saved->indexSolvedWords);
  bighint = std::move(saved->bighint);
  smallhint = std::move(saved->smallhint);
  dopsmall = std::move(saved->dopsmall);
}

void SaveValue::DeleteProgress() {
  LoadSave();
  // The language comes from the translation in use, not from the `lanindex` just loaded.
  int lang = Translation::languageindex;
  // The per-language arrays have seven entries; a language index outside
  // them names no progress to close.
  if (lang < 0 || lang >= static_cast<int>(progress_ended_levels.size())) return;
  auto l = static_cast<std::size_t>(lang);
  progress_ended_levels[l] = WrappingAdd(progress_ended_levels[l], 1);
  indexSolvedWords[l].clear();
  bighint[l].clear();
  smallhint[l].clear();
  dopsmall[l].assign(kWordsPerLevel, 0);
  ValueSave();
}

std::string SaveValue::ShowCoins() {
  LoadSave();
  return std::to_string(coins);
}

void SaveValue::PlusCoins(int coi) {
  LoadSave();
  coins = WrappingAdd(coins, coi);
  ValueSave();
}

void SaveValue::MinusCoins(int coi) {
  LoadSave();
  // The balance may go below zero: 200 - 250 stores -50.
  coins = WrappingSub(coins, coi);
  ValueSave();
}
