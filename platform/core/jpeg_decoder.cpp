#include "platform/core/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it, and jerror.h needs
// jpeglib.h's configuration before it.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "platform/core/picture_shrink.h"

namespace platform::jpeg {
namespace {

// libjpeg's working memory for one picture: a progressive picture keeps all
// of its coefficients, 2 bytes a sample; 32 MB holds those of a 3000 x 3000
// picture with the usual halved colour planes, far more than is drawn.
constexpr long kMaxDecoderMemory = 32L * 1024L * 1024L;

// libjpeg reports fatal errors through error_exit, which must not return; it
// jumps back to the decoder, which gives up on the picture. The reason is
// kept as text, since the jump leaves libjpeg's state behind.
struct Guard {
  jpeg_error_mgr mgr;
  jpeg_progress_mgr progress;
  std::jmp_buf jump;
  const std::atomic<bool>* cancel = nullptr;
  char reason[JMSG_LENGTH_MAX + 32];
  bool damaged = false;
};

Guard* GuardOf(j_common_ptr cinfo) { return reinterpret_cast<Guard*>(cinfo->err); }

[[noreturn]] void Fail(j_common_ptr cinfo, const char* reason) {
  Guard* g = GuardOf(cinfo);
  std::snprintf(g->reason, sizeof g->reason, "%s", reason);
  std::longjmp(g->jump, 1);
}

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  // libjpeg asks for disk space when a picture needs more working memory
  // than it may have; its words for that would puzzle a level author.
  if (cinfo->err->msg_code == JERR_NO_BACKING_STORE)
    Fail(cinfo, "picture needs more than 32 MB to decode (a large progressive picture)");
  char text[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, text);
  Fail(cinfo, text);
}

void Message(j_common_ptr cinfo, int level) {
  // Data that ends early or cannot be decoded is patched over with grey by
  // libjpeg, so such a picture counts as damaged; harmless oddities (stray
  // bytes between markers) do not. The first such warning is the reason.
  if (level >= 0) return;
  Guard* g = GuardOf(cinfo);
  switch (g->mgr.msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
      if (!g->damaged) (*cinfo->err->format_message)(cinfo, g->reason);
      g->damaged = true;
      break;
    default:
      break;
  }
}

// Called by libjpeg as it works through the data: a picture of endless
// progressive scans (each one cheap to store, costly to decode) or a load
// that has been called off stops here.
void Progress(j_common_ptr cinfo) {
  Guard* g = GuardOf(cinfo);
  if (g->cancel && g->cancel->load(std::memory_order_relaxed)) Fail(cinfo, "cancelled");
  if (cinfo->is_decompressor) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxProgressiveScans) Fail(cinfo, "more progressive scans than a picture needs");
  }
}

void Arm(jpeg_decompress_struct& cinfo, Guard& g, const std::atomic<bool>* cancel) {
  cinfo.err = jpeg_std_error(&g.mgr);
  g.mgr.error_exit = ErrorExit;
  g.mgr.emit_message = Message;
  g.cancel = cancel;
  g.reason[0] = '\0';
  g.progress.progress_monitor = Progress;
}

// Header, bounds and scale; may leave by longjmp. Nothing here has a
// destructor to skip.
void Prepare(jpeg_decompress_struct& cinfo, Guard& g, const std::uint8_t* data, std::size_t size, int drawSide) {
  jpeg_create_decompress(&cinfo);
  cinfo.progress = &g.progress;
  cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) Fail(reinterpret_cast<j_common_ptr>(&cinfo), "no picture");
  if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > kMaxPictureSide ||
      cinfo.image_height > kMaxPictureSide)
    Fail(reinterpret_cast<j_common_ptr>(&cinfo), "picture larger than 4096 x 4096");
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  // Everything else decodes straight into the texture's byte order.
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  cinfo.scale_num =
      static_cast<unsigned>(EighthsFor(static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height), drawSide));
  cinfo.scale_denom = 8;
  jpeg_calc_output_dimensions(&cinfo);
  if (cinfo.output_components != 4) Fail(reinterpret_cast<j_common_ptr>(&cinfo), "unsupported colour layout");
}

// Adobe writes CMYK inverted: each stored value is 255 minus the ink.
void CmykToRgba(std::uint8_t* row, JDIMENSION width) {
  for (JDIMENSION x = 0; x < width; ++x, row += 4) {
    const unsigned k = row[3];
    row[0] = static_cast<std::uint8_t>(row[0] * k / 255);
    row[1] = static_cast<std::uint8_t>(row[1] * k / 255);
    row[2] = static_cast<std::uint8_t>(row[2] * k / 255);
    row[3] = 255;
  }
}

// One picture's decoder. It lives outside the function that holds the
// setjmp, so nothing libjpeg's jump returns to is left half-changed.
struct Decoder {
  jpeg_decompress_struct cinfo;
  Guard g;
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  int drawSide = 0;
  Picture* out = nullptr;
  Scratch* scratch = nullptr;
  // Kept here rather than on ReadPixels' stack: libjpeg's jump out of a
  // failed picture skips the destructors of what that stack holds.
  std::optional<RowShrink> shrink;
  Scratch ownScratch;
  std::vector<JSAMPROW> rows;
  bool whole = false;
  Size measured;
};

using Step = void (*)(Decoder&);

