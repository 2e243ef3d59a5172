// The click sound, its process-wide flag, the sound switch and the win sound.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/sound.h"
#include "platform/ui.h"
#include "scene.h"
#include "screens/SoundButtonLogic.h"
#include "screens/SoundMain.h"
#include "screens/WinSound.h"

using platform::Object;
using Headless = scene::Session;
using Sounds = std::vector<std::string>;

namespace {

// Puts a SoundMain on a new root and lets it start.
SoundMain* StartSoundMain(Headless& h) {
  auto* m = h.engine().CreateRoot("sound")->AddComponent<SoundMain>();
  // The start runs with this frame and takes the saved flag with it, so a test has to seed the
  // record before calling this helper. A later seed goes unseen until the flag is read again.
  h.Frame();
  return m;
}

// Plain pointers into the session's object tree, so a Switch must not be used once its Headless is
// gone.
struct Switch {
  Object* object;
  platform::Image* image;
  SoundButtonLogic* logic;
};

platform::PictureRef Picture(const std::string& name) {
  auto p = std::make_shared<platform::Picture>();
  p->name = name;
  return p;
}
// Made once and shared by the tests, so comparing an image's reference with these two tells which
// one it shows.
const platform::PictureRef kOn = Picture("sound_on");
const platform::PictureRef kOff = Picture("sound_off");

// The sound switch as the screen wires it: an image, its two pictures and a
// button bound to ButtonSounsActive.
Switch MakeSwitch(Headless& h, std::vector<platform::PictureRef> pictures = {kOn, kOff}) {
  Object* o = h.engine().CreateRoot("soundbutton");
  o->setSize({1, 1});
  auto* image = o->AddComponent<platform::Image>();
  auto* logic = o->AddComponent<SoundButtonLogic>();
  logic->soundbutton = image;
  // The order matters: entry 0 is shown for on, entry 1 for off. Both fields are set before the
  // next frame starts the component, which picks its first picture from them.
  logic->soundImage = std::move(pictures);
  o->AddComponent<platform::Button>()->clicks.Add([logic] { logic->ButtonSounsActive(); });
  return {o, image, logic};
}

}  // namespace

// Kept first: under ctest each case is a fresh process, so this sees the
// flag as the process starts.
TEST(Sound, ClickIsSilentBeforeAnySoundMainStartsWhateverTheRecordSays) {
  Headless h;
  // The record says on and a source is in place, so the silence below can only come from the flag.
  // The same scene clicks once a SoundMain has started.
  scene::Seed([](SaveValue& s) { s.sound = true; });
  scene::ClickObject(h.engine());
  h.Frame();
  EXPECT_FALSE(SoundMain::soundStatus);
  SoundMain::ClickSound();
  EXPECT_EQ(h.sounds(), Sounds{});

  StartSoundMain(h);
  EXPECT_TRUE(SoundMain::soundStatus);
  SoundMain::ClickSound();
  EXPECT_EQ(h.sounds(), Sounds{"click"});
}

TEST(Sound, SoundMainStartCopiesTheRecordsFlag) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    Headless h;
    // Set to the opposite first, so that a start which copied nothing would fail in both rounds.
    // With on = true the flag goes from false to true and one click is heard.
    SoundMain::soundStatus = !on;
    scene::Seed([on](SaveValue& s) { s.sound = on; });
    scene::ClickObject(h.engine());
    StartSoundMain(h);
    EXPECT_EQ(SoundMain::soundStatus, on);
    SoundMain::ClickSound();
    EXPECT_EQ(h.sounds().size(), on ? 1u : 0u);
  }
}

TEST(Sound, NoSaveFileMeansSoundOn) {
  Headless h;
  // Nothing is seeded here, so the true expected below has to come from the start itself and not
  // from a leftover value.
  SoundMain::soundStatus = false;
  scene::ClickObject(h.engine());
  StartSoundMain(h);
  EXPECT_TRUE(SoundMain::soundStatus);
}

