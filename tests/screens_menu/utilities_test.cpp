// The two small screen utilities: an object kept across screen loads, and an
// object that hides itself.

#include <gtest/gtest.h>

#include "menu_support.h"
#include "platform/animation.h"
#include "platform/ui.h"
#include "screens/AnimationInGame.h"
#include "screens/DoNotDelete.h"

using menu::MenuTest;
using menu::Session;
using platform::Object;

namespace {
// Must differ from the number of any game screen opened in the same session, such as the language
// choice.
constexpr int kTestScreen = 7;
}

// Each load builds a new "Music". A kept one survives the next load and the new one joins it,
// giving 1, 2, 3; an unmarked one is replaced, so the count stays 1.
TEST_F(MenuTest, EveryLoadOfAScreenWithDoNotDeleteKeepsOneMore) {
  struct Case {
    const char* name;
    bool keeper;
    bool shown;
    std::vector<int> counts;  // objects named "Music" after each load
  };
  const Case cases[] = {
      {"kept", true, true, {1, 2, 3}},
      {"not marked", false, true, {1, 1, 1}},
      // Marked when it starts, and a hidden object never starts.
      {"hidden, never started", true, false, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session h;
    h.engine().RegisterScreen(kTestScreen, [&c](platform::Engine& e) {
      Object* music = e.CreateRoot("Screen")->AddChild("Music");
      if (c.keeper) music->AddComponent<DoNotDelete>();
      music->setShown(c.shown);
    });
    for (size_t load = 0; load < c.counts.size(); ++load) {
      SCOPED_TRACE(load);
      h.Open(kTestScreen);
      // The component marks its object when it starts, so this frame has to run before the next
      // load.
      h.Frame();
      EXPECT_EQ(menu::CountNamed(h.engine(), "Music"), c.counts[load]);
      // The old root goes with each load, although "Music" was created as its child.
      EXPECT_EQ(menu::CountNamed(h.engine(), "Screen"), 1);
    }
  }
}

TEST_F(MenuTest, AKeptObjectOutlivesTheScreensThatFollow) {
  Session h;
  // Without a saved language the language choice stays open, so it can still be found after the
  // frames below.
  menu::Seed([](SaveValue& s) { s.lanindex = -1; });
  h.engine().RegisterScreen(kTestScreen, [](platform::Engine& e) {
    e.CreateRoot("Screen")->AddChild("Music")->AddComponent<DoNotDelete>();
  });
  h.Open(kTestScreen);
  h.Frame();
  h.Open(screens::kLanguageChoice);
  h.RunFrames(2);
  Object* music = h.Find("Music");
  ASSERT_NE(music, nullptr);
  // The kept object has left its screen's root and become a root itself, so removing the old
  // screen does not take it along.
  EXPECT_EQ(music->parent(), nullptr);
  EXPECT_NE(h.Find("LanguageChoice"), nullptr);
}

TEST_F(MenuTest, HideObjectHidesOnlyItsOwnObject) {
  Session h;
  Object* root = h.engine().CreateRoot("Screen");
  Object* toast = root->AddChild("Toast");
  Object* sibling = root->AddChild("Sibling");
  auto* hide = toast->AddComponent<AnimationInGame>();
  auto* anim = toast->AddComponent<platform::Animation>();
  platform::Clip clip{"Toast_show", 0.5f, {}, {}};
  // The event sits at the clip's end. At 0.25 s it has not fired and the toast still shows; the
  // second advance reaches 0.75 s, past the event at 0.5 s.
  clip.events.push_back({0.5f, [hide] { hide->HideObject(); }});
  anim->AddClip(std::move(clip));
  h.Frame();

  anim->Play("Toast_show");
  h.Advance(0.25);
  EXPECT_TRUE(toast->shown());
  h.Advance(0.5);
  EXPECT_FALSE(toast->shown());
  // Neither the parent nor the sibling may be hidden along with the toast.
  EXPECT_TRUE(root->shown());
  EXPECT_TRUE(sibling->shown());
}

TEST_F(MenuTest, HideObjectAsAButtonHandler) {
  Session h;
  Object* hint = h.engine().CreateRoot("Hint");
  // Gives the object an area that a tap can hit.
  hint->setSize({2, 1});
  auto* hide = hint->AddComponent<AnimationInGame>();
  hint->AddComponent<platform::Button>()->clicks.Add([hide] { hide->HideObject(); });
  h.Frame();
  ASSERT_TRUE(h.Tap(hint));
  EXPECT_FALSE(hint->shown());
}
