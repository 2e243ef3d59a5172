// The window draws only what changed and waits when nothing goes on: the
// real program on a virtual X display, and the front end run in this process
// with a routine of its own.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>

#include "platform/app.h"
#include "platform/desktop/FrontEnd.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/ui.h"
#include "process.h"

namespace {

struct Idle : ::testing::Test {
  proc::VirtualDisplay display;
  std::string home = platform::MakeTempFolder("picwords-idle-");

  void SetUp() override { ASSERT_FALSE(display.display().empty()) << "Xvfb could not be started (install xvfb)"; }
  void TearDown() override { std::filesystem::remove_all(home); }

  proc::Result Play(const std::vector<std::string>& args) {
    return proc::Run(PICWORDS_PROGRAM, args,
                     {"DISPLAY=" + display.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                      "XDG_DATA_HOME=" + home + "/data", "XDG_CONFIG_HOME=" + home + "/config"},
                     home + "/stderr.txt", 90);
  }
};

struct Presented {
  long frames = -1;
  std::set<long> shown;
};

// "timings: presented P of F frames: 1-3 40" as the program reports it.
Presented ReadPresented(const std::string& errors) {
  Presented p;
  std::smatch m;
  if (!std::regex_search(errors, m, std::regex("timings: presented (\\d+) of (\\d+) frames:([ 0-9-]*)"))) return p;
  p.frames = std::stol(m[2]);
  const std::string ranges = m[3];
  std::regex range("(\\d+)(?:-(\\d+))?");
  for (auto it = std::sregex_iterator(ranges.begin(), ranges.end(), range); it != std::sregex_iterator(); ++it) {
    const long a = std::stol((*it)[1]);
    const long b = (*it)[2].matched ? std::stol((*it)[2]) : a;
    for (long f = a; f <= b; ++f) p.shown.insert(f);
  }
  EXPECT_EQ(p.shown.size(), std::stoul(m[1])) << errors;
  return p;
}

std::set<long> Within(const std::set<long>& frames, long from, long to) {
  return {frames.lower_bound(from), frames.lower_bound(to)};
}

TEST_F(Idle, AnIdleBoardPresentsNoFrameWhileARunningClipPresentsEveryFrame) {
  // The picture tile's tap at frame 100 opens the enlarged picture: a clip
  // of 0.3 s on top of its flight.
  proc::Result r = Play({"--screen", "3", "--demo-level", "--seed", "3", "--click", "PictureTile@100", "--frames",
                         "260", "--report-timings"});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const Presented p = ReadPresented(r.errors);
  ASSERT_EQ(p.frames, 260) << r.errors;
  EXPECT_TRUE(p.shown.count(1)) << "the first frame is shown";
  EXPECT_TRUE(Within(p.shown, 30, 100).empty()) << "the idle board, more than a second of frames: " << r.errors;
  // Clips run in real time: 18 frames at 60 a second, fewer on a slow
  // machine, but at least three (a frame counts a tenth of a second at most).
  // Every one of them is presented, in one run from the tap on, and then the
  // board rests again.
  const std::set<long> after = Within(p.shown, 100, 261);
  ASSERT_FALSE(after.empty()) << r.errors;
  EXPECT_EQ(*after.begin(), 100) << r.errors;
  EXPECT_EQ(*after.rbegin() - *after.begin() + 1, static_cast<long>(after.size())) << "a gap: " << r.errors;
  EXPECT_GE(after.size(), 3u) << r.errors;
  EXPECT_TRUE(Within(p.shown, 200, 261).empty()) << "at rest again: " << r.errors;
}

TEST_F(Idle, AQuietWindowWaitsInsteadOfRunningFrames) {
  proc::Result r = Play({"--screen", "3", "--demo-level", "--seconds", "2", "--report-timings"});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const Presented p = ReadPresented(r.errors);
  // Two seconds at the usual rate would be 120 frames.
  ASSERT_GT(p.frames, 0) << r.errors;
  EXPECT_LT(p.frames, 30) << r.errors;
  EXPECT_LT(p.shown.size(), 5u) << r.errors;
}

TEST_F(Idle, WithoutADisplayTheProgramSaysSoAndEnds) {
  const std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + home + "/data",
                                        "XDG_CONFIG_HOME=" + home + "/config"};
  proc::Result r = proc::Run(PICWORDS_PROGRAM, {}, env, home + "/stderr.txt", 30,
                             {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  EXPECT_EQ(r.exitCode, 1) << r.errors;
  EXPECT_NE(r.errors.find("picwords: no display"), std::string::npos) << r.errors;

  // Asked for by name, the off-screen driver still runs the game.
  std::vector<std::string> offscreen = env;
  offscreen.push_back("SDL_VIDEODRIVER=offscreen");
  proc::Result asked = proc::Run(PICWORDS_PROGRAM, {"--frames", "5"}, offscreen, home + "/stderr.txt", 30,
                                 {"DISPLAY", "WAYLAND_DISPLAY"});
  EXPECT_EQ(asked.exitCode, 0) << asked.errors;
  EXPECT_EQ(asked.errors.find("no display"), std::string::npos) << asked.errors;
}

// Starts a routine of 0.3 s when it starts and notes when its work ran.
struct Timer : platform::Component {
  std::chrono::steady_clock::time_point started, fired;
  bool ran = false;
  void Start() override {
    started = std::chrono::steady_clock::now();
    StartRoutine({0.3, [this] {
                    fired = std::chrono::steady_clock::now();
                    ran = true;
                  }});
  }
};

TEST_F(Idle, ARoutineFiresOnTimeWhileTheWindowWaitsForEvents) {
  setenv("DISPLAY", display.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::DesktopAppServices app("org.picwords.test", home, home + "/kept");
  platform::Engine engine;
  Timer* timer = nullptr;
  engine.RegisterScreen(0, [&](platform::Engine& e) {
    platform::Object* root = e.CreateRoot("Root");
    root->setSize({5.625f, 10});
    root->AddComponent<platform::Image>();
    timer = root->AddComponent<Timer>();
  });
  engine.LoadScreen(0);
  platform::desktop::RunOptions options;
  options.seconds = 1.0;
  platform::desktop::RunReport report;
  options.report = &report;
  ASSERT_EQ(platform::desktop::Run(engine, app, options), 0);
  ASSERT_TRUE(timer && timer->ran) << "the routine never ran";
  const double after = std::chrono::duration<double>(timer->fired - timer->started).count();
  // Game time is the frames' time: the wait counts from the start of the
  // frame that began it, a little before the routine was started.
  EXPECT_GE(after, 0.3 - 1.0 / 60);
  // Woken for it, not by the end of the run or the next event.
  EXPECT_LT(after, 0.45);
  // A second at the usual rate would be 60 frames; waiting runs a handful.
  EXPECT_LT(report.frames, 20);
  EXPECT_GE(report.presented, 1);
}

}  // namespace
