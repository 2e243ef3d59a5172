// The engine's promises, each as a small scene run by the headless front end.

#include <gtest/gtest.h>

#include <thread>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/headless/headless.h"
#include "platform/random.h"
#include "platform/ui.h"

using namespace platform;

namespace {

// Records its hooks in one shared journal.
struct Probe : Component {
  explicit Probe(std::vector<std::string>* journal, std::string tag) : journal(journal), tag(std::move(tag)) {}
  void Start() override { journal->push_back(tag + ".start"); }
  void Update() override { journal->push_back(tag + ".update"); }
  // The journal entry reads ".destroy", so the expected lists below name this hook that way. The
  // hook also runs when the session ends, so the journal must outlive the Headless.
  void OnLeave() override { journal->push_back(tag + ".destroy"); }
  std::vector<std::string>* journal;
  std::string tag;
};

// Lets a test set its hooks as lambdas instead of declaring a component for each scene. The
// callback receives the component, through which it reaches its object and engine; an unset
// callback is skipped.
struct Fn : Component {
  std::function<void(Fn&)> onStart, onUpdate;
  void Start() override {
    if (onStart) onStart(*this);
  }
  void Update() override {
    if (onUpdate) onUpdate(*this);
  }
};

// The position is relative to the parent, and the size gives the box the area that the tap test
// aims at.
Object* Box(Object* parent, const std::string& name, Vec3 pos, Vec2 size) {
  Object* o = parent->AddChild(name);
  o->setLocalPosition(pos);
  o->setSize(size);
  return o;
}

}  // namespace

TEST(Engine, StartRunsBeforeTheFirstUpdateAndOnlyOnceShown) {
  std::vector<std::string> j;  // outlives the session, whose end tells every component it goes
  Headless h;
  Object* root = h.engine().CreateRoot("root");
  Object* hidden = root->AddChild("hidden");
  hidden->setShown(false);
  root->AddComponent<Probe>(&j, "a");
  hidden->AddComponent<Probe>(&j, "b");

  // Two frames run while "hidden" is not shown, so its probe gets neither hook, while "a" gets one
  // start and two updates.
  h.RunFrames(2);
  EXPECT_EQ(j, (std::vector<std::string>{"a.start", "a.update", "a.update"}));

  j.clear();
  hidden->setShown(true);
  h.Frame();
  // Starts form a step ahead of the updates: b.start comes before a.update, although "a" sits
  // higher in the tree.
  EXPECT_EQ(j, (std::vector<std::string>{"b.start", "a.update", "b.update"}));

  j.clear();
  hidden->setShown(false);
  h.Frame();
  hidden->setShown(true);
  // The first a.update in the list below belongs to the frame with "b" hidden; this second frame
  // adds a.update and b.update.
  h.Frame();
  // Shown again: no second start.
  EXPECT_EQ(j, (std::vector<std::string>{"a.update", "a.update", "b.update"}));
}

TEST(Engine, ShownDuringAFrameStartsBeforeTheFrameEnds) {
  std::vector<std::string> j;  // outlives the session, whose end tells every component it goes
  Headless h;
  Object* root = h.engine().CreateRoot("root");
  Object* panel = root->AddChild("panel");
  panel->setShown(false);
  panel->AddComponent<Probe>(&j, "panel");
  auto* opener = root->AddComponent<Fn>();
  // The panel is shown from inside the update step, after the starts at the head of the frame have
  // already run, so a later start step in the same frame has to pick it up.
  opener->onUpdate = [&](Fn&) { panel->setShown(true); };
  h.Frame();
  // Its captions are in place before the frame is drawn; its first Update
  // comes in the next frame.
  EXPECT_EQ(j, (std::vector<std::string>{"panel.start"}));
}

TEST(Engine, DestroyIsDeferredToTheEndOfTheFrame) {
  std::vector<std::string> j;  // outlives the session, whose end tells every component it goes
  Headless h;
  Object* root = h.engine().CreateRoot("root");
  Object* a = root->AddChild("a");
  a->AddChild("deep")->AddComponent<Probe>(&j, "deep");
  root->AddChild("b");
  size_t countDuring = 0;
  auto* killer = root->AddComponent<Fn>();
  killer->onUpdate = [&](Fn& self) {
    // Acts in the second of the two frames only, so the destroy is asked for in the middle of an
    // update step.
    if (self.object()->engine().frameCount() != 2) return;
    a->Destroy();
    // Counted straight after the request: "a" is still attached, which gives 2. The count drops to
    // 1 only once the frame is over.
    countDuring = root->childCount();
  };
  h.RunFrames(2);
  EXPECT_EQ(countDuring, 2u);
  EXPECT_EQ(root->childCount(), 1u);
  EXPECT_EQ(root->child(0)->name(), "b");
  // Only "a" was destroyed, yet the probe on its child is told as well, because a destroy takes
  // the whole subtree.
  EXPECT_EQ(j.back(), "deep.destroy");
}

