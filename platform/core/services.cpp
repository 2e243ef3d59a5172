#include "platform/services.h"

#include <atomic>
#include <mutex>

#include "platform/ads.h"
#include "platform/app.h"
#include "platform/assetpacks.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "platform/sound.h"

namespace platform {
namespace {

std::atomic<std::uint64_t> lastSerial{0};

struct Installed {
  std::mutex mutex;
  std::shared_ptr<Services> services;
  // Read without the lock by the main thread's shortcuts; written under the
  // lock by Install, which runs on the main thread too.
  std::atomic<Services*> fast{nullptr};
};

// Never destroyed: threads may still log while the program's statics go.
Installed& TheInstalled() {
  static Installed* installed = [] {
    auto* i = new Installed;
    i->services = std::make_shared<Services>();
    i->fast = i->services.get();
    return i;
  }();
  return *installed;
}

}  // namespace

// Read from other threads (the ad SDK's reports), so kept atomic.
struct Services::Pointers {
  std::atomic<AdSdk*> ads{nullptr};
  std::atomic<AssetPacks*> packs{nullptr};
};

Services::Services()
    : app_(std::make_shared<InertAppServices>()),
      sound_(std::make_shared<SilentSound>()),
      pointers_(std::make_unique<Pointers>()),
      log_(std::make_unique<LogOutlet>()),
      random_(std::make_unique<RandomSource>()),
      settings_(std::make_unique<SettingValues>()),
      serial_(++lastSerial) {}

Services::~Services() = default;

std::shared_ptr<AppServices> Services::setApp(std::shared_ptr<AppServices> app) {
  auto previous = std::move(app_);
  app_ = app ? std::move(app) : std::make_shared<InertAppServices>();
  return previous;
}

std::shared_ptr<SoundOutput> Services::setSound(std::shared_ptr<SoundOutput> sound) {
  auto previous = std::move(sound_);
  sound_ = sound ? std::move(sound) : std::make_shared<SilentSound>();
  return previous;
}

AdSdk* Services::ads() const { return pointers_->ads.load(); }
void Services::setAds(AdSdk* sdk) { pointers_->ads.store(sdk); }
AssetPacks* Services::packs() const { return pointers_->packs.load(); }
void Services::setPacks(AssetPacks* packs) { pointers_->packs.store(packs); }

Services& Services::current() { return *TheInstalled().fast.load(std::memory_order_acquire); }

std::shared_ptr<Services> Services::held() {
  Installed& i = TheInstalled();
  std::lock_guard<std::mutex> lock(i.mutex);
  return i.services;
}

std::shared_ptr<Services> Services::Install(std::shared_ptr<Services> services) {
  if (!services) services = std::make_shared<Services>();
  Installed& i = TheInstalled();
  std::lock_guard<std::mutex> lock(i.mutex);
  std::shared_ptr<Services> previous = std::move(i.services);
  i.services = std::move(services);
  i.fast.store(i.services.get(), std::memory_order_release);
  return previous;
}

FreshServices::FreshServices() : services_(std::make_shared<Services>()) {
  // All that carries over is in place before the context is installed, so
  // a line logged meanwhile on another thread still finds the sinks.
  const std::shared_ptr<Services> outer = Services::held();
  services_->log().ShareSinksOf(outer->log());
  services_->settings().values = outer->settings().values;
  services_->setAds(outer->ads());
  services_->setPacks(outer->packs());
  previous_ = Services::Install(services_);
}

FreshServices::~FreshServices() { Services::Install(previous_); }

AppServices& App() { return Services::current().app(); }
SoundOutput& Sound() { return Services::current().sound(); }
AdSdk* Ads() { return Services::current().ads(); }
AssetPacks* Packs() { return Services::current().packs(); }

}  // namespace platform
