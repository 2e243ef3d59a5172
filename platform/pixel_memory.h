#pragma once
// Storage for decoded pixels. A level's pictures are large blocks (half a
// megabyte each at the default window) that live until their textures are
// made and are then dropped: blocks this large get pages of their own,
// mapped when taken and unmapped when given back, so dropped pixels leave
// the process at once instead of staying in the allocator's heap beside the
// textures. Smaller blocks come from the heap as usual.
//
// Growing a pixel buffer leaves the new bytes as they are (no zero fill):
// pixels are written whole by whoever sizes the buffer; assign() a value
// where a cleared picture is wanted.

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace platform {

// The smallest block that gets pages of its own.
constexpr std::size_t kOwnPagesFrom = 64u * 1024u;

// `bytes` of storage for pixels; throws std::bad_alloc when there is none.
void* TakePixelMemory(std::size_t bytes);
// Gives back a block from TakePixelMemory, with the size it was taken at.
void GivePixelMemory(void* block, std::size_t bytes) noexcept;

template <class T>
struct PixelAllocator {
  using value_type = T;

  PixelAllocator() = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(TakePixelMemory(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { GivePixelMemory(p, n * sizeof(T)); }

  // Default-initialised, not value-initialised: resize() leaves bytes unset.
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <class U>
  bool operator==(const PixelAllocator<U>&) const noexcept {
    return true;
  }
};

// RGBA bytes of a picture.
using Pixels = std::vector<std::uint8_t, PixelAllocator<std::uint8_t>>;

}  // namespace platform