TEST(Engine, ScreenLoadRequestedInAStartTakesEffectAfterThatStep) {
  std::vector<std::string> j;  // outlives the session, whose end tells every component it goes
  Headless h;
  Engine& e = h.engine();
  e.RegisterScreen(0, [&](Engine& eng) {
    Object* r = eng.CreateRoot("zero");
    auto* f = r->AddComponent<Fn>();
    f->onStart = [&](Fn& self) {
      self.object()->engine().LoadScreen(1);
      // Reached only if LoadScreen returns normally and leaves this component alive for the rest
      // of its start.
      j.push_back("zero.start.after-request");
    };
    r->AddComponent<Probe>(&j, "zero-probe");
  });
  e.RegisterScreen(1, [&](Engine& eng) { eng.CreateRoot("one")->AddComponent<Probe>(&j, "one"); });
  h.Open(0);
  // Opening the screen builds its objects but has not run their starts, so the request for screen
  // 1 has not been made yet.
  EXPECT_EQ(e.activeScreen(), 0);
  h.Frame();
  // This one frame holds the start and update of screen 0, the load, and the start of screen 1.
  // The first update of "one" is left for the next frame, so the journal ends with one.start.
  EXPECT_EQ(e.activeScreen(), 1);
  // The rest of screen 0's start step ran before the load.
  EXPECT_EQ(j, (std::vector<std::string>{"zero.start.after-request", "zero-probe.start", "zero-probe.update",
                                         "zero-probe.destroy", "one.start"}));
  EXPECT_EQ(h.Find("zero"), nullptr);
  EXPECT_NE(h.Find("one"), nullptr);
}

TEST(Engine, KeptObjectsSurviveAScreenLoad) {
  std::vector<std::string> j;  // outlives the session, whose end tells every component it goes
  Headless h;
  Engine& e = h.engine();
  e.RegisterScreen(0, [&](Engine& eng) {
    Object* r = eng.CreateRoot("menu");
    Object* music = r->AddChild("music");
    music->AddComponent<Probe>(&j, "music");
    // Called on a child, not a root: "music" must survive although its parent "menu" goes with the
    // old screen.
    music->KeepOnLoad();
    eng.CreateRoot("kept-root")->KeepOnLoad();
  });
  e.RegisterScreen(1, [&](Engine& eng) { eng.CreateRoot("board"); });
  h.Open(0);
  h.Frame();
  e.LoadScreen(1);
  h.Frame();
  EXPECT_NE(h.Find("music"), nullptr);
  EXPECT_NE(h.Find("kept-root"), nullptr);
  EXPECT_NE(h.Find("board"), nullptr);
  EXPECT_EQ(h.Find("menu"), nullptr);
  // Checked while the session is still alive, since its end would add a music.destroy entry. The
  // single start on the next line shows that a kept component is not started again by the load.
  EXPECT_EQ(std::count(j.begin(), j.end(), "music.destroy"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "music.start"), 1);
}

TEST(Engine, LookupIsDepthFirstAmongShownObjects) {
  Headless h;
  Object* root = h.engine().CreateRoot("root");
  Object* a = root->AddChild("a");
  Object* a1 = a->AddChild("a1");
  Object* b = root->AddChild("b");
  auto* inA1 = a1->AddComponent<Label>();
  auto* inB = b->AddComponent<Label>();
  EXPECT_EQ(root->FindComponent<Label>(), inA1);  // depth first: a1 before b
  a->setShown(false);
  EXPECT_EQ(root->FindComponent<Label>(), inB);  // hidden subtree skipped
  b->setShown(false);
  EXPECT_EQ(root->FindComponent<Label>(), nullptr);
  auto* own = root->AddComponent<Label>();
  EXPECT_EQ(root->FindComponent<Label>(), own);  // the object itself first
  root->setShown(false);
  // The search includes the object it starts from, so hiding the root hides even its own label
  // from the lookup.
  EXPECT_EQ(root->FindComponent<Label>(), nullptr);
  // "a1" was never hidden itself; its hidden ancestors are enough to keep Find from returning it.
  EXPECT_EQ(h.Find("a1"), nullptr);
}