// Runs `step` under libjpeg's guard; false when libjpeg gave up. The
// decoder is destroyed either way.
bool Guarded(Decoder& d, Step step) {
  if (setjmp(d.g.jump)) {
    jpeg_destroy_decompress(&d.cinfo);
    return false;
  }
  Prepare(d.cinfo, d.g, d.data, d.size, d.drawSide);
  step(d);
  jpeg_destroy_decompress(&d.cinfo);
  return true;
}

// Rows taken from libjpeg in one call when they go through the shrink.
constexpr JDIMENSION kRowsACall = 16;

// `bytes` of room in `buffer`; false when memory ran out.
bool Reserve(Pixels& buffer, std::size_t bytes) {
  try {
    if (buffer.size() < bytes) buffer.resize(bytes);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// The picture at its drawn size. A picture that shrinks comes from libjpeg
// a few rows at a time, into the scratch, and each batch goes on to the
// shrink; one that does not is decoded straight into its pixels.
void ReadPixels(Decoder& d) {
  jpeg_decompress_struct& cinfo = d.cinfo;
  const bool cmyk = cinfo.out_color_space == JCS_CMYK;
  jpeg_start_decompress(&cinfo);
  const JDIMENSION w = cinfo.output_width, h = cinfo.output_height;
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  RowShrink& shrink = d.shrink.emplace(static_cast<int>(w), static_cast<int>(h), d.drawSide);
  const bool shrinks = shrink.Shrinks();
  const std::size_t outBytes =
      static_cast<std::size_t>(shrink.OutWidth()) * static_cast<std::size_t>(shrink.OutHeight()) * 4;
  const JDIMENSION batch = std::max<JDIMENSION>(kRowsACall, static_cast<JDIMENSION>(cinfo.rec_outbuf_height));
  Pixels& scratch = (d.scratch ? d.scratch : &d.ownScratch)->rows;
  bool allocated = true;
  try {
    d.out->rgba.resize(outBytes);
    d.rows.resize(shrinks ? batch : h);
  } catch (const std::bad_alloc&) {
    allocated = false;
  }
  if (!allocated || (shrinks && !Reserve(scratch, stride * batch)))
    Fail(reinterpret_cast<j_common_ptr>(&cinfo), "out of memory");
  std::uint8_t* base = shrinks ? scratch.data() : d.out->rgba.data();
  for (std::size_t y = 0; y < d.rows.size(); ++y) d.rows[y] = base + stride * y;
  while (cinfo.output_scanline < h) {
    const JDIMENSION at = cinfo.output_scanline;
    JSAMPROW* into = shrinks ? d.rows.data() : d.rows.data() + at;
    const JDIMENSION got = jpeg_read_scanlines(&cinfo, into, shrinks ? batch : h - at);
    if (got == 0) break;
    for (JDIMENSION y = 0; y < got; ++y) {
      if (cmyk) CmykToRgba(into[y], w);
      if (shrinks) shrink.Take(into[y], d.out->rgba.data());
    }
  }
  d.whole = cinfo.output_scanline == h && !d.g.damaged && (!shrinks || shrink.Done());
  if (d.whole) jpeg_finish_decompress(&cinfo);
  d.out->width = shrink.OutWidth();
  d.out->height = shrink.OutHeight();
}

void KeepSize(Decoder& d) {
  d.measured = {static_cast<int>(d.cinfo.output_width), static_cast<int>(d.cinfo.output_height)};
}

}  // namespace

int EighthsFor(int width, int height, int drawSide) {
  if (drawSide <= 0) return 8;
  const long side = std::min(width, height);
  // Only the halvings: libjpeg-turbo's other scales have no vector code and
  // decode slower than the full size does.
  for (int n = 1; n < 8; n *= 2)
    if ((side * n + 7) / 8 >= drawSide) return n;
  return 8;
}

// A decoder armed for `data`; none for an empty picture (the reason said).
std::unique_ptr<Decoder> DecoderFor(const std::uint8_t* data, std::size_t size, int drawSide,
                                    const std::atomic<bool>* cancel, std::string& reason) {
  if (size == 0) {
    reason = "empty picture";
    return nullptr;
  }
  auto d = std::make_unique<Decoder>();
  Arm(d->cinfo, d->g, cancel);
  d->data = data;
  d->size = size;
  d->drawSide = drawSide;
  return d;
}

bool Measure(const std::uint8_t* data, std::size_t size, int drawSide, Size& out, std::string& reason) {
  auto d = DecoderFor(data, size, drawSide, nullptr, reason);
  if (!d) return false;
  if (!Guarded(*d, KeepSize)) {
    reason = d->g.reason;
    return false;
  }
  out = d->measured;
  return true;
}

bool Decode(const std::uint8_t* data, std::size_t size, int drawSide, Picture& out, std::string& reason,
            const std::atomic<bool>* cancel, Scratch* scratch) {
  auto d = DecoderFor(data, size, drawSide, cancel, reason);
  if (!d) return false;
  d->out = &out;
  d->scratch = scratch;
  const bool ran = Guarded(*d, ReadPixels);
  if (ran && d->whole) return true;
  reason = d->g.reason[0] ? d->g.reason : "picture ends early";
  Pixels().swap(out.rgba);
  out.width = out.height = 0;
  return false;
}

}  // namespace platform::jpeg
