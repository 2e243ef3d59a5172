// rasterize_pictures [--drop-sources] <artwork folder> <authoring folder>
//
// Draws the pictures of a level author's folder from SVG artwork. Every
// <authoring>/Resources/Level_<N>/picture/<i>.txt (N 0..59, i 1..20) holds
// one line, the file stem of the word's picture in the artwork folder
// ("1f34e" for <artwork>/1f34e.svg). Each becomes image/<i>.jpg beside it:
// the drawing centred on a white card with a margin, at the size the board
// shows the enlarged picture. The level's first picture (in word-number
// order) also becomes thumbnail.jpg in the level folder, a wider card for
// the level list.
//
// --drop-sources removes each level's picture/ folder once its pictures are
// drawn (the build does this on its copy, so that only what the game reads
// is packed).
//
// Exit code: 0 when every picture was drawn, 1 when a stem is malformed or
// names no artwork, an SVG cannot be drawn or a JPEG cannot be written (the
// message names the file), 2 on bad usage or a missing folder.

#include <librsvg/rsvg.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

// After <cstdio>: jpeglib.h uses FILE.
#include <jpeglib.h>

#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevelFolders = 60;
constexpr int kWordNumbers = 20;
// The enlarged picture is 4.6 world units square on a screen 10 units tall,
// which the desktop window shows 800 pixels tall.
constexpr int kPictureSide = 368;
// A level entry's thumbnail is 1.5 by 1.0 units.
constexpr int kThumbWidth = 120;
constexpr int kThumbHeight = 80;
// Room around the drawing, as a share of the card's shorter side.
constexpr double kMargin = 0.1;
constexpr int kJpegQuality = 90;

void Usage(std::ostream& out) {
  out << "usage: rasterize_pictures [--drop-sources] <artwork folder> <authoring folder>\n"
         "Draws <authoring>/Resources/Level_<N>/picture/<i>.txt's SVG (<artwork>/<stem>.svg) as image/<i>.jpg\n"
         "(" << kPictureSide << "x" << kPictureSide << ", white card) and the level's thumbnail.jpg ("
      << kThumbWidth << "x" << kThumbHeight << ").\n";
}

// A stem is hexadecimal code points joined by "-": nothing in it can leave
// the artwork folder.
bool ValidStem(const std::string& stem) {
  if (stem.empty() || stem.size() > 64 || stem.front() == '-' || stem.back() == '-') return false;
  for (char c : stem)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-')) return false;
  return stem.find("--") == std::string::npos;
}

std::string Trimmed(const std::vector<std::uint8_t>& bytes) {
  std::string s(bytes.begin(), bytes.end());
  const char* space = " \t\r\n";
  const size_t first = s.find_first_not_of(space);
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(space) - first + 1);
}

bool WriteJpeg(const std::string& path, cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, kJpegQuality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    // Cairo's ARGB32 is one native-endian 32-bit word per pixel; the card is
    // opaque, so premultiplication changes nothing.
    const auto* px = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(cinfo.next_scanline) *
                                                                       static_cast<size_t>(stride));
    for (int x = 0; x < w; ++x) {
      row[static_cast<size_t>(x) * 3] = static_cast<unsigned char>(px[x] >> 16);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<unsigned char>(px[x] >> 8);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<unsigned char>(px[x]);
    }
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&cinfo, &p, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  const bool ok = std::ferror(file) == 0;
  return std::fclose(file) == 0 && ok;
}

// Draws the SVG centred on a white card of w x h pixels and writes it.
bool DrawCard(RsvgHandle* svg, int w, int h, const std::string& out, std::string& error) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const double margin = kMargin * std::min(w, h);
  const RsvgRectangle viewport{margin, margin, w - 2 * margin, h - 2 * margin};
  GError* gerror = nullptr;
  bool ok = rsvg_handle_render_document(svg, cr, &viewport, &gerror) != FALSE;
  if (!ok) {
    error = gerror ? gerror->message : "cannot be drawn";
    if (gerror) g_error_free(gerror);
  }
  cairo_destroy(cr);
  if (ok && !WriteJpeg(out, surface)) {
    ok = false;
    error = "cannot write " + out;
  }
  cairo_surface_destroy(surface);
  return ok;
}