TEST(Engine, MoveToIndexShiftsTheOthers) {
  Headless h;
  Object* p = h.engine().CreateRoot("p");
  for (const char* n : {"t0", "t1", "t2", "t3"}) p->AddChild(n);
  auto names = [&] {
    std::string s;
    for (auto* c : p->children()) s += c->name() + " ";
    return s;
  };
  p->child(3)->MoveToIndex(0);
  EXPECT_EQ(names(), "t3 t0 t1 t2 ");
  // The index is the place after the move: taking t3 out leaves t0 t1 t2, and putting it in at 2
  // gives t0 t1 t3 t2.
  p->child(0)->MoveToIndex(2);
  EXPECT_EQ(names(), "t0 t1 t3 t2 ");
  // An index past the end is clamped, so t1 becomes the last child instead of failing.
  p->child(1)->MoveToIndex(99);
  EXPECT_EQ(names(), "t0 t3 t2 t1 ");
  EXPECT_EQ(p->FindChild("t2")->index(), 2);
}

TEST(Engine, GridLayoutPlacesShownChildrenByChildOrder) {
  Headless h;
  Object* panel = h.engine().CreateRoot("panel");
  // With the panel 4 wide, centred on the origin, and cells 1 wide, the column centres are -1.5,
  // -0.5, 0.5 and 1.5. The top row is centred at y = 1.5 and the next at 0.5.
  panel->setSize({4, 4});
  auto* grid = panel->AddComponent<GridLayout>();
  grid->cellSize = {1, 1};
  grid->columns = 4;
  std::vector<Object*> tiles;
  for (int i = 0; i < 6; ++i) tiles.push_back(panel->AddChild("t" + std::to_string(i)));
  // A hidden child takes no cell, so t2 moves up into the second column.
  tiles[1]->setShown(false);
  h.Frame();
  // Cells run from the top-left: t0, t2, t3, t4 in row 0; t5 starts row 1.
  EXPECT_FLOAT_EQ(tiles[0]->position().x, -1.5f);
  EXPECT_FLOAT_EQ(tiles[2]->position().x, -0.5f);
  EXPECT_FLOAT_EQ(tiles[4]->position().x, 1.5f);
  EXPECT_FLOAT_EQ(tiles[5]->position().x, -1.5f);
  EXPECT_FLOAT_EQ(tiles[5]->position().y, 0.5f);
  EXPECT_FLOAT_EQ(tiles[0]->position().y, 1.5f);
  // Moving a tile in child order moves it on the board, read at once.
  tiles[5]->MoveToIndex(0);
  // No frame runs between the move and these reads, so the layout must be brought up to date when
  // a position is asked for.
  EXPECT_FLOAT_EQ(tiles[5]->position().x, -1.5f);
  EXPECT_FLOAT_EQ(tiles[5]->position().y, 1.5f);
  EXPECT_FLOAT_EQ(tiles[0]->position().x, -0.5f);
}

TEST(Engine, RoutinesWaitGameTimeAndDieWithTheirComponent) {
  Headless h;
  Object* root = h.engine().CreateRoot("root");
  Object* doomed = root->AddChild("doomed");
  auto* keeper = root->AddComponent<Fn>();
  auto* goner = doomed->AddComponent<Fn>();
  h.Frame();
  int ran = 0, ghost = 0;
  // A frame passes 1/60 s, so 0.5 s takes 30 frames, counted from here and not from the frame
  // already run.
  keeper->StartRoutine({0.5, [&] { ++ran; }});
  goner->StartRoutine({0.3, [&] { ++ghost; }});
  h.RunFrames(10);
  // The 0.3 s routine needs 18 frames and only 10 have passed, so it is still waiting when its
  // object goes and must be dropped.
  doomed->Destroy();
  h.RunFrames(19);  // 29 frames: just short of half a second
  EXPECT_EQ(ran, 0);
  h.Frame();  // the 30th frame ends the wait
  EXPECT_EQ(ran, 1);
  h.Advance(2);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(ghost, 0);
  // The dropped routine must leave the pending count too, not merely be skipped when its time
  // comes.
  EXPECT_EQ(h.engine().pendingRoutines(), 0u);
}

