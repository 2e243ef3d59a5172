#pragma once
// Files that tests and benchmarks make for themselves: JPEG pictures drawn
// row by row, and zip archives of named entries.

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>

namespace made {

using Bytes = std::vector<std::uint8_t>;

struct JpegStyle {
  int quality = 95;
  bool progressive = false;
  // What the rows hold: RGB by default, or grey (1) or CMYK (4) samples.
  J_COLOR_SPACE space = JCS_RGB;
  int components = 3;
};

// A JPEG of w x h; `fillRow(y, row)` writes row y's w * components bytes
// (RGB unless the style says otherwise).
inline Bytes Jpeg(int w, int h, const std::function<void(int y, std::uint8_t* row)>& fillRow, JpegStyle style = {}) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = style.components;
  cinfo.in_color_space = style.space;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, style.quality, TRUE);
  if (style.progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * static_cast<std::size_t>(style.components));
  while (cinfo.next_scanline < cinfo.image_height) {
    fillRow(static_cast<int>(cinfo.next_scanline), row.data());
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&cinfo, &p, 1);
  }
  jpeg_finish_compress(&cinfo);
  Bytes bytes(out, out + size);
  jpeg_destroy_compress(&cinfo);
  std::free(out);
  return bytes;
}

// A JPEG of one colour.
inline Bytes FlatJpeg(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, JpegStyle style = {}) {
  return Jpeg(
      w, h,
      [&](int, std::uint8_t* row) {
        for (int x = 0; x < w; ++x) {
          row[x * 3] = r;
          row[x * 3 + 1] = g;
          row[x * 3 + 2] = b;
        }
      },
      style);
}

// Writes a zip archive holding these entries (name -> bytes), stored
// uncompressed when `store` is set so that tests can find and damage bytes.
inline bool Zip(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& entries,
                bool store = false) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) return false;
  for (const auto& [name, bytes] : entries) {
    zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
    zip_int64_t i = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (i < 0) {
      zip_source_free(src);
      zip_discard(z);
      return false;
    }
    if (store) zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
  }
  return zip_close(z) == 0;
}

}  // namespace made
