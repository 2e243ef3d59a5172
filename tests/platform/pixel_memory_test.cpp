// Pixel storage: large blocks leave the process as soon as they are given
// back, small ones come from the heap, and growing a buffer keeps what it
// held.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <numeric>

#include "platform/bundles.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The process's resident memory in bytes, as the system counts it.
long Resident() {
  long pages = 0, resident = 0;
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  const int got = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  return got == 2 ? resident * sysconf(_SC_PAGESIZE) : -1;
}

TEST(PixelMemory, ALevelPicturesPixelsLeaveTheProcessWhenReleased) {
  if (kSanitized) GTEST_SKIP() << "under AddressSanitizer pixels come from its heap";
  constexpr std::size_t kBytes = 32u << 20;  // far above what the rest of the test moves
  auto picture = std::make_shared<platform::Picture>();
  picture->width = 2048;
  picture->height = 4096;
  picture->releasable = true;
  const long before = Resident();
  ASSERT_GT(before, 0);
  picture->rgba.assign(kBytes, 7);
  ASSERT_TRUE(picture->hasPixels());
  const long held = Resident();
  EXPECT_GT(held - before, static_cast<long>(kBytes * 9 / 10));
  picture->ReleasePixels();
  EXPECT_FALSE(picture->hasPixels());
  EXPECT_EQ(picture->rgba.capacity(), 0u);
  EXPECT_LT(Resident() - before, static_cast<long>(kBytes / 10));
}

TEST(PixelMemory, BuffersOfEverySizeHoldTheirBytesThroughGrowthAndCopies) {
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, platform::kOwnPagesFrom - 1,
                           platform::kOwnPagesFrom, std::size_t{3} << 20}) {
    SCOPED_TRACE(size);
    platform::Pixels pixels(size);
    std::iota(pixels.begin(), pixels.end(), std::uint8_t{0});
    platform::Pixels copy = pixels;
    pixels.resize(size * 2 + 1);  // moves to a block of the other kind, or a larger one
    for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(pixels[i], static_cast<std::uint8_t>(i)) << i;
    EXPECT_TRUE(std::equal(copy.begin(), copy.end(), pixels.begin()));
    pixels.assign(size, 0);
    for (std::uint8_t b : pixels) ASSERT_EQ(b, 0);
  }
}

TEST(PixelMemory, ABlockLargerThanTheSystemHasFailsAsOutOfMemory) {
  if (kSanitized) GTEST_SKIP() << "AddressSanitizer stops such a request itself";
  platform::Pixels pixels;
  EXPECT_THROW(pixels.resize(std::size_t{1} << 60), std::bad_alloc);
  EXPECT_TRUE(pixels.empty());
}

}  // namespace