TEST(Engine, ClipEventsFireAtTheirTimesAndTracksAnimate) {
  Headless h;
  Object* root = h.engine().CreateRoot("root");
  Object* pic = root->AddChild("pic");
  auto* anim = root->AddComponent<Animation>();
  std::vector<std::pair<std::string, long>> fired;
  Clip clip{"grow", 0.5f, {}, {}};
  clip.tracks.push_back({"pic", TrackProperty::Scale, {{0, {0, 0, 0}}, {0.5f, {1, 1, 1}}}});
  clip.events.push_back({0.25f, [&] { fired.push_back({"half", h.engine().frameCount()}); }});
  clip.events.push_back({0.5f, [&] { fired.push_back({"end", h.engine().frameCount()}); }});
  anim->AddClip(clip);
  EXPECT_FALSE(anim->Play("missing"));
  EXPECT_TRUE(anim->Play("grow"));
  // No frame has run since Play, so the first key's scale of 0 must be applied by Play itself.
  EXPECT_EQ(pic->localScale().x, 0);
  h.RunFrames(15);
  // 15 frames are 0.25 s, half of the 0.5 s between the keys, so the scale is halfway from 0 to 1.
  EXPECT_NEAR(pic->localScale().x, 0.5f, 1e-4);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0], (std::pair<std::string, long>{"half", 15}));
  h.RunFrames(15);
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[1], (std::pair<std::string, long>{"end", 30}));
  EXPECT_FLOAT_EQ(pic->localScale().x, 1);
  EXPECT_FALSE(anim->isPlaying());
  // Another 30 frames would cover the whole clip again; the event count stays at 2, so it does not
  // loop or repeat its events.
  h.RunFrames(30);
  EXPECT_EQ(fired.size(), 2u);
}

TEST(Engine, AClosingClipCanHideItsOwnPanel) {
  Headless h;
  Object* panel = h.engine().CreateRoot("panel");
  auto* anim = panel->AddComponent<Animation>();
  // The event lies exactly at the clip's length, so it must fire on the ending frame, and it hides
  // the very object whose animation is being advanced.
  anim->AddClip({"close", 0.2f, {}, {{0.2f, [&] { panel->setShown(false); }}}});
  anim->Play("close");
  h.Advance(0.2);
  EXPECT_FALSE(panel->shown());
}

TEST(Engine, ATapReachesTheTopMostButtonAndAnOpenPanelShieldsTheRest) {
  Headless h;
  Object* root = h.engine().CreateRoot("screen");
  Object* btnObj = Box(root, "button", {0, 0, 0}, {1, 1});
  btnObj->AddComponent<Image>();
  auto* button = btnObj->AddComponent<Button>();
  int clicks = 0;
  std::vector<int> order;
  button->clicks.Add([&] { ++clicks; order.push_back(1); });
  button->clicks.Add([&] { order.push_back(2); });
  // Added after the button and larger than it, so once shown it lies on top and covers the
  // button's whole area.
  Object* panel = Box(root, "panel", {0, 0, 0}, {5, 5});
  panel->AddComponent<Image>();  // the panel's background takes taps
  panel->setShown(false);

  EXPECT_TRUE(h.Tap(btnObj));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));

  panel->setShown(true);
  // The tap lands on the panel, which has no button of its own or above it, so nothing is clicked
  // and the tap does not fall through.
  EXPECT_FALSE(h.Tap(btnObj));
  EXPECT_EQ(clicks, 1);

  panel->setShown(false);
  button->enabled = false;
  h.Tap(btnObj);
  EXPECT_EQ(clicks, 1);

  // A tap on a child that takes taps goes up to the button above it.
  button->enabled = true;
  // Lies over the middle of the button, so the tap hits this child first and has to climb to the
  // parent to count as a click.
  Object* fill = Box(btnObj, "fill", {0, 0, 0}, {0.8f, 0.8f});
  fill->AddComponent<Image>();
  EXPECT_TRUE(h.Tap(fill));
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(h.Tap("screen/button"));
  EXPECT_EQ(clicks, 3);
}

TEST(Engine, TheBackKeyActsOncePerPress) {
  Headless h;
  Object* root = h.engine().CreateRoot("root");
  int presses = 0;
  root->AddComponent<Fn>()->onUpdate = [&](Fn& self) {
    if (self.object()->engine().backKeyDown()) ++presses;
  };
  h.Frame();
  h.PressBack();
  h.RunFrames(10);
  // The callback looks at the key in all ten frames, so a count of 1 means that backKeyDown holds
  // for a single frame per press.
  EXPECT_EQ(presses, 1);
  h.PressBack();
  // No frame is run by the test after this second press, so PressBack itself must run the frame
  // that sees the key.
  EXPECT_EQ(presses, 2);
}

