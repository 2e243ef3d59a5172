#pragma once
// The platform context: the one set of services the game reaches the outside
// world through (application, sound, ad SDK, asset packs, log, random source,
// settings). A front end makes one and installs it; the engine hands out the
// context it was made under; the headless front end installs a fresh one per
// session and puts the previous one back when the session ends. Until a front
// end installs its own, an inert context is in use: no data folders of the
// player's, no URL opener, silence, no ads and no asset packs.
//
// File access keeps no state and stays a set of plain functions (files.h).

#include <cstdint>
#include <memory>

namespace platform {

class AppServices;
class SoundOutput;
class AdSdk;
class AssetPacks;
class LogOutlet;
class RandomSource;
class SettingValues;

class Services {
 public:
  Services();
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  AppServices& app() const { return *app_; }
  // Null puts the inert application services back; returns the ones replaced.
  std::shared_ptr<AppServices> setApp(std::shared_ptr<AppServices> app);
  SoundOutput& sound() const { return *sound_; }
  // Null puts silence back; returns the output replaced.
  std::shared_ptr<SoundOutput> setSound(std::shared_ptr<SoundOutput> sound);
  // The ad SDK and the asset-pack store are owned by whoever installs them
  // and stay installed until they are replaced (null: none).
  AdSdk* ads() const;
  void setAds(AdSdk* sdk);
  AssetPacks* packs() const;
  void setPacks(AssetPacks* packs);

  LogOutlet& log() const { return *log_; }
  RandomSource& random() const { return *random_; }
  SettingValues& settings() const { return *settings_; }

  // A number no other context of this process has: state that belongs to
  // one session (the save store's) tells by it that the session changed.
  std::uint64_t serial() const { return serial_; }

  // The context in use. current() is for the main thread; held() keeps the
  // context alive for a caller on any thread while it is replaced.
  static Services& current();
  static std::shared_ptr<Services> held();
  // Makes `services` the context in use (null: the inert one) and returns
  // the one it replaces.
  static std::shared_ptr<Services> Install(std::shared_ptr<Services> services);

 private:
  struct Pointers;
  std::shared_ptr<AppServices> app_;
  std::shared_ptr<SoundOutput> sound_;
  std::unique_ptr<Pointers> pointers_;
  std::unique_ptr<LogOutlet> log_;
  std::unique_ptr<RandomSource> random_;
  std::unique_ptr<SettingValues> settings_;
  std::uint64_t serial_;
};

// A fresh context installed for as long as this lives (a session, a tool's
// run, a test); the one it replaced comes back afterwards. The fresh context
// logs to the sinks of the one it replaced, so lines still reach the
// program's own log. It starts with that one's settings, which describe the
// build rather than a session, and with its ad SDK and asset-pack store,
// which belong to whoever installed them rather than to a context.
class FreshServices {
 public:
  FreshServices();
  ~FreshServices();
  FreshServices(const FreshServices&) = delete;
  FreshServices& operator=(const FreshServices&) = delete;
  Services& services() const { return *services_; }

 private:
  std::shared_ptr<Services> services_;
  std::shared_ptr<Services> previous_;
};

// Shortcuts to the services of the context in use.
AppServices& App();
SoundOutput& Sound();
// Null when no SDK is installed.
AdSdk* Ads();
// Null when no store is installed (the desktop has none).
AssetPacks* Packs();

}  // namespace platform
