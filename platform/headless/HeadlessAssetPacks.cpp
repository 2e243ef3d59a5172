/*
 * Plays the app store for asset packs: Request hands the game a request object and keeps the same
 * one as the pack's latest, so that the test can move it along. Packs have to be added before they
 * are requested, since a request copies its bundle path when it is made. Nothing here locks, so
 * the game and the test must share one thread or take turns.
 */
#include "platform/headless/HeadlessAssetPacks.h"

namespace platform {

void HeadlessAssetPackRequest::SetStatus(AssetPackStatus status) {
  // The bundle is opened once and kept, so a request moved away from Loaded and back reuses it. An
  // empty path, which an unknown pack gets, ends in Failed.
  if (status == AssetPackStatus::Loaded && !bundle_) {
    bundle_ = bundlePath_.empty() ? nullptr : OpenContentBundle(bundlePath_);
    if (!bundle_) status = AssetPackStatus::Failed;
  }
  status_ = status;
}

HeadlessAssetPacks::HeadlessAssetPacks(bool install) {
  if (install) {
    installedIn_ = Services::held();
    previous_ = installedIn_->packs();
    installedIn_->setPacks(this);
  }
}

HeadlessAssetPacks::~HeadlessAssetPacks() {
  if (installedIn_ && installedIn_->packs() == this) installedIn_->setPacks(previous_);
  // A session made after it started with it: it leaves that one too.
  if (Services::current().packs() == this) Services::current().setPacks(nullptr);
}

void HeadlessAssetPacks::AddPack(const std::string& packName, const std::string& bundlePath) {
  paths_[packName] = bundlePath;
}

std::shared_ptr<AssetPackRequest> HeadlessAssetPacks::Request(const std::string& packName) {
  auto it = latest_.find(packName);
  if (it != latest_.end() && it->second->active()) {
    calls_.push_back({packName, false});
    return nullptr;
  }
  auto path = paths_.find(packName);
  auto request = std::make_shared<HeadlessAssetPackRequest>(packName, path == paths_.end() ? "" : path->second);
  // Replaces an ended request, which the game may still hold but the test controls no longer
  // reach.
  latest_[packName] = request;
  calls_.push_back({packName, true});
  return request;
}

std::shared_ptr<HeadlessAssetPackRequest> HeadlessAssetPacks::latest(const std::string& packName) const {
  auto it = latest_.find(packName);
  return it == latest_.end() ? nullptr : it->second;
}

void HeadlessAssetPacks::SetStatus(const std::string& packName, AssetPackStatus status) {
  if (auto r = latest(packName)) r->SetStatus(status);
}

void HeadlessAssetPacks::Advance(const std::string& packName) {
  auto r = latest(packName);
  if (!r) return;
  switch (r->peekStatus()) {
    case AssetPackStatus::Pending:
    case AssetPackStatus::WaitingForWifi:
    case AssetPackStatus::RequiresUserConfirmation:
      r->SetStatus(AssetPackStatus::Retrieving);
      break;
    case AssetPackStatus::Retrieving:
      r->SetStatus(AssetPackStatus::Available);
      break;
    case AssetPackStatus::Available:
      r->SetStatus(AssetPackStatus::Loading);
      break;
    case AssetPackStatus::Loading:
      r->SetStatus(AssetPackStatus::Loaded);
      break;
    case AssetPackStatus::Loaded:
    case AssetPackStatus::Failed:
      break;
  }
}

void HeadlessAssetPacks::Finish(const std::string& packName) {
  // From Pending this takes four steps: Retrieving, Available, Loading, then Loaded or Failed. The
  // loop ends because Advance moves each active status on; one that it left in place would spin
  // here forever.
  auto r = latest(packName);
  while (r && r->active()) Advance(packName);
}

int HeadlessAssetPacks::AcceptedCount(const std::string& packName) const {
  int n = 0;
  for (const auto& c : calls_)
    if (c.packName == packName && c.accepted) ++n;
  return n;
}

int HeadlessAssetPacks::RefusedCount(const std::string& packName) const {
  int n = 0;
  for (const auto& c : calls_)
    if (c.packName == packName && !c.accepted) ++n;
  return n;
}

}  // namespace platform
