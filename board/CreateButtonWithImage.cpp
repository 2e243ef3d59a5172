/*
 * Deals picture tiles onto the board panel and turns a tap on one into a picked word, redrawn hint
 * marks and a flight of the enlarged picture. MainLogic calls CreatorImage once the letters are
 * dealt, and the letter refill calls CreatorImageMainLogic word by word; both end in
 * CreatButtonWithImage, which raises the tile count shared with the letter part. A tap or the
 * close button sets click or click2, and Update then moves the picture a step each frame until Fly
 * clears the flag.
 */
#include "board/CreateButtonWithImage.h"

#include <algorithm>

#include "board/BoardColors.h"
#include "board/CreateButtonWithText.h"
#include "board/HintDisplay.h"
#include "board/ProtoComponents.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/routines.h"
#include "platform/text.h"
#include "screens/SoundMain.h"
#include "texts/Translation.h"

using platform::Object;
using platform::Vec3;

namespace {
ProtoComponents* TileOf(Object* obj) { return obj ? obj->FindComponent<ProtoComponents>() : nullptr; }


}  // namespace

bool CreateButtonWithImage::Wired() {
  return refs_.Check("CreateButtonWithImage", {{"trImage", trImage},
                                               {"prImage", prImage},
                                               {"bigimage", bigimage},
                                               {"bigImageposition", bigImageposition},
                                               {"BigImagePanel", BigImagePanel}});
}

void CreateButtonWithImage::Start() {
  buttonWithText = Own<CreateButtonWithText>();
  hintLogic = Own<PictureHints>();
  if (!Wired()) return;
  if (!hintLogic)
    platform::Log::Error("CreateButtonWithImage: no hint component beside it; a picture tap re-shows no hint");
  if (auto* close = bigimage->object()->FindComponent<platform::Button>()) close->clicks.Add([this] { CloseBigImage(); });
}

void CreateButtonWithImage::Update() {
  if (!Wired()) return;
  // A flight set going by a tap begins with the frame after the tap.
  const long frame = object()->engine().frameCount();
  if (click && frame != flightSetFrame_) {
    BigImage();
    platform::Log::Debug("open");
  }
  if (click2 && frame != flightSetFrame_) {
    SmallImage();
    platform::Log::Debug("close");
  }
}

void CreateButtonWithImage::LoadImageFromResources() { imageingame = Translation::sprite_asset; }

void CreateButtonWithImage::CreatorImage() {
  LoadImageFromResources();
  for (size_t i = 0; i < imageingame.size(); ++i) {
    // Checked before every tile, so the panel stops at 20 children: after 14 letters at most 6
    // pictures follow.
    if (trImage->childCount() > 19) return;
    CreatButtonWithImage(static_cast<int>(i));
  }
}

void CreateButtonWithImage::CreatorImageMainLogic(int index) {
  if (index < 0 || static_cast<size_t>(index) >= imageingame.size()) return;
  if (CreateButtonWithText::howmanytiles < 20 || newIm >= 20) CreatButtonWithImage(index);
}

void CreateButtonWithImage::CreatButtonWithImage(int ind) {
  Object* tile = object()->engine().Clone(*prImage, trImage);
  ProtoComponents* proto = TileOf(tile);
  if (proto) {
    proto->type = "image";
    proto->index = ind;
    if (proto->fullImage && ind >= 0 && static_cast<size_t>(ind) < imageingame.size())
      proto->fullImage->picture = imageingame[static_cast<size_t>(ind)];
  }
  // The click handler keeps a raw pointer to this state, so tapStates_ must go on owning it. Each
  // state is its own heap object, so the vector can grow without moving it.
  auto state = std::make_shared<TapState>();
  state->ind = ind;
  state->game = tile;
  state->protoImage = proto;
  tapStates_.push_back(state);
  if (auto* button = tile->FindComponent<platform::Button>())
    button->clicks.Add([this, s = state.get()] { PictureTap(*s); });
  ++CreateButtonWithText::howmanytiles;
  ListGame.push_back(tile);
  ++newIm;
}

