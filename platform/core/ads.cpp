/*
 * Keeps one shared pointer, null until set and never deleted here.
 */
#include "platform/ads.h"

namespace platform {
namespace {
AdSdk* current = nullptr;
}
AdSdk* Ads() { return current; }
void SetAds(AdSdk* sdk) { current = sdk; }
}  // namespace platform
