// Content bundles are zip archives whose entry names are asset paths
// ("Assets/Resources/level_7/image/1.jpg"). Pictures are JPEG, decoded to
// RGBA; text items are the entry's bytes as UTF-8.
//
// A bundle comes from outside the program (a download, a file someone
// built), so nothing in it is trusted: a damaged archive, a damaged JPEG, an
// entry that claims to be huge or a picture with absurd dimensions gives a
// failed load, never a crash or an allocation of whatever size it declares.

#include <zip.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

// jpeglib.h needs FILE and size_t declared before it, and jerror.h needs
// jpeglib.h's configuration before it.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "platform/bundles.h"
#include "platform/text.h"

namespace platform {
namespace {

// No picture or word file of a level comes near these.
constexpr zip_uint64_t kMaxEntryBytes = 32u * 1024u * 1024u;
constexpr JDIMENSION kMaxPictureSide = 4096;

// The name of an asset: its file name without folder and extension ("1" for
// ".../image/1.jpg").
std::string AssetName(const std::string& assetPath) {
  size_t slash = assetPath.find_last_of('/');
  std::string file = slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
  size_t dot = file.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

// libjpeg reports fatal errors through error_exit, which must not return;
// it jumps back to the decoder, which gives up on the picture.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  bool damaged;
};

void JpegErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  std::longjmp(err->jump, 1);
}

void JpegMessage(j_common_ptr cinfo, int level) {
  // Warnings are not printed. Data that ends early or cannot be decoded is
  // patched over with grey by the decoder, so such a picture counts as
  // damaged; harmless oddities (stray bytes between markers) do not.
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  if (level >= 0) return;
  switch (err->mgr.msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
      err->damaged = true;
      break;
    default:
      break;
  }
}

// Decodes into `out` (width, height, rgba). Nothing with a non-trivial
// destructor lives in this frame, since a libjpeg error leaves it by longjmp.
bool DecodeJpeg(const std::uint8_t* data, size_t size, Picture& out) {
  if (size == 0 || size > kMaxEntryBytes) return false;
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegErrorExit;
  err.mgr.emit_message = JpegMessage;
  err.damaged = false;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > kMaxPictureSide ||
      cinfo.image_height > kMaxPictureSide) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const JDIMENSION w = cinfo.output_width, h = cinfo.output_height;
  const int channels = cinfo.output_components;
  if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide || channels != (cmyk ? 4 : 3)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  try {
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  } catch (const std::bad_alloc&) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // The row buffer belongs to libjpeg's pool and goes with the decoder.
  JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                              w * static_cast<JDIMENSION>(channels), 1);
  while (cinfo.output_scanline < h) {
    const JDIMENSION y = cinfo.output_scanline;
    if (jpeg_read_scanlines(&cinfo, row, 1) != 1) break;
    std::uint8_t* dst = out.rgba.data() + static_cast<size_t>(y) * w * 4;
    const JSAMPLE* src = row[0];
    for (JDIMENSION x = 0; x < w; ++x, dst += 4, src += channels) {
      if (cmyk) {
        // Adobe writes CMYK inverted: each stored value is 255 minus the ink.
        const unsigned k = src[3];
        dst[0] = static_cast<std::uint8_t>(src[0] * k / 255);
        dst[1] = static_cast<std::uint8_t>(src[1] * k / 255);
        dst[2] = static_cast<std::uint8_t>(src[2] * k / 255);
      } else {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
      }
    }
  }
  const bool whole = cinfo.output_scanline == h && !err.damaged;
  if (whole) jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  if (!whole || err.damaged) return false;
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  return true;
}

class ZipBundle : public ContentBundle {
 public:
  explicit ZipBundle(zip_t* archive) : archive_(archive) {}
  ~ZipBundle() override { Unload(); }

  bool Contains(const std::string& assetPath) const override { return Locate(assetPath) >= 0; }

  PictureRef LoadPicture(const std::string& assetPath) override {
    auto bytes = Read(assetPath);
    if (!bytes) return nullptr;
    auto picture = std::make_shared<Picture>();
    picture->name = AssetName(assetPath);
    if (!DecodeJpeg(bytes->data(), bytes->size(), *picture)) return nullptr;
    return picture;
  }

  std::optional<TextItem> LoadText(const std::string& assetPath) override {
    auto bytes = Read(assetPath);
    if (!bytes) return std::nullopt;
    size_t skip = 0;
    if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF) skip = 3;
    std::string raw(reinterpret_cast<const char*>(bytes->data()) + skip, bytes->size() - skip);
    // Through UTF-16 and back: malformed sequences become U+FFFD, as any
    // UTF-8 decoder would give them, so the text is always valid UTF-8.
    return TextItem{AssetName(assetPath), ToUtf8(ToUtf16(raw))};
  }

  void Unload() override {
    if (archive_) zip_discard(archive_);
    archive_ = nullptr;
  }

 private:
  zip_int64_t Locate(const std::string& assetPath) const {
    if (!archive_ || assetPath.empty()) return -1;
    return zip_name_locate(archive_, assetPath.c_str(), 0);
  }

  // The entry's bytes, read whole; nothing when it is missing, declares a
  // size past the bound, or cannot be read to its end (a damaged entry
  // fails its checksum there).
  std::optional<std::vector<std::uint8_t>> Read(const std::string& assetPath) {
    const zip_int64_t index = Locate(assetPath);
    if (index < 0) return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &st) != 0) return std::nullopt;
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxEntryBytes) return std::nullopt;
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<size_t>(st.size));
    zip_uint64_t got = 0;
    bool ok = true;
    while (got < st.size) {
      const zip_int64_t n = zip_fread(file, bytes.data() + got, st.size - got);
      if (n <= 0) {
        ok = false;
        break;
      }
      got += static_cast<zip_uint64_t>(n);
    }
    // Reading on to the end lets libzip compare the checksum.
    if (ok) {
      std::uint8_t extra;
      if (zip_fread(file, &extra, 1) != 0) ok = false;
    }
    zip_fclose(file);
    if (!ok) return std::nullopt;
    return bytes;
  }

  zip_t* archive_;
};

}  // namespace

std::unique_ptr<ContentBundle> OpenContentBundle(const std::string& path) {
  if (path.empty()) return nullptr;
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive) return nullptr;
  return std::make_unique<ZipBundle>(archive);
}

}  // namespace platform
