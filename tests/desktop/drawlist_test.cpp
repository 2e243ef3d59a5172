// What a frame draws: the shown objects in the engine's order, placed in
// window pixels, with the parts of each object in a fixed order.

#include <gtest/gtest.h>

#include <functional>

#include "platform/desktop/DrawList.h"
#include "platform/headless/headless.h"
#include "platform/ui.h"

namespace {
using namespace platform;
using desktop::DrawCommand;
using desktop::PixelRect;
using desktop::Viewport;
using Kind = DrawCommand::Kind;

// The position is relative to the parent and so shrinks with the parent's scale, as the picture
// test relies on. The scale is left as AddChild gives it.
Object* Node(Object* parent, const std::string& name, Vec3 pos, Vec2 size) {
  Object* o = parent->AddChild(name);
  o->setLocalPosition(pos);
  o->setSize(size);
  return o;
}

// Gives one name per draw command, not per object, so an object with a slider or an outline would
// be listed several times. The first test gives its objects nothing but images, which makes each
// name stand for one object.
std::string Names(const std::vector<DrawCommand>& list) {
  std::string s;
  for (auto& c : list) s += (s.empty() ? "" : " ") + c.source->name();
  return s;
}

TEST(DrawList, ShownObjectsAreDrawnParentsFirstInChildOrder) {
  Headless h;
  Object* root = h.engine().CreateRoot("Root");
  // At 450 by 800 pixels one unit is 80 pixels, so 5.625 by 10 units fill the window exactly. The
  // expected pixels in the tests below follow from this scale and from the centre at (225, 400).
  root->setSize({5.625f, 10});
  root->AddComponent<Image>();
  Object* a = Node(root, "A", {-1, 0, 0}, {1, 1});
  a->AddComponent<Image>();
  Node(a, "A1", {}, {0.5f, 0.5f})->AddComponent<Image>();
  // Four kinds of object must leave no command: a hidden one together with its whole subtree, one
  // scaled to zero, one whose image has alpha 0, and one without components.
  Object* hidden = Node(root, "Hidden", {}, {1, 1});
  hidden->AddComponent<Image>();
  Node(hidden, "UnderHidden", {}, {1, 1})->AddComponent<Image>();
  hidden->setShown(false);
  Node(root, "B", {1, 0, 0}, {1, 1})->AddComponent<Image>();
  Node(root, "Shrunk", {}, {1, 1})->AddComponent<Image>();
  root->FindChild("Shrunk")->setLocalScale({0, 0, 1});
  Node(root, "Clear", {}, {1, 1})->AddComponent<Image>()->color = {1, 1, 1, 0};
  Node(root, "NoComponents", {}, {1, 1});

  auto list = desktop::BuildDrawList(h.engine(), Viewport(450, 800));
  EXPECT_EQ(Names(list), "Root A A1 B");
  // Moving a child changes its place in the drawing.
  a->MoveToIndex(3);
  EXPECT_EQ(Names(desktop::BuildDrawList(h.engine(), Viewport(450, 800))), "Root B A A1");
}

TEST(DrawList, AnObjectsPartsAreImageSliderOutlineLabel) {
  Headless h;
  Object* o = h.engine().CreateRoot("Tile");
  o->setPosition({0, 0, 0});
  o->setSize({1.25f, 1.25f});
  // The components are added in exactly the reverse of the order they are drawn in, so the result
  // cannot come from the order of adding.
  auto* label = o->AddComponent<Label>();  // added first, still drawn last
  label->text = "ПР";
  label->fontSize = 0.5f;
  auto* outline = o->AddComponent<Outline>();
  outline->width = 0.05f;
  outline->color = {1, 0, 1, 1};
  auto* slider = o->AddComponent<Slider>();
  slider->maximum = 4;
  slider->value = 1;
  auto* image = o->AddComponent<Image>();
  image->color = {0.5f, 0.5f, 0.5f, 0.8f};

  auto list = desktop::BuildDrawList(h.engine(), Viewport(450, 800));
  // One fill for the image, track and fill for the slider, four outline bars and one text. The
  // checks below index the list up to 7, so a wrong size has to end the test here.
  ASSERT_EQ(list.size(), 1u + 2u + 4u + 1u);
  EXPECT_EQ(list[0].kind, Kind::Fill);
  EXPECT_EQ(list[0].color, image->color);
  EXPECT_FLOAT_EQ(list[0].rect.w, 100);
  EXPECT_FLOAT_EQ(list[0].rect.x, 225 - 50);
  // Slider: the track, then a quarter of it filled from the left.
  EXPECT_FLOAT_EQ(list[1].rect.w, 100);
  // The value 1 of a maximum of 4 gives a quarter of the 100 pixel track.
  EXPECT_FLOAT_EQ(list[2].rect.w, 25);
  EXPECT_FLOAT_EQ(list[2].rect.x, list[1].rect.x);
  // Outline: four bars of 0.05 units (4 pixels) inside the edge.
  for (int i = 3; i < 7; ++i) EXPECT_EQ(list[static_cast<size_t>(i)].color, outline->color);
  EXPECT_FLOAT_EQ(list[3].rect.h, 4);
  // The first bar lies along the top edge, 50 pixels above the centre. The last is the right one,
  // and its left side is 4 pixels inside the right edge, at 271.
  EXPECT_FLOAT_EQ(list[3].rect.y, 400 - 50);
  EXPECT_FLOAT_EQ(list[6].rect.x, 225 + 50 - 4);
  // Label: 0.5 units is 40 pixels, wrapped at the object's width.
  EXPECT_EQ(list[7].kind, Kind::Text);
  EXPECT_EQ(list[7].text, "ПР");
  EXPECT_FLOAT_EQ(list[7].fontPixels, 40);
  EXPECT_FLOAT_EQ(list[7].wrapPixels, 100);
  label->wrap = false;
  // A wrap width of 0 stands for text that is not wrapped. The label is the last command, hence
  // back().
  EXPECT_FLOAT_EQ(desktop::BuildDrawList(h.engine(), Viewport(450, 800)).back().wrapPixels, 0);
}

TEST(DrawList, APictureIsDrawnAsItselfAndScaledObjectsShrink) {
  Headless h;
  Object* panel = h.engine().CreateRoot("Panel");
  panel->setSize({4, 4});
  // The panel has no component and adds no command of its own, but its scale reaches both
  // children: the picture's offset of 2 units becomes 1, and its width of 2 units becomes 1.
  panel->setLocalScale({0.5f, 0.5f, 1});
  Object* pic = Node(panel, "Picture", {2, 0, 0}, {2, 2});
  auto picture = std::make_shared<Picture>();
  picture->width = picture->height = 1;
  picture->rgba = {255, 0, 0, 255};
  pic->AddComponent<Image>()->picture = picture;
  auto* label = Node(panel, "Caption", {}, {4, 1})->AddComponent<Label>();
  label->text = "Bravo";
  label->fontSize = 0.4f;

  auto list = desktop::BuildDrawList(h.engine(), Viewport(450, 800));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].kind, Kind::Picture);
  EXPECT_EQ(list[0].picture.get(), picture.get());
  // Half scale: 2 units wide become 80 pixels, 1 unit right of the centre.
  EXPECT_FLOAT_EQ(list[0].rect.w, 80);
  EXPECT_FLOAT_EQ(list[0].rect.x + 40, 225 + 80);
  // Text keeps its own size and wrapping and is drawn at the object's scale.
  EXPECT_FLOAT_EQ(list[1].fontPixels, 32);
  // Font and wrap width are taken before scaling: 0.4 units are 32 pixels and 4 units are 320.
  // Only the rectangle is already halved, to 160. Applying the scale to the font as well would
  // shrink the text twice.
  EXPECT_FLOAT_EQ(list[1].wrapPixels, 320);
  EXPECT_FLOAT_EQ(list[1].scale.x, 0.5f);
  EXPECT_FLOAT_EQ(list[1].rect.w, 160);
}

