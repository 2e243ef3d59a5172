#include "ads/AdmediaManagerADS.h"

#include "ads/AdReportRelay.h"
#include "board/MainLogic.h"
#include "platform/animation.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "progress/SaveValue.h"
#include "texts/Translation.h"

namespace {
// The button's clip step: the first animation on the button or below it
// (shown objects only); skipped when none is found.
void PlayButtonClip(platform::Object* button, const std::string& clip) {
  if (!button) return;
  if (auto* anim = button->FindComponent<platform::Animation>()) {
    anim->Stop();
    anim->Play(clip);
  }
}
}  // namespace

AdmediaManagerADS::AdmediaManagerADS() : AdmediaIDKey(platform::Settings::Get(platform::Settings::kAdAppKey)) {}

AdmediaManagerADS::~AdmediaManagerADS() {
  // Normally done in OnLeave already; a manager that never went through
  // the engine must not stay behind in the relay either.
  AdReportRelay::Instance().Detach(this);
}

void AdmediaManagerADS::Start() {
  if (!Wired()) return;
  AdReportRelay& relay = AdReportRelay::Instance();
  // From now on the SDK's reports come to this manager.
  relay.Attach(this, &object()->engine());

  if (platform::AdSdk* sdk = platform::Ads()) {
    sdk->SetTesting(false);
    sdk->SetVideosMutedWithCalls(true);
    // The SDK keeps its listeners for good, so it gets the long-lived relay,
    // never this component.
    sdk->SetBannerListener(&relay);
    sdk->SetInterstitialListener(&relay);
    sdk->SetRewardedVideoListener(&relay);
    sdk->SetBannersFitWidth(false);
    sdk->Initialize(AdmediaIDKey, ad_banner, &relay);
    sdk->Initialize(AdmediaIDKey, ad_interstial, &relay);
    sdk->Initialize(AdmediaIDKey, ad_rewarded, &relay);
  }

  // At the first start of a process the button waits for the SDK's report;
  // on later boards a video reported earlier brings the button up by itself.
  if (Translation::adInitializer && Translation::adInitializerCounter >= 1) StartRoutine(ShowVideoButton());
  ++Translation::adInitializerCounter;
}

void AdmediaManagerADS::OnLeave() { AdReportRelay::Instance().Detach(this); }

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

void AdmediaManagerADS::ShowRewardAd() {
  platform::AdSdk* sdk = platform::Ads();
  if (!sdk) return;
  if (!sdk->IsLoaded(ad_rewarded)) return;
  if (!sdk->CanShow(ad_rewarded)) return;
  sdk->Show(ad_rewarded);
}

void AdmediaManagerADS::HideVideoButton() { PlayButtonClip(adsButton, "ADSButton_close"); }

void AdmediaManagerADS::GetCoins() {
  const std::string balance = CreditReward();
  // The board's coin label; an unwired board has none to show it on.
  if (mainLogic->Wired()) mainLogic->coinsText->text = balance;
}

std::string AdmediaManagerADS::CreditReward() {
  // A record of its own for this one credit; the file is the shared truth.
  SaveValue saves;
  saves.LoadSave();
  saves.PlusCoins(kRewardCoins);
  saves.ValueSave();
  return saves.ShowCoins();
}

platform::Routine AdmediaManagerADS::ShowVideoButton() {
  return {kButtonDelay, [this] {
            adsButton->setShown(true);
            PlayButtonClip(adsButton, "ADSButton_start");
          }};
}

// ---- The SDK's reports ----

void AdmediaManagerADS::BannerLoadedWork(AdmediaManagerADS* board) {
  // A banner belongs on a board; between boards the next board's own request
  // shows it.
  if (!board) return;
  // Unlike ShowBannerAd, a loaded banner shows on any opening of the board.
  platform::AdSdk* sdk = platform::Ads();
  if (!sdk) return;
  if (!sdk->IsLoaded(board->ad_banner)) return;
  if (!sdk->CanShow(board->ad_banner)) return;
  sdk->Show(board->ad_banner);
}

void AdmediaManagerADS::RewardedVideoLoadedWork(AdmediaManagerADS* board) {
  // Kept even between boards: the next board brings the button up by itself.
  Translation::adInitializer = true;
  // Every report starts a routine of its own.
  if (board) board->StartRoutine(board->ShowVideoButton());
}

void AdmediaManagerADS::RewardedVideoFinishedWork(AdmediaManagerADS* board) {
  // The player has earned the coins whether or not a board is open.
  if (!board) {
    CreditReward();
    return;
  }
  board->GetCoins();
  board->HideVideoButton();
}

AdmediaManagerADS::ReportWork AdmediaManagerADS::WorkFor(const platform::AdReport& report) {
  using platform::AdEvent;
  using platform::AdType;
  // Neither the banner's height, the precache flag nor the reward's amount
  // and currency are read: a finished video is always worth kRewardCoins. A
  // video closed without a finished report earns nothing.
  switch (report.type) {
    case AdType::Banner:
      return report.event == AdEvent::Loaded ? &BannerLoadedWork : nullptr;
    case AdType::RewardedVideo:
      if (report.event == AdEvent::Loaded) return &RewardedVideoLoadedWork;
      if (report.event == AdEvent::Finished) return &RewardedVideoFinishedWork;
      return nullptr;
    case AdType::Interstitial:
      return nullptr;
  }
  return nullptr;
}

void AdmediaManagerADS::Report(const platform::AdReport& report) {
  if (ReportWork work = WorkFor(report)) AdReportRelay::Instance().HandOver(work);
}

bool AdmediaManagerADS::Wired() {
  return refs_.Check("AdmediaManagerADS", {{"mainLogic", mainLogic}, {"adsButton", adsButton}});
}
