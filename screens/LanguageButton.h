#pragma once
// Screen 0, the language choice, and the game's start-up: makes sure the save
// file exists, goes straight on to the menu when a language is saved, and
// otherwise offers one button per interface language.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "screens/ScreenRefs.h"
#include "platform/types.h"
#include "progress/SaveValue.h"

class LanguageButton : public platform::Component {
 public:
  void Start() override;
  // Clones langProto as the last child of langTransform, writes `lantext`
  // into its label, paints its image `col` and binds its button to `index`.
  void InstantiateLanguage(const std::string& lantext, int index, platform::Color col);

  platform::Object* langTransform = nullptr;   // parent of the buttons, in language order
  const platform::Template* langProto = nullptr;   // the button: a text label, an image, a button
  std::vector<platform::Color> col;                // button colours, used in turn
  int indexcolor = 0;                              // next entry of col
  // Empties the board's tile count. The count belongs to the board, which
  // lies above the screens, so the screen sets how to reach it.
  std::function<void()> resetTileCount;

 private:
  // Makes one button; a null colour leaves the template's own.
  void MakeButton(const std::string& lantext, int index, const platform::Color* colour);
  // A language button's tap.
  void ChooseLanguage(int index);

  // True when the screen set the button parent, the template and the tile
  // count reset; the first call logs what is missing.
  bool Wired();
  SaveValue saves;
  screens::ScreenRefs refs_;
};
