#pragma once
// The game's side of the ad-mediation SDK: starts the SDK for the banner, the
// interstitial and the rewarded video, answers the board's requests, drives
// the rewarded-video button and credits a finished video.

#include <string>

#include "board/BoardAds.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "screens/ScreenRefs.h"
#include "platform/routines.h"

class MainLogic;

class AdmediaManagerADS : public platform::Component, public platform::AdReports, public BoardAds {
 public:
  AdmediaManagerADS();
  ~AdmediaManagerADS() override;

  // Component hooks.
  void Start() override;
  void OnLeave() override;

  void ShowBannerAd() override;
  void HideBannerAd() override;
  void ShowInterstialAd() override;
  void ShowRewardAd();
  void HideVideoButton();

  // AdReports. The SDK reports on a thread of its own; the three reports
  // that act hand their whole work to the main thread, where it runs at the
  // start of the next frame. The rest are ignored.
  void Report(const platform::AdReport& report) override;

  MainLogic* mainLogic = nullptr;
  platform::Object* adsButton = nullptr;
  std::string AdmediaIDKey;
  const int ad_banner = 8;
  const int ad_interstial = 3;
  const int ad_rewarded = 128;

  // The main-thread work of the three reports that act. `board` is the ad
  // manager alive when the work runs, null while no board is open: then only
  // what needs no board is done (the ready-video flag, the reward's coins).
  static void BannerLoadedWork(AdmediaManagerADS* board);
  static void RewardedVideoLoadedWork(AdmediaManagerADS* board);
  static void RewardedVideoFinishedWork(AdmediaManagerADS* board);
  // The work of a report: one of the three above for the reports that act
  // (banner loaded, rewarded video loaded, rewarded video finished), null for
  // every other report.
  using ReportWork = void (*)(AdmediaManagerADS* board);
  static ReportWork WorkFor(const platform::AdReport& report);

  // A finished video is worth this many coins, whatever the SDK reports.
  static constexpr int kRewardCoins = 25;
  // Seconds from a ready video to the button coming up.
  static constexpr double kButtonDelay = 15.0;

 private:
  // Credits the reward and writes the balance to the board's coin label.
  void GetCoins();
  // Credits the reward in the saved progress; gives the balance read back.
  static std::string CreditReward();
  // The button routine; the caller starts it as a routine of this component.
  platform::Routine ShowVideoButton();
  // True when the screen set the board and the video button; the first call logs what is missing. An unwired manager takes no reports.
  bool Wired();
  screens::ScreenRefs refs_;
};
