/*
 * Keeps one mutex-guarded list of pictures without keeping them alive: DrawAhead replaces the
 * list, and TakeDrawAhead empties it and returns those that still exist.
 */
#include "platform/drawahead.h"

#include <memory>
#include <mutex>

namespace platform {
namespace {
std::mutex& Guard() {
  static std::mutex m;
  return m;
}
std::vector<std::weak_ptr<const Picture>>& Soon() {
  static std::vector<std::weak_ptr<const Picture>> list;
  return list;
}
}  // namespace

void DrawAhead(const std::vector<PictureRef>& pictures) {
  std::lock_guard<std::mutex> lock(Guard());
  Soon().assign(pictures.begin(), pictures.end());
}

std::vector<PictureRef> TakeDrawAhead() {
  std::vector<std::weak_ptr<const Picture>> taken;
  {
    std::lock_guard<std::mutex> lock(Guard());
    // Only the swap needs the mutex; the weak pointers are locked after it is released.
    taken.swap(Soon());
  }
  std::vector<PictureRef> out;
  for (const auto& weak : taken)
    if (PictureRef p = weak.lock()) out.push_back(std::move(p));
  return out;
}

}  // namespace platform
