// One headless frame of a screen of 200 objects with 20 updating components
// and a playing clip. A 120 Hz frame has 8.3 ms; this should take a few
// microseconds.

#include <benchmark/benchmark.h>

#include "platform/animation.h"
#include "platform/headless/headless.h"
#include "platform/ui.h"

namespace {
struct Spinner : platform::Component {
  float angle = 0;
  void Update() override { angle += platform::Time::frameElapsed(); }
};
}  // namespace

static void BM_HeadlessFrame(benchmark::State& state) {
  platform::Headless h;
  platform::Object* root = h.engine().CreateRoot("screen");
  root->setSize({5.625f, 10});
  auto* grid = root->AddComponent<platform::GridLayout>();
  grid->columns = 4;
  int made = 1;
  for (int i = 0; made < 200; ++i) {
    platform::Object* tile = root->AddChild("tile" + std::to_string(i));
    tile->AddComponent<platform::Image>();
    ++made;
    for (int k = 0; k < 3 && made < 200; ++k, ++made) tile->AddChild("part")->AddComponent<platform::Label>();
    if (i < 20) tile->AddComponent<Spinner>();
  }
  auto* anim = root->AddComponent<platform::Animation>();
  anim->AddClip({"pulse", 1e9f, {{"tile0", platform::TrackProperty::Scale, {{0, {1, 1, 1}}, {1e9f, {2, 2, 2}}}}}, {}});
  anim->Play("pulse");
  h.Frame();
  for (auto _ : state) h.Frame();
}
BENCHMARK(BM_HeadlessFrame);