// Draws one level's pictures; false (with a message) on the first failure.
bool DrawLevel(const std::string& artwork, const std::string& folder, bool dropSources) {
  const std::string sources = folder + "/picture";
  if (!platform::Files::DirectoryExists(sources)) return true;
  bool thumbnail = false;
  for (int i = 1; i <= kWordNumbers; ++i) {
    const std::string name = std::to_string(i);
    const std::string source = sources + "/" + name + ".txt";
    if (!platform::Files::FileExists(source)) continue;
    auto bytes = platform::Files::ReadAllBytes(source);
    if (!bytes) {
      std::cerr << "rasterize_pictures: cannot read " << source << "\n";
      return false;
    }
    const std::string stem = Trimmed(*bytes);
    if (!ValidStem(stem)) {
      std::cerr << "rasterize_pictures: " << source << ": \"" << stem
                << "\" is not an artwork file stem (hexadecimal code points joined by \"-\")\n";
      return false;
    }
    const std::string svgPath = artwork + "/" + stem + ".svg";
    if (!platform::Files::FileExists(svgPath)) {
      std::cerr << "rasterize_pictures: " << source << ": no artwork " << svgPath << "\n";
      return false;
    }
    GError* gerror = nullptr;
    RsvgHandle* svg = rsvg_handle_new_from_file(svgPath.c_str(), &gerror);
    if (!svg) {
      std::cerr << "rasterize_pictures: " << svgPath << ": " << (gerror ? gerror->message : "cannot be read") << "\n";
      if (gerror) g_error_free(gerror);
      return false;
    }
    std::string error;
    bool ok = platform::Files::CreateDirectories(folder + "/image") &&
              DrawCard(svg, kPictureSide, kPictureSide, folder + "/image/" + name + ".jpg", error);
    if (ok && !thumbnail) {
      ok = DrawCard(svg, kThumbWidth, kThumbHeight, folder + "/thumbnail.jpg", error);
      thumbnail = true;
    }
    g_object_unref(svg);
    if (!ok) {
      std::cerr << "rasterize_pictures: " << source << " (" << svgPath << "): " << (error.empty() ? "failed" : error)
                << "\n";
      return false;
    }
  }
  if (dropSources) {
    std::error_code ec;
    fs::remove_all(sources, ec);
    if (ec) {
      std::cerr << "rasterize_pictures: cannot remove " << sources << ": " << ec.message() << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
    Usage(std::cout);
    return 0;
  }
  bool dropSources = false;
  if (!args.empty() && args[0] == "--drop-sources") {
    dropSources = true;
    args.erase(args.begin());
  }
  if (args.size() != 2 || args[0].empty() || args[1].empty()) {
    Usage(std::cerr);
    return 2;
  }
  const std::string& artwork = args[0];
  const std::string& authoring = args[1];
  for (const std::string& folder : {artwork, authoring})
    if (!platform::Files::DirectoryExists(folder)) {
      std::cerr << "rasterize_pictures: no such folder: " << folder << "\n";
      return 2;
    }
  int drawnLevels = 0;
  for (int level = 0; level < kLevelFolders; ++level) {
    const std::string folder = authoring + "/Resources/Level_" + std::to_string(level);
    if (!platform::Files::DirectoryExists(folder + "/picture")) continue;
    if (!DrawLevel(artwork, folder, dropSources)) return 1;
    ++drawnLevels;
  }
  std::cout << "rasterize_pictures: " << drawnLevels << (drawnLevels == 1 ? " level drawn\n" : " levels drawn\n");
  return 0;
}