// The text measures 80 by 20 before scaling. Centred in a height of 50 it starts at 200 + (50 -
// 20) / 2 = 215, and right-aligned at 300 - 80 = 220. At half scale it is 40 by 10 and starts at
// (180, 220). A mirrored scale of -1 gives the same place as 1, with a positive width.
TEST(DrawList, TextIsAlignedInItsRectangleAndCentredVertically) {
  const PixelRect rect{100, 200, 200, 50};
  struct Case {
    TextAlign align;
    Vec2 scale;
    PixelRect want;
  } cases[] = {
      {TextAlign::Left, {1, 1}, {100, 215, 80, 20}},
      {TextAlign::Center, {1, 1}, {160, 215, 80, 20}},
      {TextAlign::Right, {1, 1}, {220, 215, 80, 20}},
      {TextAlign::Center, {0.5f, 0.5f}, {180, 220, 40, 10}},
      {TextAlign::Right, {-1, 1}, {220, 215, 80, 20}},
  };
  for (const Case& c : cases) {
    PixelRect got = desktop::PlaceText(rect, 80, 20, c.align, c.scale);
    EXPECT_FLOAT_EQ(got.x, c.want.x);
    EXPECT_FLOAT_EQ(got.y, c.want.y);
    EXPECT_FLOAT_EQ(got.w, c.want.w);
    EXPECT_FLOAT_EQ(got.h, c.want.h);
  }
}

TEST(DrawList, OutlinesAndSliderFillsStayInsideTheirRectangle) {
  // The bar width is limited to half the shorter side, here 3 of 6. Top and bottom then cover the
  // whole height, and the side bars keep a height of 0 but stay in the list. A width of 0 gives no
  // bars at all.
  auto bars = desktop::OutlineBars({0, 0, 10, 6}, 5);  // thicker than the rectangle allows
  ASSERT_EQ(bars.size(), 4u);
  EXPECT_FLOAT_EQ(bars[0].h, 3);
  EXPECT_FLOAT_EQ(bars[2].h, 0);
  EXPECT_TRUE(desktop::OutlineBars({0, 0, 10, 6}, 0).empty());
  struct Case {
    float min, max, value, width;
  } cases[] = {{0, 1, 0.5f, 50}, {0, 10, 12, 100}, {0, 10, -3, 0}, {5, 5, 5, 0}, {2, 6, 3, 25}};
  // Values outside the range are held at its ends, so 12 of 10 fills the track and -3 leaves it
  // empty. An empty range (5 to 5) gives 0 instead of a division by zero. With a minimum of 2 and
  // a maximum of 6, the value 3 is a quarter of the way.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(desktop::SliderFill({0, 0, 100, 10}, c.min, c.max, c.value).w, c.width);
}

