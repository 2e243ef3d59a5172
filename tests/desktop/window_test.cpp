// The real picwords program in a real window on a virtual X display: it
// starts, draws, saves, takes clicks and ends as a player would see it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>

#include <SDL.h>

#include <cstdlib>

#include "bmp.h"
#include "platform/app.h"
#include "platform/desktop/FrontEnd.h"
#include "platform/desktop/RendererChoice.h"
#include "platform/desktop/SdlCanvas.h"
#include "platform/desktop/Viewport.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/ui.h"
#include "process.h"
#include "progress/SaveValue.h"
#include "progress/SavesXMLLogic.h"
#include "support/log_journal.h"

namespace {

constexpr std::uint32_t kBarColour = 0x181A1E;  // the front end's colour beside the world

struct Window : ::testing::Test {
  proc::VirtualDisplay display;
  std::string home = platform::MakeTempFolder("picwords-window-");
  std::string dataHome = home + "/data-home";
  std::string configHome = home + "/config-home";
  std::string shot = home + "/shot.bmp";

  void SetUp() override {
    ASSERT_FALSE(display.display().empty()) << "Xvfb could not be started (install xvfb)";
    std::filesystem::create_directories(dataHome);
    std::filesystem::create_directories(configHome);
  }
  void TearDown() override { std::filesystem::remove_all(home); }

