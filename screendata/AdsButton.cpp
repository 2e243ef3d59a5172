#include "screendata/AdsButton.h"

#include "ads/AdmediaManagerADS.h"
#include "screendata/Kit.h"

namespace screens {
using namespace platform;

namespace {
constexpr float kGrow = 0.3f;
constexpr float kShrink = 0.25f;
}  // namespace

void BuildAdsButton(Object* boardRoot, AdmediaManagerADS* manager) {
  Label* caption = nullptr;
  Button* button = kit::AddButton(boardRoot, "ADSButton", {2.2f, -4.6f, 0}, {1.0f, 0.6f}, kit::kAccent, &caption, 0.3f);
  caption->text = "+" + std::to_string(AdmediaManagerADS::kRewardCoins);
  Object* obj = button->object();

  auto* anim = obj->AddComponent<Animation>();
  Clip start{"ADSButton_start", kGrow, {}, {}};
  start.tracks.push_back({"", TrackProperty::Active, {{0, {1, 0, 0}}}});
  start.tracks.push_back({"", TrackProperty::Scale, {{0, {0, 0, 1}}, {kGrow, {1, 1, 1}}}});
  anim->AddClip(std::move(start));
  // Nothing else hides the button, so the closing clip takes it off the
  // screen at its end; it comes back with the next routine's opening clip.
  Clip close{"ADSButton_close", kShrink, {}, {}};
  close.tracks.push_back({"", TrackProperty::Scale, {{0, {1, 1, 1}}, {kShrink, {0, 0, 1}}}});
  close.tracks.push_back({"", TrackProperty::Active, {{0, {1, 0, 0}}, {kShrink, {0, 0, 0}}}});
  anim->AddClip(std::move(close));

  button->clicks.Add([manager] { manager->ShowRewardAd(); });
  obj->setShown(false);
  manager->adsButton = obj;
}

}  // namespace screens
