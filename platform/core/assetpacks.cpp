/*
 * Holds the current pack source, null until set and never deleted here.
 */
#include "platform/assetpacks.h"

namespace platform {
namespace {
AssetPacks* current = nullptr;
}
AssetPacks* Packs() { return current; }
void SetPacks(AssetPacks* packs) { current = packs; }
}  // namespace platform
