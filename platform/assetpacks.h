#pragma once
// Asset packs of the phone's app store: a request by pack name, its status,
// and the pack's content bundle once loaded.

#include <memory>
#include <string>

#include "platform/bundles.h"
#include "platform/services.h"

namespace platform {

enum class AssetPackStatus { Pending, Retrieving, Available, Loading, Loaded, Failed, WaitingForWifi, RequiresUserConfirmation };

class AssetPackRequest {
 public:
  virtual ~AssetPackRequest() = default;
  virtual AssetPackStatus status() const = 0;
  // The pack's bundle once the status is Loaded; null before.
  virtual ContentBundle* bundle() = 0;
};

class AssetPacks {
 public:
  virtual ~AssetPacks() = default;
  // A request object at once, or null when a request for the same pack is still active.
  virtual std::shared_ptr<AssetPackRequest> Request(const std::string& packName) = 0;
};

}  // namespace platform
