#pragma once
// The game's side of the ad-mediation SDK.

#include <string>

#include "platform/ads.h"
#include "platform/engine.h"

class MainLogic;

class AdmediaManagerADS : public platform::Component, public platform::AdListener {
 public:
  AdmediaManagerADS();
  void ShowBannerAd();
  void HideBannerAd();
  void ShowInterstialAd();

  MainLogic* mainLogic = nullptr;
  platform::GameObject* adsButton = nullptr;
  std::string AdmediaIDKey;
  const int ad_banner = 8;
  const int ad_interstial = 3;
  const int ad_rewarded = 128;
};
