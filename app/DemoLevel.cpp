/*
 * Builds the word files and pictures of a level in memory and stores them in Translation's shared
 * lists. For each entry of the word table, LoadDemoLevel makes one scrambled text from the seven
 * translations and one picture and appends both, so the two lists match by index. A picture is a
 * function from a point to a colour: PictureOf picks it by name and Paint samples it once per
 * pixel. In these functions the first matching shape wins, so what lies in front is tested first.
 */
#include "app/DemoLevel.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/StartOperation.h"
#include "board/WordFiles.h"
#include "platform/bundles.h"
#include "platform/text.h"
#include "texts/Translation.h"

namespace demo {
namespace {
using platform::Color;

struct Word {
  // Must be a name PictureOf tests for; any other name gets the star.
  const char* picture;
  std::array<const char*, 7> byLanguage;  // English, French, Russian, Spanish, Portuguese, German, Italian
};

const Word kWords[] = {
    {"sun", {"sun", "soleil", "солнце", "sol", "sol", "Sonne", "sole"}},
    {"tree", {"tree", "arbre", "дерево", "árbol", "árvore", "Baum", "albero"}},
    {"house", {"house", "maison", "дом", "casa", "casa", "Haus", "casa"}},
    {"moon", {"moon", "lune", "луна", "luna", "lua", "Mond", "luna"}},
    {"sea", {"sea", "mer", "море", "mar", "mar", "Meer", "mare"}},
    {"apple", {"apple", "pomme", "яблоко", "manzana", "maçã", "Apfel", "mela"}},
    {"star", {"star", "étoile", "звезда", "estrella", "estrela", "Stern", "stella"}},
};

// A word file as a level author writes it, scrambled as the packs hold it.
std::string WordFile(const Word& w) {
  // Same order as Word::byLanguage, since one index reads both.
  static const char* tags[] = {"e:", "f:", "r:", "s:", "p:", "g:", "i:"};
  std::string plain;
  // One line per language with no newline at the end: "e:sun", "f:soleil" and so on to "i:sole".
  for (int i = 0; i < 7; ++i) plain += std::string(i ? "\n" : "") + tags[i] + w.byLanguage[static_cast<size_t>(i)];
  return platform::ToUtf8(StartOperation::Preobras(platform::ToUtf16(plain), WordFiles::kScramblingKey));
}

constexpr int kSide = 128;
using Painter = std::function<Color(float x, float y)>;  // x right, y down, 0 to 1

platform::PictureRef Paint(const std::string& name, const Painter& paint) {
  auto p = std::make_shared<platform::Picture>();
  p->name = name;
  p->width = p->height = kSide;
  p->rgba.resize(kSide * kSide * 4);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // Samples the pixel's centre, so x runs from 0.5/128 = 0.004 to 127.5/128 = 0.996.
      Color c = paint((static_cast<float>(x) + 0.5f) / kSide, (static_cast<float>(y) + 0.5f) / kSide);
      // Four bytes per pixel, row by row from the top: x = 1, y = 2 starts at byte (2 * 128 + 1) *
      // 4 = 1028.
      uint8_t* px = &p->rgba[static_cast<size_t>((y * kSide + x) * 4)];
      px[0] = static_cast<uint8_t>(c.r * 255);
      px[1] = static_cast<uint8_t>(c.g * 255);
      px[2] = static_cast<uint8_t>(c.b * 255);
      px[3] = 255;
    }
  return p;
}

bool InDisc(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

bool InStar(float x, float y) {
  // A five-pointed star by the even-odd rule over its ten corners.
  float px[10], py[10];
  for (int i = 0; i < 10; ++i) {
    // Starts at minus a quarter turn, which points up because y grows downwards, and goes on in
    // steps of 36 degrees. Even corners are tips, odd ones notches: corner 0 lies at (0.5, 0.11).
    const float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
    const float r = i % 2 ? 0.18f : 0.42f;
    px[i] = 0.5f + r * std::cos(a);
    py[i] = 0.53f + r * std::sin(a);
  }
  bool inside = false;
  // j trails i by one and starts at 9, which closes the outline. The first test passes only when
  // the edge's ends lie on different sides of y, so the division cannot be by zero.
  for (int i = 0, j = 9; i < 10; j = i++)
    if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) inside = !inside;
  return inside;
}

platform::PictureRef PictureOf(const std::string& name) {
  const Color sky = Color::FromBytes(135, 196, 240), grass = Color::FromBytes(110, 180, 90);
  if (name == "sun")
    return Paint(name, [=](float x, float y) {
      if (InDisc(x, y, 0.5f, 0.5f, 0.22f)) return Color::FromBytes(255, 205, 40);
      const float a = std::atan2(y - 0.5f, x - 0.5f);
      const float d = std::hypot(x - 0.5f, y - 0.5f);
      // Adding a full turn keeps the angle positive for fmod. The remainder within each eighth of
      // a turn is below 0.2 for eight narrow rays.
      if (d < 0.42f && std::fmod(a + 6.2831853f, 0.7853982f) < 0.2f) return Color::FromBytes(255, 170, 30);
      return sky;
    });
  if (name == "tree")
    return Paint(name, [=](float x, float y) {
      if (InDisc(x, y, 0.5f, 0.38f, 0.28f)) return Color::FromBytes(50, 150, 60);
      if (x > 0.43f && x < 0.57f && y > 0.55f && y < 0.88f) return Color::FromBytes(120, 80, 40);
      return y > 0.86f ? grass : sky;
    });
  if (name == "house")
    return Paint(name, [=](float x, float y) {
      // The roof widens downwards from its tip at y = 0.18; at 0.48 it reaches 0.36 to each side,
      // past the walls' 0.28.
      if (y > 0.18f && y < 0.48f && std::abs(x - 0.5f) < (y - 0.18f) * 1.2f) return Color::FromBytes(200, 60, 50);
      if (x > 0.46f && x < 0.58f && y > 0.66f && y < 0.86f) return Color::FromBytes(110, 70, 40);
      if (x > 0.22f && x < 0.78f && y >= 0.48f && y < 0.86f) return Color::FromBytes(240, 225, 190);
      return y > 0.86f ? grass : sky;
    });
  if (name == "moon")
    return Paint(name, [](float x, float y) {
      // A crescent: the disc less a second one shifted up and to the right.
      if (InDisc(x, y, 0.48f, 0.5f, 0.3f) && !InDisc(x, y, 0.6f, 0.42f, 0.26f)) return Color::FromBytes(250, 235, 160);
      return Color::FromBytes(25, 30, 70);
    });
  if (name == "sea")
    return Paint(name, [=](float x, float y) {
      const float wave = 0.45f + 0.04f * std::sin(x * 18.0f);
      if (y < wave) return sky;
      return std::fmod(y * 10.0f + std::sin(x * 12.0f), 1.0f) < 0.25f ? Color::FromBytes(120, 180, 230)
                                                                       : Color::FromBytes(30, 100, 180);
    });
  if (name == "apple")
    return Paint(name, [](float x, float y) {
      if (x > 0.48f && x < 0.53f && y > 0.14f && y < 0.3f) return Color::FromBytes(100, 60, 30);
      // Squeezing x turns the disc into a flat leaf centred at x = 0.43 / 0.7 = 0.61.
      if (InDisc(x * 0.7f, y, 0.43f, 0.2f, 0.06f)) return Color::FromBytes(70, 160, 60);
      if (InDisc(x, y, 0.4f, 0.56f, 0.26f) || InDisc(x, y, 0.6f, 0.56f, 0.26f)) return Color::FromBytes(215, 40, 45);
      return Color::FromBytes(250, 245, 235);
    });
  return Paint(name, [](float x, float y) {
    return InStar(x, y) ? Color::FromBytes(255, 215, 60) : Color::FromBytes(90, 60, 140);
  });
}
}  // namespace

void LoadDemoLevel(int level) {
  Translation::LevelIndex = level;
  // Emptied first, so a second call replaces the level and does not append to it.
  Translation::text_asset.clear();
  Translation::sprite_asset.clear();
  int n = 1;
  for (const Word& w : kWords) {
    Translation::text_asset.push_back({std::to_string(n++), WordFile(w)});
    Translation::sprite_asset.push_back(PictureOf(w.picture));
  }
}

}  // namespace demo