void CreateButtonWithImage::PictureTap(TapState& state) {
  // The tap comes from the tile's own button, so the tile is there.
  Object* game = state.game.Get();
  if (!game) return;
  const size_t lang = Translation::Language().value_or(0);
  Translation::imageindex = state.ind;
  SoundMain::ClickSound();
  for (const platform::ObjectHandle& pic : ListGame)
    if (auto* p = TileOf(pic.Get()))
      if (p->border) p->border->color = board::kOutlineGrey;

  if (state.protoImage && state.protoImage->fullImage) bigimage->picture = state.protoImage->fullImage->picture;
  BigImagePanel->setShown(true);
  bigimage->object()->setLocalScale({0, 0, 0});
  bigimage->object()->setPosition(game->position());
  // The flight back goes to where the tile was at the tap, even if the tile has since been moved
  // or destroyed.
  slicetiledposition = game->position();
  click = true;
  flightSetFrame_ = object()->engine().frameCount();
  if (auto* anim = BigImagePanel->FindComponent<platform::Animation>()) anim->Play("resizeImage_start");

  // Wipes the marks of every tile on the panel, so the marks and the tapped tile's own outline
  // have to be drawn after it.
  hints::ClearDisplay(trImage);

  saves.LoadSave();
  const auto& big = saves.bighint[lang];
  // A word listed in bighint gets its whole order marked, and imageindex returns to -1. hintuse
  // stays set in the tile's state, so later taps mark the order too.
  if (std::find(big.begin(), big.end(), state.ind) != big.end()) {
    state.big = state.ind;
    Translation::imageindex = -1;
    state.hintuse = true;
  }
  if (state.hintuse) hints::MarkWholeOrder(trImage, state.big);
  const auto& revealed = saves.dopsmall[lang];
  if (state.ind >= 0 && static_cast<size_t>(state.ind) < revealed.size()) {
    const int count = revealed[static_cast<size_t>(state.ind)];
    // Solve stores -1 for a solved word and a fresh list starts at 0; neither has anything to show
    // again.
    if (count != -1 && count != 0 && hintLogic) hintLogic->SmallHint(true);
  }
  std::u16string word;
  if (buttonWithText && state.ind >= 0 && static_cast<size_t>(state.ind) < buttonWithText->UpperWords().size())
    word = buttonWithText->UpperWords()[static_cast<size_t>(state.ind)];
  platform::Log::Debug("загаданное слово - " + platform::ToUtf8(word));
  if (state.protoImage && state.protoImage->border) state.protoImage->border->color = hints::HighlightOutline();
}

void CreateButtonWithImage::CloseBigImage() {
  if (auto* anim = BigImagePanel->FindComponent<platform::Animation>()) anim->Play("resizeImage_end");
  click2 = true;
  flightSetFrame_ = object()->engine().frameCount();
}

// Covers at most 15 units per unit of frame time, whatever the frame rate. With 0.02 elapsed the
// step is 0.3, so a target 1 unit away is 0.7, 0.4 and 0.1 away after three frames, and the fourth
// lands on it.
void CreateButtonWithImage::Fly(const Vec3& target, bool& flag) {
  Object* pic = bigimage->object();
  const Vec3 p = pic->position();
  const float step = 15.0f * platform::Time::frameElapsed();
  const Vec3 d = target - p;
  // Landing here prevents overshoot and also catches a zero distance before the division by
  // d.length().
  if (d.lengthSquared() <= step * step) {
    pic->setPosition(target);
  } else {
    pic->setPosition(p + d * (step / d.length()));
  }
  if ((pic->position() - target).lengthSquared() < 1e-10f) flag = false;
}

void CreateButtonWithImage::BigImage() {
  Fly(bigImageposition->object()->position(), click);
}

void CreateButtonWithImage::SmallImage() { Fly(slicetiledposition, click2); }
