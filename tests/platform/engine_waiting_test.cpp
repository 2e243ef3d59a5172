// What a front end that waits for events instead of running empty frames
// asks the engine: when the next routine is due, whether a clip moves, and
// whether work was handed over; and letting the waited time pass.

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/headless/headless.h"

using namespace platform;

namespace {

struct Owner : Component {};

TEST(EngineWaiting, TheNextDueRoutineIsTheEarliestOfTheLiveOnes) {
  Headless h;
  EXPECT_TRUE(std::isinf(h.engine().nextRoutineDue()));
  Object* a = h.engine().CreateRoot("a");
  Object* b = h.engine().CreateRoot("b");
  auto* late = a->AddComponent<Owner>();
  auto* early = b->AddComponent<Owner>();
  late->StartRoutine({2.0, [] {}});
  early->StartRoutine({0.5, [] {}});
  const double now = h.engine().now();
  EXPECT_DOUBLE_EQ(h.engine().nextRoutineDue(), now + 0.5);

  // The early one's object goes: its routine never runs, so it is not waited for.
  b->Destroy();
  ASSERT_TRUE(h.engine().FlushDestroys());
  EXPECT_DOUBLE_EQ(h.engine().nextRoutineDue(), now + 2.0);
}

TEST(EngineWaiting, TimePassedWhileWaitingCountsTowardsARoutinesWait) {
  Headless h;
  auto* owner = h.engine().CreateRoot("a")->AddComponent<Owner>();
  int ran = 0;
  owner->StartRoutine({0.3, [&] { ++ran; }});
  const long frames = h.engine().frameCount();

  h.engine().PassTime(0.25);
  EXPECT_EQ(h.engine().frameCount(), frames) << "passing time runs no frame";
  EXPECT_EQ(ran, 0) << "work runs only in a frame";
  h.Frame();  // 0.25 + 1/60 < 0.3
  EXPECT_EQ(ran, 0);
  h.engine().PassTime(0.03);
  h.Frame();
  EXPECT_EQ(ran, 1);

  // Nonsense amounts change nothing.
  const double t = h.engine().now();
  for (double bad : {0.0, -1.0, std::nan("")}) h.engine().PassTime(bad);
  EXPECT_DOUBLE_EQ(h.engine().now(), t);
}

TEST(EngineWaiting, AClipMovesWhilePlayingOnAShownObjectOnly) {
  Headless h;
  Object* root = h.engine().CreateRoot("root");
  auto* anim = root->AddComponent<Animation>();
  anim->AddClip({"pop", 0.1f, {{"", TrackProperty::Scale, {{0, {0, 0, 0}}, {0.1f, {1, 1, 1}}}}}, {}});
  EXPECT_FALSE(h.engine().clipsMoving());
  ASSERT_TRUE(anim->Play("pop"));
  EXPECT_TRUE(h.engine().clipsMoving());

  root->setShown(false);
  EXPECT_FALSE(h.engine().clipsMoving()) << "a clip on a hidden object holds still";
  root->setShown(true);
  EXPECT_TRUE(h.engine().clipsMoving());

  h.Advance(0.2);
  EXPECT_FALSE(h.engine().clipsMoving()) << "the clip has ended";
}

TEST(EngineWaiting, HandingOverWorkSignalsOnTheHandingThreadAndStaysPendingUntilAFrame) {
  Headless h;
  int signals = 0;
  std::thread::id signalled;
  h.engine().setHandOverSignal([&] {
    ++signals;
    signalled = std::this_thread::get_id();
  });
  EXPECT_FALSE(h.engine().handOverPending());
  std::thread::id handing;
  std::thread other([&] {
    handing = std::this_thread::get_id();
    h.engine().RunOnMainThread([] {});
  });
  other.join();
  EXPECT_EQ(signals, 1);
  EXPECT_EQ(signalled, handing);
  EXPECT_TRUE(h.engine().handOverPending());
  h.Frame();
  EXPECT_FALSE(h.engine().handOverPending());
}

}  // namespace
