#include "platform/pixel_memory.h"

#include <sys/mman.h>

// Under AddressSanitizer every block comes from the heap, where the
// sanitizer sees reads past the end and uses after release.
#if defined(__SANITIZE_ADDRESS__)
#define PICWORDS_PIXELS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PICWORDS_PIXELS_ON_HEAP 1
#endif
#endif

namespace platform {
namespace {

bool OwnPages(std::size_t bytes) {
#ifdef PICWORDS_PIXELS_ON_HEAP
  (void)bytes;
  return false;
#else
  return bytes >= kOwnPagesFrom;
#endif
}

}  // namespace

void* TakePixelMemory(std::size_t bytes) {
  if (!OwnPages(bytes)) return ::operator new(bytes);
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  return block;
}

void GivePixelMemory(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (OwnPages(bytes))
    munmap(block, bytes);
  else
    ::operator delete(block);
}

}  // namespace platform
