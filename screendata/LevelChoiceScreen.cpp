// Screen 2, the level choice: the title, the grid of level entries made from
// the entry template, the information panel and the waiting panel.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "levels/LevelBuild.h"
#include "levels/LevelList.h"
#include "levels/LevelProtoComponent.h"
#include "platform/app.h"
#include "platform/sound.h"
#include "screendata/BackKey.h"
#include "screendata/Kit.h"
#include "screendata/Screens.h"
#include "screens/SoundMain.h"

namespace screens {
using namespace platform;

namespace {
constexpr int kColumns = 3;
constexpr Vec2 kCell{1.7f, 1.85f};
constexpr Vec2 kGap{0.1f, 0.1f};
// The room for the grid: under the title, inside the screen's edges.
constexpr float kGridTop = 3.9f;
constexpr Vec2 kGridRoom{5.4f, 8.6f};

Vec2 GridSize(int columns, int rows) {
  const auto c = static_cast<float>(columns), r = static_cast<float>(rows);
  return {c * kCell.x + (c - 1) * kGap.x, r * kCell.y + (r - 1) * kGap.y};
}

struct GridFit {
  int columns = kColumns;
  int rows = 1;
  float scale = 1;
};

// The column count (three to six) that shows `levels` entries largest.
GridFit FitGrid(int levels) {
  GridFit best;
  best.scale = 0;
  for (int columns = kColumns; columns <= 6; ++columns) {
    const int rows = std::max(1, (levels + columns - 1) / columns);
    const Vec2 size = GridSize(columns, rows);
    const float scale = std::min({1.0f, kGridRoom.x / size.x, kGridRoom.y / size.y});
    if (scale > best.scale) best = {columns, rows, scale};
  }
  return best;
}

// A small picture drawn pixel by pixel.
struct Canvas {
  std::shared_ptr<Picture> p;
  Canvas(const std::string& name, int w, int h) : p(std::make_shared<Picture>()) {
    p->name = name;
    p->width = w;
    p->height = h;
    p->rgba.assign(static_cast<size_t>(w * h * 4), 0);
  }
  void Put(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= p->width || y >= p->height) return;
    size_t i = static_cast<size_t>((y * p->width + x) * 4);
    p->rgba[i] = static_cast<std::uint8_t>(std::lround(c.r * 255));
    p->rgba[i + 1] = static_cast<std::uint8_t>(std::lround(c.g * 255));
    p->rgba[i + 2] = static_cast<std::uint8_t>(std::lround(c.b * 255));
    p->rgba[i + 3] = static_cast<std::uint8_t>(std::lround(c.a * 255));
  }
};

Color Hue(float h, float light) {
  // A soft colour around the colour wheel, `h` from 0 to 1.
  auto channel = [&](float offset) {
    float v = std::fabs(std::fmod(h * 6 + offset, 6.0f) - 3) - 1;
    v = std::fmin(std::fmax(v, 0.0f), 1.0f);
    return light + v * (1 - light);
  };
  return {channel(0), channel(4), channel(2), 1};
}

// The thumbnail of a level that has none in the level list: a card in the
// level's own colour with a sun and two hills, so that neighbouring levels
// look apart at a glance.
PictureRef Thumbnail(int level) {
  constexpr int w = 48, h = 32;
  Canvas c("level_" + std::to_string(level), w, h);
  const float hue = std::fmod(static_cast<float>(level) * 0.137f, 1.0f);
  const Color sky = Hue(hue, 0.55f), hill = Hue(std::fmod(hue + 0.33f, 1.0f), 0.25f);
  const Color sun{1.0f, 0.93f, 0.55f, 1};
  const int sunX = 8 + (level * 7) % 30, sunY = 9;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      const float hill1 = 22 + 5 * std::sin(fx / 7.0f + static_cast<float>(level));
      const float hill2 = 26 + 3 * std::cos(fx / 5.0f + static_cast<float>(level) * 2);
      const float dx = fx - static_cast<float>(sunX), dy = fy - static_cast<float>(sunY);
      Color col = sky;
      if (dx * dx + dy * dy < 25) col = sun;
      if (fy > hill1) col = hill;
      if (fy > hill2) col = {hill.r * 0.8f, hill.g * 0.8f, hill.b * 0.8f, 1};
      c.Put(x, y, col);
    }
  return c.p;
}

// The check mark of a completed level: a white tick on a green disc.
PictureRef CheckPicture() {
  constexpr int n = 24;
  Canvas c("check", n, n);
  const Color green = Color::FromBytes(46, 160, 90);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = static_cast<float>(x) - 11.5f, dy = static_cast<float>(y) - 11.5f;
      if (dx * dx + dy * dy <= 132) c.Put(x, y, green);
    }
  for (int i = 0; i < 5; ++i)
    for (int t = 0; t < 3; ++t) c.Put(6 + i, 11 + i + t, {1, 1, 1, 1});
  for (int i = 0; i < 9; ++i)
    for (int t = 0; t < 3; ++t) c.Put(10 + i, 15 - i + t, {1, 1, 1, 1});
  return c.p;
}