// The window skips a frame whose drawing equals the one it shows, so every
// change a player could see must make the drawing differ.
TEST(DrawList, EveryVisibleChangeMakesADifferentDrawing) {
  struct Scene {
    Headless h;
    Object* tile;
    Object* badge;
    Label* label;
    Image* image;
    Outline* outline;
    Slider* slider;
    Scene() {
      Object* root = h.engine().CreateRoot("Root");
      root->setSize({5.625f, 10});
      tile = Node(root, "Tile", {0, 1, 0}, {1.25f, 1.25f});
      image = tile->AddComponent<Image>();
      outline = tile->AddComponent<Outline>();
      label = tile->AddComponent<Label>();
      label->text = "AB";
      Object* bar = Node(root, "Bar", {0, -3, 0}, {4, 0.3f});
      slider = bar->AddComponent<Slider>();
      slider->maximum = 10;
      slider->value = 3;
      // The badge overlaps neither the tile nor the bar. Moving it to the front of the child order
      // therefore changes no pixel, yet the comparison goes by the order of commands and must
      // report a difference.
      badge = Node(root, "Badge", {2, 4, 0}, {0.5f, 0.5f});
      badge->AddComponent<Image>();
    }
    std::vector<DrawCommand> Draw() { return desktop::BuildDrawList(h.engine(), Viewport(450, 800)); }
  };
  // Each entry makes one change to a fresh scene. Some are small on purpose: the move by 0.01
  // units is only 0.8 pixels, so positions may not be rounded to whole pixels before they are
  // compared.
  const struct {
    const char* change;
    std::function<void(Scene&)> apply;
  } cases[] = {
      {"label text", [](Scene& s) { s.label->text = "ABC"; }},
      {"label colour", [](Scene& s) { s.label->color.g = 0.5f; }},
      {"label size", [](Scene& s) { s.label->fontSize *= 2; }},
      {"label alignment", [](Scene& s) { s.label->alignment = TextAlign::Left; }},
      {"image colour", [](Scene& s) { s.image->color = {1, 0, 0, 1}; }},
      {"image fading", [](Scene& s) { s.image->color.a = 0.5f; }},
      {"picture", [](Scene& s) { s.image->picture = std::make_shared<Picture>(); }},
      {"outline colour", [](Scene& s) { s.outline->color = {0, 1, 0, 1}; }},
      {"slider value", [](Scene& s) { s.slider->value = 4; }},
      {"hidden", [](Scene& s) { s.badge->setShown(false); }},
      {"moved", [](Scene& s) { s.tile->setLocalPosition({0.01f, 1, 0}); }},
      {"scaled", [](Scene& s) { s.tile->setLocalScale({1.1f, 1.1f, 1}); }},
      {"order", [](Scene& s) { s.badge->MoveToIndex(0); }},
      {"a new object", [](Scene& s) { Node(s.tile, "Dot", {}, {0.1f, 0.1f})->AddComponent<Image>(); }},
  };
  for (const auto& c : cases) {
    Scene scene;
    const auto before = scene.Draw();
    // Two lists built from the untouched scene must be equal first. Otherwise a comparison that
    // always reports a difference would pass every case below.
    EXPECT_TRUE(desktop::SameDrawing(before, scene.Draw())) << "nothing changed yet";
    c.apply(scene);
    EXPECT_FALSE(desktop::SameDrawing(before, scene.Draw())) << c.change;
  }
}

// The two lists come from objects with different names, so they can only be equal if the
// comparison leaves out the source of a command and looks at what is drawn.
TEST(DrawList, AnObjectReplacedByAnEqualOneDrawsTheSame) {
  Headless h;
  Object* root = h.engine().CreateRoot("Root");
  Object* a = Node(root, "A", {1, 1, 0}, {1, 1});
  a->AddComponent<Image>()->color = {0, 0, 1, 1};
  const auto before = desktop::BuildDrawList(h.engine(), Viewport(450, 800));
  a->Destroy();
  // The flush comes before B is added, so that the second list cannot still hold A's fill beside
  // B's.
  ASSERT_TRUE(h.engine().FlushDestroys());
  Node(root, "B", {1, 1, 0}, {1, 1})->AddComponent<Image>()->color = {0, 0, 1, 1};
  EXPECT_TRUE(desktop::SameDrawing(before, desktop::BuildDrawList(h.engine(), Viewport(450, 800))));
  // The same scene in a window of another size is drawn anew.
  EXPECT_FALSE(desktop::SameDrawing(before, desktop::BuildDrawList(h.engine(), Viewport(451, 800))));
}
}  // namespace