  // `env` adds to the run's environment ("NAME=value"). The renderer is the
  // game's own choice unless `env` names one.
  proc::Result Play(const std::vector<std::string>& args, double seconds = 90, std::vector<std::string> env = {}) {
    env.insert(env.end(), {"DISPLAY=" + display.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                           "XDG_DATA_HOME=" + dataHome, "XDG_CONFIG_HOME=" + configHome});
    return proc::Run(PICWORDS_PROGRAM, args, env, home + "/stderr.txt", seconds,
                     {"SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"});
  }
  std::string SaveFile(const std::string& id = "org.picwords.game") const { return dataHome + "/" + id + "/save.plomex"; }
};

bool HasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

size_t Colours(const bmp::Image& img, int x0, int x1) {
  std::set<std::uint32_t> seen;
  for (int y = 0; y < img.height; ++y)
    for (int x = x0; x < x1; ++x) seen.insert(img.at(x, y));
  return seen.size();
}

// The canvas in this process, in a window: an opaque picture's texture is in
// the window's own pixel format, and its channels must come out where they were.
TEST_F(Window, OpaquePicturesKeepTheirColoursInTheWindowsPixelFormat) {
  setenv("DISPLAY", display.display().c_str(), 1);
  ASSERT_EQ(SDL_VideoInit("x11"), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("canvas", 0, 0, 90, 160, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    platform::desktop::SdlCanvas canvas(renderer, "");
    // Red, green / blue, yellow, each a quarter of the window.
    auto p = std::make_shared<platform::Picture>();
    p->width = p->height = 2;
    p->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
    p->releasable = true;
    platform::desktop::DrawCommand c;
    c.kind = platform::desktop::DrawCommand::Kind::Picture;
    c.rect = {0, 0, 90, 160};
    c.color = {1, 1, 1, 1};
    c.picture = p;
    canvas.Draw({c}, platform::desktop::Viewport(90, 160));
    EXPECT_FALSE(p->hasPixels());
    struct Spot {
      int x, y;
      Uint32 rgb;
    };
    for (const Spot& spot : {Spot{10, 10, 0xFF0000}, Spot{80, 10, 0x00FF00}, Spot{10, 150, 0x0000FF},
                             Spot{80, 150, 0xFFFF00}}) {
      Uint32 argb = 0;
      SDL_Rect one{spot.x, spot.y, 1, 1};
      ASSERT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &argb, 4), 0) << SDL_GetError();
      EXPECT_EQ(argb & 0xFFFFFF, spot.rgb) << std::hex << "at " << spot.x << "," << spot.y;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_VideoQuit();
}

TEST_F(Window, TheFirstRunDrawsTheLanguageChoiceAndCreatesTheSaveFile) {
  ASSERT_FALSE(platform::Files::FileExists(SaveFile()));
  proc::Result r = Play({"--frames", "30", "--screenshot", shot});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  auto img = bmp::Read(shot);
  ASSERT_TRUE(img) << "no readable screenshot";
  EXPECT_EQ(img->width, 450);
  EXPECT_EQ(img->height, 800);
  EXPECT_GT(Colours(*img, 0, img->width), 1u) << "the window shows a single colour";
  EXPECT_TRUE(platform::Files::FileExists(SaveFile())) << r.errors;
}

TEST_F(Window, TheBoardIsDrawnWholeAndLetterboxedInAWideWindow) {
  proc::Result r = Play({"--screen", "3", "--demo-level", "--seed", "7", "--window", "640x480", "--frames", "40",
                         "--screenshot", shot});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  auto img = bmp::Read(shot);
  ASSERT_TRUE(img);
  ASSERT_EQ(img->width, 640);
  ASSERT_EQ(img->height, 480);
  platform::desktop::Viewport view(640, 480);
  const int left = static_cast<int>(view.area().x);            // 185
  const int right = static_cast<int>(view.area().x + view.area().w) + 1;
  for (int y = 0; y < img->height; y += 7) {
    EXPECT_EQ(img->at(left - 2, y), kBarColour) << "left bar, row " << y;
    EXPECT_EQ(img->at(right + 1, y), kBarColour) << "right bar, row " << y;
    EXPECT_NE(img->at(img->width / 2, y), kBarColour) << "world, row " << y;
  }
  EXPECT_EQ(Colours(*img, 0, left - 1), 1u);
  // Tiles, pictures and text: many colours in the world's part.
  EXPECT_GT(Colours(*img, left + 1, right - 1), 30u);
}

TEST_F(Window, AClickInTheWindowReachesTheTileUnderIt) {
  // A picture tile's tap names its word in the log's debug lines, which go to
  // standard error with --verbose.
  const std::string told = "загаданное слово - ";
  proc::Result without = Play({"--verbose", "--screen", "3", "--demo-level", "--frames", "20"});
  ASSERT_EQ(without.exitCode, 0) << without.errors;
  EXPECT_EQ(without.errors.find(told), std::string::npos) << without.errors;

  proc::Result with = Play({"--verbose", "--screen", "3", "--demo-level", "--click", "PictureTile@10", "--frames", "20"});
  ASSERT_EQ(with.exitCode, 0) << with.errors;
  EXPECT_NE(with.errors.find(told), std::string::npos) << with.errors;
}

TEST_F(Window, ChoosingALanguageByClickStoresItAndTheNextRunGoesStraightToTheMenu) {
  // The third button is Russian.
  proc::Result chosen = Play({"--verbose", "--click", "LangButton#2@15", "--frames", "40"});
  ASSERT_EQ(chosen.exitCode, 0) << chosen.errors;
  EXPECT_TRUE(HasLine(chosen.errors, "2")) << chosen.errors;

  // Read the save file the game wrote, as the game reads it.
  platform::FreshServices context;
  context.services().setApp(
      std::make_shared<platform::DesktopAppServices>("org.picwords.game", "", dataHome + "/org.picwords.game"));
  SaveValue saved;
  saved.LoadSave();
  EXPECT_EQ(saved.lanindex, 2);
  EXPECT_EQ(saved.coins, 200);

  // Started again, screen 0 sees the language and opens the menu at once:
  // there is no language button left to click.
  proc::Result again = Play({"--click", "LangButton#0@15", "--frames", "40"});
  ASSERT_EQ(again.exitCode, 0) << again.errors;
  EXPECT_NE(again.errors.find("no shown object LangButton#0"), std::string::npos) << again.errors;
}

TEST_F(Window, APlayerClicksFromTheLanguageChoiceIntoTheFirstLevelAndTapsAPicture) {
  // English, Play, the first level (its sample pack is read from the build
  // tree's data folder), the rules panel's OK, then a picture tile.
  proc::Result r = Play({"--verbose", "--seed", "4", "--click", "LangButton#0@10", "--click", "PlayButton@30", "--click",
                         "LevelEntry#0@60", "--click", "OkButton@160", "--click", "PictureTile@190", "--frames", "220",
                         "--screenshot", shot});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.errors.find("no shown object"), std::string::npos) << r.errors;
  EXPECT_TRUE(HasLine(r.errors, "0")) << r.errors;
  EXPECT_NE(r.errors.find("загаданное слово - "), std::string::npos) << r.errors;
  auto img = bmp::Read(shot);
  ASSERT_TRUE(img);
  EXPECT_GT(Colours(*img, 0, img->width), 30u);
}

TEST_F(Window, TheLogPrintsWarningsAndErrorsAndDebugLinesOnlyWhenVerbose) {
  // A settings line without "=" is a warning; a picture tap's hidden word is
  // a debug line, which a player looking at standard error must not see.
  const std::string settings = home + "/settings.conf";
  ASSERT_TRUE(platform::Files::WriteAllText(settings, "no equals sign here\n"));
  const std::string warning = "warning: settings: line 1: no \"=\" in the line, ignored";
  const std::string word = "загаданное слово - ";
  const std::vector<std::string> tap = {"--settings", settings, "--screen", "3", "--demo-level",
                                        "--click", "PictureTile@10", "--frames", "20"};

  proc::Result quiet = Play(tap);
  ASSERT_EQ(quiet.exitCode, 0) << quiet.errors;
  EXPECT_TRUE(HasLine(quiet.errors, warning)) << quiet.errors;
  EXPECT_EQ(quiet.errors.find(word), std::string::npos) << quiet.errors;

  std::vector<std::string> verboseTap = tap;
  verboseTap.insert(verboseTap.begin(), "--verbose");
  proc::Result verbose = Play(verboseTap);
  ASSERT_EQ(verbose.exitCode, 0) << verbose.errors;
  EXPECT_TRUE(HasLine(verbose.errors, warning)) << verbose.errors;
  EXPECT_NE(verbose.errors.find(word), std::string::npos) << verbose.errors;
}

TEST_F(Window, TheSettingsFileNamesTheAppAndSoItsSaveFolder) {
  const std::string settings = home + "/settings.conf";
  ASSERT_TRUE(platform::Files::WriteAllText(settings, "# test\napp.identifier = org.example.fromflag\n"));
  std::filesystem::create_directories(configHome + "/picwords");
  ASSERT_TRUE(platform::Files::WriteAllText(configHome + "/picwords/settings.conf", "app.identifier=org.example.fromxdg\n"));

  proc::Result flagged = Play({"--settings", settings, "--frames", "10"});
  ASSERT_EQ(flagged.exitCode, 0) << flagged.errors;
  EXPECT_TRUE(platform::Files::FileExists(SaveFile("org.example.fromflag")));
  EXPECT_FALSE(platform::Files::FileExists(SaveFile("org.example.fromxdg")));

  proc::Result found = Play({"--frames", "10"});
  ASSERT_EQ(found.exitCode, 0) << found.errors;
  EXPECT_TRUE(platform::Files::FileExists(SaveFile("org.example.fromxdg")));
  EXPECT_FALSE(platform::Files::FileExists(SaveFile()));
}

TEST_F(Window, TheBackKeyOnTheMenuEndsTheProgram) {
  // Far more frames than the time allowed: only the game's quit ends it in time.
  const auto start = std::chrono::steady_clock::now();
  proc::Result r = Play({"--screen", "1", "--escape", "10", "--frames", "1000000"}, 60);
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST_F(Window, ClosingTheWindowEndsTheProgramAndKeepsItsLastPicture) {
  const auto start = std::chrono::steady_clock::now();
  proc::Result r = Play({"--screen", "3", "--demo-level", "--close", "20", "--frames", "1000000", "--screenshot", shot}, 60);
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  auto img = bmp::Read(shot);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 450);
  EXPECT_GT(Colours(*img, 0, img->width), 30u);
}

TEST_F(Window, AScreenshotThatCannotBeSavedFailsTheRun) {
  proc::Result r = Play({"--screen", "3", "--frames", "5", "--screenshot", home + "/no-such-folder/shot.bmp"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.errors.find("cannot save the screenshot"), std::string::npos) << r.errors;
}

TEST_F(Window, BadArgumentsAreRefusedBeforeAWindowOpens) {
  const std::vector<std::vector<std::string>> cases = {
      {"--frames", "many"}, {"--frames"},           {"--screen", "4"}, {"--window", "450"},
      {"--bogus"},          {"--settings", home + "/missing.conf"},     {"--click", "NoFrame"},
      {"--escape", "0"},    {"--language", "7"},                       {"--seconds", "0"},
      {"--seconds", "soon"}, {"--seconds", "inf"},
  };
  for (const auto& args : cases) {
    proc::Result r = Play(args, 20);
    EXPECT_EQ(r.exitCode, 2) << args[0] << ": " << r.errors;
  }
  EXPECT_EQ(Play({"--help"}, 20).exitCode, 0);
}

// The share of the pixels of `a` with no pixel of `b` of about its colour
// (each channel within 32) at its place or one pixel beside it: renderers
// that round edges to whole pixels differently still match.
double Unmatched(const bmp::Image& a, const bmp::Image& b) {
  auto near = [](std::uint32_t p, std::uint32_t q) {
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > 32) return false;
    return true;
  };
  long unmatched = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int bx = x + dx, by = y + dy;
          found = bx >= 0 && by >= 0 && bx < b.width && by < b.height && near(a.at(x, y), b.at(bx, by));
        }
      if (!found) ++unmatched;
    }
  return static_cast<double>(unmatched) / (static_cast<double>(a.width) * a.height);
}

