#pragma once
// The headless app store: asset packs by name, each backed by a content
// bundle file, whose requests a test carries on by hand.
//
//   platform::HeadlessAssetPacks packs;       // installed as platform::Packs() until destroyed
//   packs.AddPack("level_1", "/tmp/x/level_1");
//   ... the game requests "level_1": the request is Pending ...
//   packs.Advance("level_1");                // Retrieving, then Available, Loading, Loaded
//   packs.SetStatus("level_1", platform::AssetPackStatus::Failed);
//
// As the real store does, it refuses a second request for a pack while an
// earlier one is still active (not yet Loaded or Failed). The bundle file is
// opened when the request reaches Loaded; a pack it does not know, or whose
// file cannot be opened, fails at that point instead.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assetpacks.h"

namespace platform {

class HeadlessAssetPackRequest : public AssetPackRequest {
 public:
  HeadlessAssetPackRequest(std::string packName, std::string bundlePath)
      : packName_(std::move(packName)), bundlePath_(std::move(bundlePath)) {}
  AssetPackStatus status() const override {
    ++statusReads_;
    return status_;
  }
  ContentBundle* bundle() override { return status_ == AssetPackStatus::Loaded ? bundle_.get() : nullptr; }

  const std::string& packName() const { return packName_; }
  // The status without counting a read (for the test's own checks).
  AssetPackStatus peekStatus() const { return status_; }
  // Active until it ends, loaded or failed.
  bool active() const { return status_ != AssetPackStatus::Loaded && status_ != AssetPackStatus::Failed; }
  // Reaching Loaded opens the bundle file; when that fails the status is
  // Failed instead.
  void SetStatus(AssetPackStatus status);
  // How many times the game has read the status.
  int statusReads() const { return statusReads_; }

 private:
  std::string packName_, bundlePath_;
  AssetPackStatus status_ = AssetPackStatus::Pending;
  mutable int statusReads_ = 0;
  std::unique_ptr<ContentBundle> bundle_;
};

class HeadlessAssetPacks : public AssetPacks {
 public:
  // One call of Request, and whether the store took it.
  struct Call {
    std::string packName;
    bool accepted = false;
  };

  // Installs itself as platform::Packs() when `install` is set; the
  // destructor puts the previous store back if this one is still installed.
  explicit HeadlessAssetPacks(bool install = true);
  ~HeadlessAssetPacks() override;
  HeadlessAssetPacks(const HeadlessAssetPacks&) = delete;
  HeadlessAssetPacks& operator=(const HeadlessAssetPacks&) = delete;

  // The pack `packName` is the bundle file at `bundlePath`.
  void AddPack(const std::string& packName, const std::string& bundlePath);

  // AssetPacks: a Pending request, or null while one for the pack is active.
  std::shared_ptr<AssetPackRequest> Request(const std::string& packName) override;

  // Test controls, on the latest accepted request of the pack (nothing
  // happens when there is none).
  void SetStatus(const std::string& packName, AssetPackStatus status);
  // One step on the way of a download: Pending -> Retrieving -> Available
  // -> Loading -> Loaded. Waiting for Wi-Fi and user confirmation go on to
  // Retrieving. Loaded and Failed stay.
  void Advance(const std::string& packName);
  // Advances until the request has ended.
  void Finish(const std::string& packName);
  std::shared_ptr<HeadlessAssetPackRequest> latest(const std::string& packName) const;

  // Every Request call in order.
  const std::vector<Call>& calls() const { return calls_; }
  int AcceptedCount(const std::string& packName) const;
  int RefusedCount(const std::string& packName) const;

 private:
  std::map<std::string, std::string> paths_;
  std::map<std::string, std::shared_ptr<HeadlessAssetPackRequest>> latest_;
  std::vector<Call> calls_;
  // The context this one is installed in (null when not installed) and
  // what it held before.
  std::shared_ptr<Services> installedIn_;
  AssetPacks* previous_ = nullptr;
};

}  // namespace platform
