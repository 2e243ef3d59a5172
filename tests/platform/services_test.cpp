// The platform context: what is in use without a front end, what a headless
// session installs and gives back, and that lines logged from another
// thread while sessions come and go each arrive once.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads.h"
#include "platform/app.h"
#include "platform/headless/HeadlessAds.h"
#include "platform/headless/headless.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "support/log_journal.h"

namespace {

using platform::Services;

// HOME and XDG_DATA_HOME point into a fresh folder for the life of this.
class FakeHome {
 public:
  // The old values are kept before either variable is changed. The data folder is only named, not
  // created, so the home folder starts empty.
  FakeHome() : folder_(platform::MakeTempFolder("picwords-home-")) {
    Keep("HOME");
    Keep("XDG_DATA_HOME");
    setenv("HOME", folder_.c_str(), 1);
    setenv("XDG_DATA_HOME", (folder_ + "/data").c_str(), 1);
  }
  // An empty kept value stands for a variable that was not set, so it is unset again instead of
  // being set to nothing.
  ~FakeHome() {
    for (auto& [name, value] : kept_)
      if (value.empty())
        unsetenv(name.c_str());
      else
        setenv(name.c_str(), value.c_str(), 1);
    // The error_code form reports a failed removal without throwing, which inside a destructor
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  bool empty() const { return std::filesystem::is_empty(folder_); }

 private:
  // getenv gives null for an unset variable, which a std::string can't be built from. The text is
  // copied because the later setenv may invalidate the pointer.
  void Keep(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    kept_.push_back({name, v ? v : ""});
  }
  std::string folder_;
  std::vector<std::pair<std::string, std::string>> kept_;
};

TEST(Services, WithoutAFrontEndNothingReachesThePlayersFolders) {
  // Comes before the first use of App(), so anything that looks up HOME during the test finds the
  // temporary folder.
  FakeHome home;
  platform::AppServices& app = platform::App();
  EXPECT_EQ(app.keptFolder(), "");
  EXPECT_EQ(app.dataFolder(), "");
  EXPECT_EQ(app.platform(), platform::PlatformKind::Other);
  app.OpenLink("https://example.invalid/");
  // Must return: the checks after it run only if Quit leaves the process going.
  app.Quit();
  EXPECT_TRUE(home.empty()) << "the inert services made folders under HOME";
  EXPECT_EQ(platform::Ads(), nullptr);
  EXPECT_EQ(platform::Packs(), nullptr);
}

TEST(Services, ASessionInstallsItsOwnContextAndGivesTheOldOneBack) {
  // The session is expected to put this same object back, so the test compares addresses, not
  // contents.
  Services& outer = Services::current();
  platform::Settings::Set(platform::Settings::kDeveloperPage, "https://before/");
  // Taken before the session, whose own draw must not move this count.
  const long outerDraws = platform::Random::draws();
  {
    platform::Headless h;
    EXPECT_EQ(&Services::current(), &h.services());
    EXPECT_NE(&h.services(), &outer);
    EXPECT_EQ(&h.engine().services(), &h.services());
    EXPECT_EQ(&platform::App(), &h.app());
    // The build's settings carry into the session; its own changes stay there.
    EXPECT_EQ(platform::Settings::Get(platform::Settings::kDeveloperPage), "https://before/");
    platform::Settings::Set(platform::Settings::kDeveloperPage, "https://inside/");
    platform::Random::Range(0, 10);
    platform::Sound().Emit("click");
    EXPECT_EQ(h.sounds(), std::vector<std::string>{"click"});
  }
  EXPECT_EQ(&Services::current(), &outer);
  EXPECT_EQ(platform::Settings::Get(platform::Settings::kDeveloperPage), "https://before/");
  EXPECT_EQ(platform::Random::draws(), outerDraws);
  // The kept folder is empty again, as it is without a front end.
  EXPECT_EQ(platform::App().keptFolder(), "");
}

TEST(Services, SessionsWithOneSeedDrawAlike) {
  // Each call opens a session with seed 42, throws away one draw and returns the next eight.
  // Seeing a count of 1 shows that a session starts counting from zero whatever was drawn outside.
  auto drawn = [] {
    platform::HeadlessOptions options;
    options.seed = 42;
    platform::Headless h(options);
    platform::Random::Range(0, 1000);  // the session's own draws so far count
    EXPECT_EQ(platform::Random::draws(), 1);
    std::vector<int> values;
    for (int i = 0; i < 8; ++i) values.push_back(platform::Random::Range(0, 1000));
    return values;
  };
  platform::Random::Range(0, 1000);  // draws outside a session change nothing inside
  const auto first = drawn();
  platform::Random::QueueValues({7});  // nor do values queued outside
  EXPECT_EQ(drawn(), first);
}

TEST(Services, AnSdkInstalledBeforeASessionServesItAndLeavesWithIt) {
  // Constructing the object is enough to make Ads() return it; no separate install call is made.
  auto sdk = std::make_unique<platform::HeadlessAds>();
  {
    platform::Headless h;
    EXPECT_EQ(platform::Ads(), sdk.get());
    // The SDK is destroyed while the session is open, so both the session's context and the outer
    // one must forget it, or Ads() would return a dangling pointer.
    sdk.reset();
    EXPECT_EQ(platform::Ads(), nullptr);
  }
  EXPECT_EQ(platform::Ads(), nullptr);
}

TEST(Services, ASessionLogsToTheProgramsJournalAndItsOwnSinksEndWithIt) {
  struct Counter : platform::LogSink {
    void Take(platform::LogLevel, const std::string&) override { ++lines; }
    int lines = 0;
  };
  // Shared, so the count can be read once the session that held the sink is gone.
  auto counter = std::make_shared<Counter>();
  fixture::Journal().Clear();
  {
    platform::Headless h;
    platform::Log::Attach(counter);
    platform::Log::Warning("inside the session");
    EXPECT_EQ(h.warningLines(), std::vector<std::string>{"inside the session"});
  }
  platform::Log::Warning("after the session");
  // The second warning comes after the session, so the counter stays at 1 while the program's
  // journal has both lines, each once.
  EXPECT_EQ(counter->lines, 1);
  EXPECT_EQ(fixture::Journal().Count("inside the session"), 1);
  EXPECT_EQ(fixture::Journal().Count("after the session"), 1);
}

TEST(Services, LinesFromAnotherThreadArriveOnceWhileSessionsComeAndGo) {
  fixture::Journal().Clear();
  // The journal must have room for all 2000 lines and whatever the sessions log after them;
  // otherwise the oldest would drop out and the count would fall short.
  constexpr int kLines = 2000;
  std::atomic<bool> started{false};
  std::thread worker([&] {
    // The main thread waits for this flag, so sessions don't start opening before the worker is
    // running.
    started = true;
    for (int i = 0; i < kLines; ++i) platform::Log::Debug("from the worker");
  });
  while (!started) std::this_thread::yield();
  for (int i = 0; i < 20; ++i) {
    platform::Headless h;
    h.Frame();
  }
  // Joined before counting, so no line is still on its way.
  worker.join();
  EXPECT_EQ(fixture::Journal().Count("from the worker"), kLines);
}

}  // namespace
