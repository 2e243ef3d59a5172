#pragma once
// The board's rewarded-video button.

#include "platform/engine.h"

class AdmediaManagerADS;

namespace screens {
// Builds "ADSButton" under the board's root, bottom right above the banner:
// hidden until the ad manager's button routine shows it, with the clips
// "ADSButton_start" (shows it and grows it in) and "ADSButton_close" (shrinks
// it and hides it at the end), a tap showing the rewarded video. Sets the
// manager's `adsButton`.
void BuildAdsButton(platform::Object* boardRoot, AdmediaManagerADS* manager);
}  // namespace screens
