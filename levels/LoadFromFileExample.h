#pragma once
// LoadFromFileExample: takes one level's pictures and word files out of a
// content bundle, in probe order (ContentPack::kProbeOrder), skipping word
// numbers the bundle does not hold.

#include <string>
#include <vector>

#include "platform/bundles.h"

class LoadFromFileExample {
 public:
  static constexpr const char* kSpriteProblem = "Sprite find a problem";
  static constexpr const char* kTextProblem = "Text find a problem";

  // The level's pictures "Assets/Resources/level_<level_index>/image/<n>.jpg",
  // decoded together at the size the window draws them. No bundle, or a
  // picture that fails to load or is refused (past the level's budgets),
  // ends the search with "Sprite find a problem" in the error log, then a
  // line "<bundle>: <entry>: <reason>"; what was found before stays in the
  // result.
  // Both loads may keep their error lines in `held` instead of logging them,
  // for a load made ahead of the tap: its lines are logged when it is taken.
  std::vector<platform::PictureRef> LoadBundles(platform::ContentBundle* bundle, int level_index,
                                               std::vector<std::string>* held = nullptr);
  // The twin for the word files ".../text/<n>.txt", with "Text find a problem";
  // a word file is a few lines, and one past 4 KB is refused.
  std::vector<platform::TextItem> LoadBundles_WordText(platform::ContentBundle* bundle, int level_index,
                                                       std::vector<std::string>* held = nullptr);
};
