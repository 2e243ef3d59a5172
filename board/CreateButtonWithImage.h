#pragma once
// The board's picture tiles: dealing them, the picture tap that picks a word
// for the hints and shows what hints revealed of it, and the enlarged
// picture's flights out and back.

#include <memory>
#include <vector>

#include "board/PictureHints.h"
#include "platform/bundles.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "progress/SaveValue.h"

#include "screens/ScreenRefs.h"

class CreateButtonWithText;
class ProtoComponents;

class CreateButtonWithImage : public platform::Component {
 public:
  void Start() override;
  void Update() override;
  // True when the screen set the board panel, the tile template and the
  // enlarged picture's parts; the first call logs what is missing.
  bool Wired();

  // The start deal of picture tiles, after the letter tiles.
  void CreatorImage();
  // The refill's picture rule for one word.
  void CreatorImageMainLogic(int index);
  // Makes the picture tile of word `ind`.
  void CreatButtonWithImage(int ind);
  // One frame's step of the flight out and of the flight back.
  void BigImage();
  void SmallImage();

  platform::Object* trImage = nullptr;       // the board panel
  const platform::Template* prImage = nullptr;   // the picture-tile template
  platform::Image* bigimage = nullptr;           // the enlarged picture
  platform::Image* bigImageposition = nullptr;   // where it flies to
  platform::Object* BigImagePanel = nullptr;
  std::vector<platform::ObjectHandle> ListGame;  // picture tiles in dealing order
  std::vector<platform::PictureRef> imageingame;
  platform::Vec3 slicetiledposition{};
  bool click = false;   // flying out
  bool click2 = false;  // flying back
  int newIm = 0;        // picture tiles made on this board

 private:
  // What a picture tile's tap holds, fixed when the tile is made. The state
  // outlives its tile; `protoImage` lives exactly as long as `game` does
  // (components go only with their object), so it is read only while `game`
  // reads a tile.
  struct TapState {
    int ind = 0;
    platform::ObjectHandle game;
    ProtoComponents* protoImage = nullptr;
    int big = 0;
    bool hintuse = false;
  };
  void LoadImageFromResources();
  void PictureTap(TapState& state);
  void CloseBigImage();
  void Fly(const platform::Vec3& target, bool& flag);

  SaveValue saves;
  CreateButtonWithText* buttonWithText = nullptr;
  // The board object's hint component, found by what the tap asks of it.
  PictureHints* hintLogic = nullptr;
  std::vector<std::shared_ptr<TapState>> tapStates_;
  long flightSetFrame_ = -1;  // the frame of the tap that set a flight going
  screens::ScreenRefs refs_;
};