TEST(Engine, TemplatesCloneUnderAParentAsTheLastChild) {
  Headless h;
  Object* board = h.engine().CreateRoot("board");
  board->AddChild("first");
  // The builder runs for each clone, giving it a label of its own. That is why changing b's text
  // below leaves a's at "AP".
  Template tile{"tile", {0.5f, 0, 0}, {1, 1, 1}, {1, 1}, [](Object& root) {
                  Object* text = root.AddChild("letters");
                  text->AddComponent<Label>()->text = "AP";
                }};
  Object* a = h.engine().Clone(tile, board);
  Object* b = h.engine().Clone(tile, board);
  EXPECT_EQ(board->child(1), a);
  EXPECT_EQ(board->child(2), b);
  EXPECT_EQ(b->localPosition().x, 0.5f);
  b->FindComponent<Label>()->text = "PL";
  EXPECT_EQ(a->FindComponent<Label>()->text, "AP");
}

TEST(Engine, WorldPlacementFollowsParentsAndScale) {
  Headless h;
  Object* root = h.engine().CreateRoot("root");
  root->setLocalPosition({1, 2, 0});
  root->setLocalScale({2, 2, 1});
  Object* c = root->AddChild("c");
  c->setLocalPosition({1, 1, 0});
  c->setSize({1, 1});
  // The parent's scale applies to the child's offset before the parent's position is added: 1 + 2
  // * 1 = 3, and for y 2 + 2 * 1 = 4.
  EXPECT_FLOAT_EQ(c->position().x, 3);
  EXPECT_FLOAT_EQ(c->position().y, 4);
  EXPECT_FLOAT_EQ(c->worldRect().w, 2);
  c->setPosition({0, 0, 0});
  // Setting a world position solves for the local one: (0 - 1) / 2 = -0.5.
  EXPECT_FLOAT_EQ(c->localPosition().x, -0.5f);
  EXPECT_FLOAT_EQ(c->position().x, 0);
}

TEST(Engine, RandomRangeIsHalfOpenAndSeedable) {
  Random::Seed(7);
  std::vector<int> first;
  for (int i = 0; i < 200; ++i) {
    int v = Random::Range(0, 8);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 8);
    first.push_back(v);
  }
  // The loop proves that 8 is not drawn; this proves that 7, the highest value allowed, is.
  EXPECT_NE(std::find(first.begin(), first.end(), 7), first.end());
  Random::Seed(7);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(Random::Range(0, 8), first[static_cast<size_t>(i)]);
  // An empty or reversed range does not fail but returns its lower argument: 0 for (0, 0) and 3
  // for (3, 1).
  EXPECT_EQ(Random::Range(0, 0), 0);
  EXPECT_EQ(Random::Range(3, 1), 3);
  // Queued values are handed out before random ones and are held to the range asked for, so 100
  // becomes 7 in Range(0, 8).
  Random::QueueValues({5, 100});
  EXPECT_EQ(Random::Range(0, 8), 5);
  EXPECT_EQ(Random::Range(0, 8), 7);
}

TEST(Engine, WorkHandedOverFromAnotherThreadRunsOnTheNextFrameInOrder) {
  Headless h;
  std::vector<int> ran;
  std::thread other([&] {
    for (int i = 0; i < 100; ++i) h.engine().RunOnMainThread([&ran, i] { ran.push_back(i); });
  });
  // Joining first means that all 100 items are queued and that the other thread is finished before
  // "ran" is read; it is still empty because only a frame runs the work.
  other.join();
  EXPECT_TRUE(ran.empty());
  h.Frame();
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
}

TEST(Engine, WorkHandedOverOnceTheEngineIsGoneIsDropped) {
  std::shared_ptr<platform::MainThreadQueue> queue;
  int ran = 0;
  {
    Headless h;
    // Shared ownership lets the queue outlive the engine, so a late thread still has a valid
    // object to post to.
    queue = h.engine().mainThreadQueue();
    // Accepted while the engine lives, but no frame follows, so this item is still waiting when
    // the engine goes.
    ASSERT_TRUE(queue->Post([&ran] { ++ran; }));
  }
  // Neither the work that waited nor work handed over later runs anywhere.
  std::thread late([&] { EXPECT_FALSE(queue->Post([&ran] { ++ran; })); });
  late.join();
  EXPECT_TRUE(queue->closed());
  // The item accepted earlier was discarded when the queue closed, not kept for someone to take
  // afterwards.
  EXPECT_TRUE(queue->TakeAll().empty());
  EXPECT_EQ(ran, 0);
}
