#pragma once
// Inflating a zip entry's deflated bytes to exactly the size it declares,
// with its checksum compared: the part of reading an entry that can run on
// any thread, away from the archive.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Fills `out` with `size` bytes inflated from `deflated` (raw deflate);
// false, with the reason, when the data is damaged, ends early or runs on.
bool Inflate(const std::vector<std::uint8_t>& deflated, std::uint64_t size, std::vector<std::uint8_t>& out,
             std::string& reason);

// The entry's checksum over `bytes`.
std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes);

}  // namespace platform
