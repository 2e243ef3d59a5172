#pragma once
// The board's controller: start-up, the per-frame word check, scoring, the
// timed routines after a solved word, the shuffle and level completion.

#include <string>

#include "board/BoardAds.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "progress/SaveValue.h"

#include "screens/ScreenRefs.h"

class CreateButtonWithText;
class CreateButtonWithImage;
class WinSound;

class MainLogic : public platform::Component {
 public:
  void Start() override;
  void Update() override;
  void OnLeave() override;

  void ProgresText();
  void SuffleTransform();
  // True when the screen set every reference of the board and its letter
  // and picture parts; the first call logs what is missing. An unwired board
  // does nothing.
  bool Wired();
  // The shuffle's moves, playing each moved tile's shuffle clip when
  // `playClip` is set; the hint panel's shuffle always plays it.
  void SuffleTransform(bool playClip);
  platform::Routine TextGuessWait();
  platform::Routine HadWordWait();
  platform::Routine AddTiles(int index);
  platform::Routine AddADS();

  // The solved-word marker that takes a solved word's place in the word list.
  static inline const std::u16string kSolvedMarker = u"67895656";

  BoardAds* admediaManager = nullptr;  // the ad manager, set on the screen
  platform::Object* panelfortiles = nullptr;
  platform::Object* LevelComletedPanel = nullptr;
  platform::Object* ReglasPanel = nullptr;
  platform::Object* RatePanel = nullptr;
  platform::Label* fildWords = nullptr;
  platform::Label* progresText = nullptr;
  platform::Label* levelindexText = nullptr;
  platform::Label* coinsText = nullptr;
  int countguess = 0;
  bool anim = false;
  bool had = false;

 private:
  void CheckWord();
  void Solve(int i);
  void CompleteLevel();

  SaveValue saves;
  CreateButtonWithText* buttonWithText = nullptr;
  CreateButtonWithImage* buttonWithImage = nullptr;
  WinSound* winSound = nullptr;
  screens::ScreenRefs refs_;
};