TEST(Sound, ClickPlaysTheFirstSourceOfTheShownSoundObject) {
  // Set once for all the cases: none of them starts a SoundMain, which would overwrite it. The
  // click needs no SoundMain object, just the flag and a sound object.
  SoundMain::soundStatus = true;
  struct Case {
    const char* what;
    std::function<void(platform::Engine&)> build;
    Sounds expected;
  };
  const std::vector<Case> cases = {
      {"source on a child", [](platform::Engine& e) { scene::ClickObject(e, "click"); }, {"click"}},
      {"source on the object itself",
       [](platform::Engine& e) {
         e.CreateRoot("soundscreenobj")->AddComponent<platform::SoundSource>()->sound = "own";
       },
       {"own"}},
      {"first source depth first, hidden ones passed over",
       [](platform::Engine& e) {
         Object* o = e.CreateRoot("soundscreenobj");
         Object* hidden = o->AddChild("a");
         hidden->AddComponent<platform::SoundSource>()->sound = "hidden";
         hidden->setShown(false);
         // "c" is two levels down yet wins over "d", a direct child, because the whole branch
         // under "b" is searched before "d". A search level by level would give "later".
         o->AddChild("b")->AddChild("c")->AddComponent<platform::SoundSource>()->sound = "deep";
         o->AddChild("d")->AddComponent<platform::SoundSource>()->sound = "later";
       },
       {"deep"}},
      {"a hidden namesake passed over for a shown one",
       [](platform::Engine& e) {
         // Created first, so a lookup that took the first object of that name without checking
         // whether it is shown would end here and play "old" or nothing.
         scene::ClickObject(e, "old")->setShown(false);
         scene::ClickObject(e, "current");
       },
       {"current"}},
      {"sound object hidden",
       [](platform::Engine& e) { scene::ClickObject(e)->setShown(false); },
       {}},
      {"no sound source", [](platform::Engine& e) { e.CreateRoot("soundscreenobj"); }, {}},
      {"no sound object", [](platform::Engine& e) { e.CreateRoot("other")->AddComponent<platform::SoundSource>(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new session for each case, so neither sound objects nor recorded sounds carry over from
    // the one before.
    Headless h;
    c.build(h.engine());
    h.Frame();
    SoundMain::ClickSound();
    EXPECT_EQ(h.sounds(), c.expected);
  }
}

TEST(Sound, ClickWithoutAnEngineDoesNothing) {
  SoundMain::soundStatus = true;
  // With an engine still alive the call below would prove nothing. The flag is on, so it isn't the
  // flag that stops the click; passing means returning without a crash.
  ASSERT_FALSE(platform::Engine::exists());
  SoundMain::ClickSound();
}

TEST(Sound, SoundForButtonFollowsTheRecord) {
  Headless h;
  scene::ClickObject(h.engine());
  auto* m = h.engine().CreateRoot("sound")->AddComponent<SoundMain>();
  h.Frame();

  // Sound off in the record: the flag goes off and nothing plays.
  SoundMain::soundStatus = true;
  scene::Seed([](SaveValue& s) { s.sound = false; });
  // The flag was on before the call, so a click made ahead of reading the record would have been
  // heard. The silence shows that the read comes first.
  m->SoundForButton();
  EXPECT_FALSE(SoundMain::soundStatus);
  EXPECT_EQ(h.sounds(), Sounds{});

  scene::Seed([](SaveValue& s) { s.sound = true; });
  // The same order seen from the other side: the flag is off on entry, and the click is heard
  // because the record has already turned it on.
  m->SoundForButton();
  EXPECT_TRUE(SoundMain::soundStatus);
  EXPECT_EQ(h.sounds(), Sounds{"click"});
}

TEST(Sound, SwitchOffLeavesTheClickOnUntilTheFlagIsReadAgain) {
  Headless h;
  scene::Seed([](SaveValue& s) { s.sound = true; });
  scene::ClickObject(h.engine());
  Switch sw = MakeSwitch(h);
  SoundMain* m = StartSoundMain(h);
  ASSERT_TRUE(SoundMain::soundStatus);

  // The tap changes the saved record and the switch's own state but leaves the process-wide flag
  // alone. It plays nothing itself: the two sounds counted below are the two direct calls.
  ASSERT_TRUE(h.Tap(sw.object));
  EXPECT_FALSE(scene::Saved().sound);
  EXPECT_TRUE(SoundMain::soundStatus);
  SoundMain::ClickSound();
  SoundMain::ClickSound();
  EXPECT_EQ(h.sounds(), (Sounds{"click", "click"}));

  // Reads the record again, which now says off. Its own click is silenced too, so the count stays
  // at 2.
  m->SoundForButton();
  EXPECT_FALSE(SoundMain::soundStatus);
  SoundMain::ClickSound();
  EXPECT_EQ(h.sounds().size(), 2u);
}

TEST(Sound, SwitchOnLeavesTheClickSilentUntilTheFlagIsReadAgain) {
  Headless h;
  scene::Seed([](SaveValue& s) { s.sound = false; });
  scene::ClickObject(h.engine());
  Switch sw = MakeSwitch(h);
  StartSoundMain(h);
  ASSERT_FALSE(SoundMain::soundStatus);

  // The flag lags in this direction as well: the record is on at once, while clicks stay silent
  // until something copies it.
  ASSERT_TRUE(h.Tap(sw.object));
  EXPECT_TRUE(scene::Saved().sound);
  EXPECT_FALSE(SoundMain::soundStatus);
  SoundMain::ClickSound();
  EXPECT_EQ(h.sounds(), Sounds{});

  // A SoundMain starting on the next screen picks the new flag up.
  StartSoundMain(h);
  SoundMain::ClickSound();
  EXPECT_EQ(h.sounds(), Sounds{"click"});
}

TEST(Sound, TwoSwitchTapsBringBackPictureAndFlagAndEachTapWritesTheFile) {
  for (bool startOn : {true, false}) {
    SCOPED_TRACE(startOn);
    Headless h;
    scene::Seed([startOn](SaveValue& s) { s.sound = startOn; });
    Switch sw = MakeSwitch(h);
    h.Frame();
    // With startOn = false the pictures run off, on, off, and the saved flag false, true, false.
    const platform::PictureRef first = startOn ? kOn : kOff;
    const platform::PictureRef other = startOn ? kOff : kOn;
    EXPECT_EQ(sw.image->picture, first);
    EXPECT_EQ(sw.logic->active, startOn);

    // Removed before each tap, so the file found afterwards must have been written by that tap. It
    // also shows that a tap can save when there is no file to read.
    ASSERT_TRUE(std::filesystem::remove(scene::SavePath(h)));
    ASSERT_TRUE(h.Tap(sw.object));
    ASSERT_TRUE(platform::Files::FileExists(scene::SavePath(h)));
    EXPECT_EQ(sw.image->picture, other);
    EXPECT_EQ(sw.logic->active, !startOn);
    EXPECT_EQ(scene::Saved().sound, !startOn);

    ASSERT_TRUE(std::filesystem::remove(scene::SavePath(h)));
    ASSERT_TRUE(h.Tap(sw.object));
    ASSERT_TRUE(platform::Files::FileExists(scene::SavePath(h)));
    EXPECT_EQ(sw.image->picture, first);
    EXPECT_EQ(sw.logic->active, startOn);
    EXPECT_EQ(scene::Saved().sound, startOn);
  }
}

TEST(Sound, SwitchFlipsItsOwnStateNotTheRecordJustRead) {
  Headless h;
  scene::Seed([](SaveValue& s) {
    s.sound = true;
    s.coins = 321;
  });
  Switch sw = MakeSwitch(h);
  h.Frame();
  // Another component switches sound off behind the switch's back.
  scene::Seed([](SaveValue& s) {
    s.sound = false;
    s.coins = 654;
  });
  // The switch started as on and the record now says off. Flipping its own state gives off;
  // flipping the record's value would have given on.
  ASSERT_TRUE(h.Tap(sw.object));
  EXPECT_FALSE(sw.logic->active);
  EXPECT_EQ(sw.image->picture, kOff);
  SaveValue saved = scene::Saved();
  EXPECT_FALSE(saved.sound);
  // The rest of the record is the file's, not the switch's stale copy.
  EXPECT_EQ(saved.coins, 654);
}

TEST(Sound, SwitchWithoutTheNeededPictureStillSwitchesAndSaves) {
  Headless h;
  scene::Seed([](SaveValue& s) { s.sound = true; });
  // One picture only, so the off state has no entry 1 to show. The image keeps what it had, while
  // the state and the record still change.
  Switch sw = MakeSwitch(h, {kOn});
  h.Frame();
  EXPECT_EQ(sw.image->picture, kOn);
  ASSERT_TRUE(h.Tap(sw.object));
  EXPECT_EQ(sw.image->picture, kOn);
  EXPECT_FALSE(sw.logic->active);
  EXPECT_FALSE(scene::Saved().sound);
}

TEST(Sound, WinSoundRunsTheScreensListenersInOrder) {
  Headless h;
  Object* board = h.engine().CreateRoot("board");
  auto* win = board->AddComponent<WinSound>();
  auto* fanfare = board->AddChild("fanfare")->AddComponent<platform::SoundSource>();
  fanfare->sound = "win";
  auto* cheer = board->AddChild("cheer")->AddComponent<platform::SoundSource>();
  cheer->sound = "cheer";
  h.Frame();

  win->ClickSound();  // no listeners yet
  EXPECT_EQ(h.sounds(), Sounds{});

  // Listeners run in the order they were added, which the expected list below relies on. The
  // captured sources belong to the session's tree and must outlive the calls.
  win->sou.Add([fanfare] { fanfare->Emit(); });
  win->sou.Add([cheer] { cheer->Emit(); });
  win->ClickSound();
  EXPECT_EQ(h.sounds(), (Sounds{"win", "cheer"}));
}

TEST(Sound, WinSoundIgnoresTheClickFlag) {
  Headless h;
  SoundMain::soundStatus = false;
  auto* win = h.engine().CreateRoot("board")->AddComponent<WinSound>();
  // Plays straight through the sound service, with no sound object in the scene. The flag being
  // off silences SoundMain's click but not what WinSound's listeners play.
  win->sou.Add([] { platform::Sound().Emit("win"); });
  win->ClickSound();
  EXPECT_EQ(h.sounds(), Sounds{"win"});
}