TEST_F(Window, TheRendererTheGameChoosesAndOpenGlDrawTheSameBoard) {
  const std::vector<std::string> board = {"--verbose", "--screen", "3", "--demo-level", "--seed", "7", "--frames", "40",
                                          "--screenshot"};
  std::vector<std::string> own = board, gl = board;
  own.push_back(shot);
  gl.push_back(home + "/gl.bmp");
  proc::Result chosen = Play(own);
  ASSERT_EQ(chosen.exitCode, 0) << chosen.errors;
  const auto choice = platform::desktop::ChooseRenderer(nullptr, "/dev");
  if (choice.kind == platform::desktop::RendererKind::Software)
    EXPECT_TRUE(HasLine(chosen.errors, "drawing with SDL's software renderer: no GPU render device")) << chosen.errors;
  else
    EXPECT_NE(chosen.errors.find("renderer: " + choice.reason), std::string::npos) << chosen.errors;

  // Mesa's shader cache goes with the test's folder.
  proc::Result opengl = Play(gl, 90, {"SDL_RENDER_DRIVER=opengl", "XDG_CACHE_HOME=" + home + "/cache"});
  ASSERT_EQ(opengl.exitCode, 0) << opengl.errors;
  EXPECT_TRUE(HasLine(opengl.errors, "drawing with SDL's opengl renderer: SDL_RENDER_DRIVER asks for opengl"))
      << opengl.errors;

  auto a = bmp::Read(shot), b = bmp::Read(home + "/gl.bmp");
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->width, b->width);
  ASSERT_EQ(a->height, b->height);
  EXPECT_GT(Colours(*b, 0, b->width), 30u);
  EXPECT_LT(Unmatched(*a, *b), 0.03);
  EXPECT_LT(Unmatched(*b, *a), 0.03);
}

