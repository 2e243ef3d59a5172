/*
 * Unpacks raw deflate data into a buffer of exactly the declared size, failing with a reason when
 * the stream ends earlier or later, and computes CRC-32 checksums as a separate step.
 */
#include "platform/core/inflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace platform {

bool Inflate(const std::vector<std::uint8_t>& deflated, std::uint64_t size, std::vector<std::uint8_t>& out,
             std::string& reason) {
  if (deflated.size() > std::numeric_limits<uInt>::max() || size > std::numeric_limits<uInt>::max()) {
    reason = "entry too large";
    return false;
  }
  out.assign(static_cast<size_t>(size), 0);
  z_stream z{};
  // Negative window bits tell zlib to expect no header or trailer around the data.
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
    reason = "cannot inflate";
    return false;
  }
  z.next_in = const_cast<Bytef*>(deflated.data());
  z.avail_in = static_cast<uInt>(deflated.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  bool ok = false;
  const int rc = inflate(&z, Z_FINISH);
  if (rc == Z_STREAM_END) {
    ok = true;
  } else if (rc == Z_BUF_ERROR && z.avail_out == 0) {
    // Filled to the declared size: the stream must end right there.
    std::uint8_t extra;
    // One spare byte lets zlib reach the end marker: with size 5, a sixth byte uses it up and
    // fails.
    z.next_out = &extra;
    z.avail_out = 1;
    ok = inflate(&z, Z_FINISH) == Z_STREAM_END && z.avail_out == 1;
  }
  // A stream that ends early, say after 3 bytes of 5, fails here.
  ok = ok && z.total_out == size;
  if (!ok) reason = z.msg ? std::string("entry damaged: ") + z.msg : std::string("entry damaged");
  inflateEnd(&z);
  if (!ok) out.clear();
  return ok;
}

std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  size_t at = 0;
  while (at < bytes.size()) {
    // zlib takes the length as a uInt, so longer input goes in pieces.
    const uInt n = static_cast<uInt>(std::min<size_t>(bytes.size() - at, 1u << 30));
    crc = crc32(crc, bytes.data() + at, n);
    at += n;
  }
  return static_cast<std::uint32_t>(crc);
}

}  // namespace platform
