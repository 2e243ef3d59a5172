#pragma once
// The board's hints: the next tile of a word, the whole order of a word, and
// the free shuffle.

#include <vector>

#include "board/PictureHints.h"
#include "platform/engine.h"
#include "progress/SaveValue.h"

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
  // Takes the price off the balance and shows the new balance.
  void Charge(int price);

  SaveValue saves;
  MainLogic* mainLogic = nullptr;
  CreateButtonWithText* buttonWithText = nullptr;
  CreateButtonWithImage* buttonWithImage = nullptr;
};
