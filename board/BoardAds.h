#pragma once
// What the board asks of the ad manager: the bottom banner while the board is
// open and an interstitial after some solved words. The ad manager lives in a
// subsystem above the board and implements this; the screen sets it on
// MainLogic.

class BoardAds {
 public:
  virtual ~BoardAds() = default;
  virtual void ShowBannerAd() = 0;
  virtual void HideBannerAd() = 0;
  virtual void ShowInterstialAd() = 0;
};
