// make_sample_pictures <authoring folder>
//
// Draws a stand-in picture for every plain word file of the sample content:
// for <folder>/Resources/Level_<0..59>/text/<1..20>.txt it writes
// <folder>/Resources/Level_<N>/image/<i>.jpg, a coloured card with a simple
// shape and the first letter of the word's English line ("e:"). Real levels
// ship photographs; these only make the sample levels playable.
//
// Run it before scramble_words: it reads the plain files.
//
// Exit code: 0 when every picture was written, 1 when a word file could not
// be read or has no English line or a picture could not be written, 2 on bad
// usage.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

// After <cstdio>: jpeglib.h uses FILE.
#include <jpeglib.h>

#include "platform/files.h"
#include "platform/text.h"

namespace {

constexpr int kSize = 256;

// A 5x7 bitmap font for A to Z.
const char* const kGlyphs[26][7] = {
    {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"},  // A
    {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "},  // B
    {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "},  // C
    {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "},  // D
    {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"},  // E
    {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "},  // F
    {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"},  // G
    {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"},  // H
    {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},  // I
    {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "},  // J
    {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"},  // K
    {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"},  // L
    {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"},  // M
    {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"},  // N
    {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "},  // O
    {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "},  // P
    {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"},  // Q
    {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"},  // R
    {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "},  // S
    {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "},  // T
    {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "},  // U
    {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "},  // V
    {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "},  // W
    {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"},  // X
    {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "},  // Y
    {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"},  // Z
};

struct Rgb {
  std::uint8_t r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) {
  auto m = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(
        std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// A soft colour for the word, from a hash of it, so the same word always
// gets the same card.
Rgb CardColour(const std::string& word) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : word) h = (h ^ c) * 16777619u;
  const float hue = static_cast<float>(h % 360) / 60.0f;
  auto channel = [hue](float offset) {
    float v = std::fabs(std::fmod(hue + offset, 6.0f) - 3) - 1;
    v = std::fmin(std::fmax(v, 0.0f), 1.0f);
    return static_cast<std::uint8_t>(std::lround(110 + 120 * v));
  };
  return {channel(0), channel(4), channel(2)};
}

bool InShape(int shape, float x, float y) {
  // x, y from -1 to 1 around the card's centre.
  switch (shape) {
    case 0:
      return x * x + y * y <= 0.72f;  // disc
    case 1:
      return std::fabs(x) <= 0.72f && std::fabs(y) <= 0.72f;  // square
    case 2:
      return y >= -0.7f && y <= 0.8f && std::fabs(x) <= (y + 0.7f) * 0.55f;  // triangle, point up
    default:
      return std::fabs(x) + std::fabs(y) <= 0.95f;  // diamond
  }
}

std::vector<std::uint8_t> Draw(const std::string& word, int number) {
  std::vector<std::uint8_t> rgb(static_cast<size_t>(kSize * kSize * 3));
  const Rgb card = CardColour(word);
  const Rgb shape = Mix(card, {255, 255, 255}, 0.55f);
  const Rgb ink{40, 44, 56};
  const int glyph = !word.empty() && word[0] >= 'a' && word[0] <= 'z'   ? word[0] - 'a'
                    : !word.empty() && word[0] >= 'A' && word[0] <= 'Z' ? word[0] - 'A'
                                                                        : -1;
  constexpr int cell = 18;  // a font pixel, in picture pixels
  const int gx = (kSize - 5 * cell) / 2, gy = (kSize - 7 * cell) / 2 + 8;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float fx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
      const float fy = 1 - (static_cast<float>(y) + 0.5f) / kSize * 2;
      Rgb c = card;
      // A lighter frame so that the card reads as a picture on any tile.
      if (x < 8 || y < 8 || x >= kSize - 8 || y >= kSize - 8) c = Mix(card, {255, 255, 255}, 0.8f);
      if (InShape((number - 1) % 4, fx, fy)) c = shape;
      if (glyph >= 0 && x >= gx && y >= gy && x < gx + 5 * cell && y < gy + 7 * cell &&
          kGlyphs[glyph][(y - gy) / cell][(x - gx) / cell] == '#')
        c = ink;
      const size_t i = static_cast<size_t>((y * kSize + x) * 3);
      rgb[i] = c.r;
      rgb[i + 1] = c.g;
      rgb[i + 2] = c.b;
    }
  return rgb;
}

bool WriteJpeg(const std::string& path, const std::vector<std::uint8_t>& rgb) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = kSize;
  cinfo.image_height = kSize;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 88, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + static_cast<size_t>(cinfo.next_scanline) * kSize * 3);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return platform::Files::WriteAllBytes(path, bytes);
}

// The word of the file's "e:" line, or nothing.
std::string EnglishWord(const std::string& text) {
  size_t begin = 0;
  while (begin <= text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(begin, end - begin);
    if (line.rfind("e:", 0) == 0) return platform::ToUtf8(platform::Trim(platform::ToUtf16(line.substr(2))));
    begin = end + 1;
  }
  return {};
}

void Usage(std::ostream& out) {
  out << "usage: make_sample_pictures <authoring folder>\n"
         "Draws <folder>/Resources/Level_<N>/image/<i>.jpg for every plain word file\n"
         "<folder>/Resources/Level_<N>/text/<i>.txt (N 0..59, i 1..20).\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    Usage(std::cout);
    return 0;
  }
  if (argc != 2 || argv[1][0] == '\0') {
    Usage(std::cerr);
    return 2;
  }
  const std::string folder = argv[1];
  if (!platform::Files::DirectoryExists(folder)) {
    std::cerr << "make_sample_pictures: no such folder: " << folder << "\n";
    return 2;
  }
  int written = 0;
  for (int level = 0; level < 60; ++level) {
    const std::string levelFolder = folder + "/Resources/Level_" + std::to_string(level);
    for (int i = 1; i <= 20; ++i) {
      const std::string textPath = levelFolder + "/text/" + std::to_string(i) + ".txt";
      if (!platform::Files::FileExists(textPath)) continue;
      auto text = platform::Files::ReadAllText(textPath);
      if (!text) {
        std::cerr << "make_sample_pictures: cannot read " << textPath << "\n";
        return 1;
      }
      const std::string word = EnglishWord(*text);
      if (word.empty()) {
        std::cerr << "make_sample_pictures: no \"e:\" line in " << textPath << " (is it scrambled already?)\n";
        return 1;
      }
      const std::string imageFolder = levelFolder + "/image";
      const std::string imagePath = imageFolder + "/" + std::to_string(i) + ".jpg";
      if (!platform::Files::CreateDirectories(imageFolder) || !WriteJpeg(imagePath, Draw(word, i))) {
        std::cerr << "make_sample_pictures: cannot write " << imagePath << "\n";
        return 1;
      }
      ++written;
    }
  }
  std::cout << "make_sample_pictures: " << written << " pictures\n";
  return 0;
}
