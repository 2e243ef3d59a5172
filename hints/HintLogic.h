#pragma once
// The board's hints: the next tile of a word, the whole order of a word, and
// the free shuffle.

#include <vector>

#include "board/PictureHints.h"
#include "platform/engine.h"
#include "progress/SaveValue.h"

#include "screens/ScreenRefs.h"

class MainLogic;
class CreateButtonWithText;
class CreateButtonWithImage;

class HintLogic : public platform::Component, public PictureHints {
 public:
  void Start() override;
  // The next tile of a word for coins (`buyed` false), or the free re-show of
  // the tiles already bought for the picked word (`buyed` true, the picture tap).
  void SmallHint(bool buyed) override;
  // The whole tile order of a word for coins.
  void BgHint();
  // Every shown tile plays its shuffle clip and moves to a random place.
  void Shuffle();

  platform::Object* tile = nullptr;  // the board panel

 private:
  // Word indices of the shown picture tiles, in picture-list order.
  std::vector<int> ShownPictureWords() const;
  // True when the screen set the board panel and the board beside it is
  // wired; the first call logs what is missing. Unwired hints do nothing.
  bool Wired();
  // Takes the price off the balance and shows the new balance.
  void Charge(int price);

  SaveValue saves;
  MainLogic* mainLogic = nullptr;
  CreateButtonWithText* buttonWithText = nullptr;
  CreateButtonWithImage* buttonWithImage = nullptr;
  screens::ScreenRefs refs_;
};
