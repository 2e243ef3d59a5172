#include "ads/AdmediaManagerADS.h"

#include "platform/settings.h"
#include "texts/Translation.h"

AdmediaManagerADS::AdmediaManagerADS() : AdmediaIDKey(platform::Settings::Get(platform::Settings::kAdAppKey)) {}

// Each request asks its questions in order and stops at the first "no", so the
// SDK is never asked whether it can show an ad it has not loaded. Without an
// SDK installed the requests do nothing.

void AdmediaManagerADS::ShowBannerAd() {
  platform::AdSdk* sdk = platform::Ads();
  if (!sdk) return;
  // Only once an ad manager has started before in this process.
  if (Translation::adInitializerCounter < 1) return;
  if (!sdk->IsLoaded(ad_banner)) return;
  if (!sdk->CanShow(ad_banner)) return;
  sdk->Show(ad_banner);
}

void AdmediaManagerADS::HideBannerAd() {
  if (platform::AdSdk* sdk = platform::Ads()) sdk->Hide(ad_banner);
}

void AdmediaManagerADS::ShowInterstialAd() {
  platform::AdSdk* sdk = platform::Ads();
  if (!sdk) return;
  if (!sdk->IsLoaded(ad_interstial)) return;
  if (!sdk->CanShow(ad_interstial)) return;
  sdk->Show(ad_interstial);
}