// Notes the libraries mapped into the process once the window has drawn.
struct MappedLibraries : platform::Component {
  int frames = 0;
  std::string maps;
  void Update() override {
    if (++frames == 5) maps = platform::Files::ReadAllText("/proc/self/maps").value_or("");
  }
};

// Runs a window in this process with `driver` as SDL_RENDER_DRIVER (null:
// unset) and returns what /proc/self/maps held while it drew.
std::string MappedWhileDrawing(const std::string& display, const std::string& home, const char* driver) {
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
  unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
  if (driver)
    setenv("SDL_RENDER_DRIVER", driver, 1);
  else
    unsetenv("SDL_RENDER_DRIVER");
  platform::DesktopAppServices app("org.picwords.test", home, home + "/kept");
  platform::Engine engine;
  MappedLibraries* probe = nullptr;
  engine.RegisterScreen(0, [&](platform::Engine& e) {
    platform::Object* root = e.CreateRoot("Root");
    root->setSize({5.625f, 10});
    root->AddComponent<platform::Image>();
    probe = root->AddComponent<MappedLibraries>();
  });
  engine.LoadScreen(0);
  platform::desktop::RunOptions options;
  options.frames = 10;
  EXPECT_EQ(platform::desktop::Run(engine, app, options), 0);
  EXPECT_TRUE(probe && !probe->maps.empty()) << "no frame read the mapped libraries";
  return probe ? probe->maps : "";
}

TEST_F(Window, WithoutAGpuTheWindowLoadsNoGlLibraryWhileOpenGlAskedForDoes) {
  if (!platform::desktop::FindGpuRenderDevice("/dev").empty())
    GTEST_SKIP() << "this machine has a GPU, which the game draws with";
  const std::string software = MappedWhileDrawing(display.display(), home, nullptr);
  for (const char* library : {"libGL", "libLLVM", "_dri.so"})
    EXPECT_EQ(software.find(library), std::string::npos) << library << " is loaded";
  EXPECT_EQ(fixture::Journal().Count("drawing with SDL's software renderer: no GPU render device"), 1);

  // The same look at the process sees them once OpenGL is asked for.
  const std::string opengl = MappedWhileDrawing(display.display(), home, "opengl");
  EXPECT_NE(opengl.find("libGL"), std::string::npos) << opengl;
}
}  // namespace
