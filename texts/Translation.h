#pragma once
// Translation: the process-wide texts, tables and shared state of the game.
// Every table has one entry per language, in language index order: 0 English,
// 1 French, 2 Russian, 3 Spanish, 4 Portuguese, 5 German, 6 Italian.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/bundles.h"
#include "platform/types.h"

using LangTable = std::array<std::string, 7>;  // UTF-8 texts by language index

class Translation {
 public:
  // Interface texts.
  static const LangTable m_level, m_chooseLevel, m_solved, m_of, m_play, m_help, m_free, m_ok, m_rules,
      m_rate, m_close, m_nxt, please_wait, m_reset, ourgame, m_helpText, m_rateInvitationStart,
      m_eraseWarning;

  // Language names and the word files' tags.
  static const LangTable language, langKey, langKey2;

  // Colour pairs: fill of a selected letter tile, outline of a highlighted tile.
  static const std::array<platform::Color, 8> fullImCol, borderImCol;

  // Coins per solved word by level index, and the two hint prices.
  static const std::vector<int> m_points, smallcoi, bigcoi;

  // Shared state.
  static inline int colind = 0;
  static inline int hintindex = 0;
  static inline int imageindex = -1;
  static inline int languageindex = 0;
  static inline int LevelIndex = 0;
  static inline int adInitializerCounter = 0;
  static inline bool adInitializer = false;
  static inline std::vector<platform::PictureRef> sprite_asset;
  static inline std::vector<platform::TextItem> text_asset;

  static constexpr int kLanguages = 7;
  // The current language, read through here by every per-language table and
  // record list. None while languageindex holds anything outside 0..6 (-1
  // while a cleared language is being chosen again).
  static std::optional<std::size_t> Language();
  // The entry of a seven-entry table at the current language; the first
  // entry while none is chosen.
  static const std::string& Text(const LangTable& table);
  // A table by level read at LevelIndex, or at its last entry past its end.
  static int ByLevel(const std::vector<int>& table);
};
