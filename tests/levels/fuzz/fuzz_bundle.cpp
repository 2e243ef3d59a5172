// libFuzzer target for content bundles: any file, opened as a level's pack
// and loaded as the level choice loads it, ends in pictures, word files or
// refusals, never in a crash, a leak, undefined behaviour or a hang; every
// picture it gives is whole and no larger than the bounds allow.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "levels/LoadFromFileExample.h"
#include "platform/bundles.h"

namespace {
// One file, rewritten for every input: bundles are opened by path.
const std::string& BundleFile() {
  static const std::string path = [] {
    char name[] = "/tmp/picwords-fuzz-bundle-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    std::atexit([] { std::remove(BundleFile().c_str()); });
    return std::string(name);
  }();
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(BundleFile().c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  auto bundle = platform::OpenContentBundle(BundleFile());
  if (!bundle) return 0;
  LoadFromFileExample load;
  const auto pictures = load.LoadBundles(bundle.get(), 0);
  const auto texts = load.LoadBundles_WordText(bundle.get(), 0);
  if (pictures.size() > 20 || texts.size() > 20) std::abort();
  for (const auto& p : pictures)
    if (!p || !p->hasPixels() || p->width > platform::kMaxPictureSide || p->height > platform::kMaxPictureSide)
      std::abort();
  for (const auto& t : texts)
    if (t.text.size() > 3 * platform::kMaxWordFileBytes) std::abort();  // UTF-8 of at most that many bytes
  bundle->Unload();
  return 0;
}