// The lock of a level not yet reached: a padlock.
PictureRef LockPicture() {
  constexpr int n = 24;
  Canvas c("lock", n, n);
  const Color ink = kit::kInk;
  for (int y = 11; y < 22; ++y)
    for (int x = 4; x < 20; ++x) c.Put(x, y, ink);
  for (int y = 2; y < 12; ++y)
    for (int x = 6; x < 18; ++x) {
      const float dx = static_cast<float>(x) - 11.5f, dy = static_cast<float>(y) - 8.5f;
      const float d = dx * dx + dy * dy;
      if (d >= 16 && d <= 36 && y <= 10) c.Put(x, y, ink);
    }
  for (int y = 14; y < 19; ++y)
    for (int x = 11; x < 13; ++x) c.Put(x, y, {1, 1, 1, 1});
  return c.p;
}

// The entry template: card, thumbnail, lock, check mark, new-level badge,
// caption and progress slider. Lock, check mark and badge start hidden; the
// slider starts at 0, so locked levels are listed before completed ones.
const Template& LevelEntry() {
  static const PictureRef check = CheckPicture();
  static const PictureRef lock = LockPicture();
  static const Template t{
      "LevelEntry", {}, {1, 1, 1}, kCell, [](Object& entry) {
        kit::AddImage(&entry, kit::kPanel);
        entry.AddComponent<Button>();
        auto* proto = entry.AddComponent<LevelProtoComponent>();
        proto->fullImage =
            kit::AddImage(kit::Node(&entry, "Thumbnail", {0, 0.3f, 0}, {1.5f, 1.0f}), {1, 1, 1, 1}, false);
        proto->lockIm = kit::AddImage(kit::Node(&entry, "Lock", {0, 0.3f, 0}, {0.6f, 0.6f}), {1, 1, 1, 1}, false);
        proto->lockIm->picture = lock;
        proto->lockIm->object()->setShown(false);
        proto->check =
            kit::AddImage(kit::Node(&entry, "Check", {0.58f, 0.68f, 0}, {0.45f, 0.45f}), {1, 1, 1, 1}, false);
        proto->check->picture = check;
        proto->check->object()->setShown(false);
        proto->newText = kit::AddLabel(&entry, "New", {-0.5f, 0.72f, 0}, {0.6f, 0.28f}, "NEW", 0.2f, {1, 1, 1, 1});
        kit::AddImage(proto->newText->object(), Color::FromBytes(214, 86, 66), false);
        proto->newText->object()->setShown(false);
        proto->levelText = kit::AddLabel(&entry, "Caption", {0, -0.4f, 0}, {1.6f, 0.35f}, "", 0.26f);
        Object* bar = kit::Node(&entry, "Slider", {0, -0.72f, 0}, {1.4f, 0.14f});
        proto->slider = bar->AddComponent<Slider>();
        proto->slider->minimum = 0;
        proto->slider->maximum = 20;
        proto->slider->value = 0;
      }};
  return t;
}
}  // namespace

int LevelCount() {
  LevelList list(App().dataFolder());
  return list.found() ? list.count() : kLevelCount;
}

void BuildLevelChoice(Engine& engine) {
  Object* root = kit::ScreenRoot(engine, "LevelChoice");

  auto* build = root->AddComponent<LevelBuild>();
  root->AddComponent<SoundMain>();
  AddBackKey(root);
  // The levels and their thumbnails come with the content, from the level
  // list that the build writes into the data folder.
  LevelList list(App().dataFolder());
  build->colIndex = list.found() ? list.count() : kLevelCount;
  build->level_sprite = list.Thumbnails();
  build->level_sprite.resize(static_cast<size_t>(build->colIndex));
  for (int i = 0; i < build->colIndex; ++i)
    if (!build->level_sprite[static_cast<size_t>(i)]) build->level_sprite[static_cast<size_t>(i)] = Thumbnail(i);

  build->chooseLevel = kit::AddLabel(root, "Title", {0, 4.4f, 0}, {5.2f, 0.7f}, "", 0.45f);

  // The grid fills the room under the title; with many levels it takes more
  // columns and is scaled down, since the list does not scroll.
  const GridFit fit = FitGrid(build->colIndex);
  const Vec2 gridSize = GridSize(fit.columns, fit.rows);
  Object* levels = kit::Node(root, "Levels", {0, kGridTop - gridSize.y * fit.scale / 2, 0}, gridSize);
  levels->setLocalScale({fit.scale, fit.scale, 1});
  auto* grid = levels->AddComponent<GridLayout>();
  grid->cellSize = kCell;
  grid->spacing = kGap;
  grid->columns = fit.columns;
  build->Tlevel = levels;
  build->PrLevel = &LevelEntry();

  // The information panel: nothing in the game opens it.
  {
    kit::PanelParts parts = kit::MakePanel(root, "InportmantInfoPanel", {4.8f, 3.6f});
    build->InportmantInfoPanel = parts.panel;
    build->IInfoPtext = kit::AddLabel(parts.card, "InfoText", {0, 0.5f, 0}, {4.4f, 2.0f}, "", 0.3f);
    auto* close = kit::AddButton(parts.card, "CloseButton", {0, -1.2f, 0}, {2.2f, 0.7f}, kit::kAccent);
    close->object()->FindChild("Caption")->Own<Label>()->text = "OK";
    close->clicks.Add([build] { build->CloseInfoPanel(); });
  }
  // The waiting panel: its shade takes taps, so nothing under it can be
  // tapped while the level's content is on its way.
  {
    kit::PanelParts parts = kit::MakePanel(root, "pleaseWaitPanel", {4.6f, 2.0f});
    build->pleaseWaitPanel = parts.panel;
    build->pleaseWaitText = kit::AddLabel(parts.card, "WaitText", {}, {4.2f, 1.6f}, "", 0.4f);
  }

  kit::AddClickSound(root);
}

}  // namespace screens
