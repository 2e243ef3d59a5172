// Picwords on the desktop: reads the settings, sets up the data folders and
// the app services, registers the four screens, opens the language choice
// and runs the window until the player closes it or the game quits.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/DemoLevel.h"
#include "platform/app.h"
#include "platform/desktop/FrontEnd.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "screendata/Screens.h"
#include "texts/Translation.h"

#ifndef PICWORDS_DEFAULT_DATA_DIR
// A build can define its own folder; this fallback is relative, so it depends on the directory the
// program is started from.
#define PICWORDS_DEFAULT_DATA_DIR "data"
#endif

namespace {

// The defaults are what a run without arguments gets. Zero frames, zero seconds and language -1
// stand for "not given"; Parse refuses these values on the command line, so they cannot be
// mistaken for a choice.
struct Options {
  std::string settings;
  std::string data = PICWORDS_DEFAULT_DATA_DIR;
  int frames = 0;
  std::string screenshot;
  int screen = 0;
  int width = 450, height = 800;
  // Developer aids.
  bool demoLevel = false;
  int level = 1;
  int language = -1;
  // A flag of its own, because 0 is a valid seed.
  bool seeded = false;
  unsigned seed = 0;
  // In command-line order, not sorted by frame.
  std::vector<platform::desktop::ScriptedInput> script;
  double seconds = 0;
  bool reportTimings = false;
  bool verbose = false;  // debug lines of the log on standard error too
};

void Usage(FILE* out) {
  // The single %s takes the built-in data folder; a literal percent sign added to this text must
  // be doubled.
  std::fprintf(out,
               "usage: picwords [options]\n"
               "  --settings FILE    settings file (default $XDG_CONFIG_HOME/picwords/settings.conf)\n"
               "  --data DIR         data folder holding ContentBundles/ (default %s)\n"
               "  --window WxH       window size in pixels (default 450x800)\n"
               "  --frames N         quit after N frames, run steadily without waiting for events\n"
               "  --screenshot FILE  save the last frame as a BMP picture\n"
               "  --screen K         open screen K (0-3) first instead of the language choice\n"
               "  --demo-level       put a made-up level in place (for looking at screen 3)\n"
               "  --level N          level index of the made-up level (default 1)\n"
               "  --language K       interface language 0-6 for a screen opened with --screen\n"
               "  --seed N           seed of the random source (default: a fresh one)\n"
               "  --click NAME@F     click the shown object NAME (NAME#K: the K-th of that name) before frame F\n"
               "                     (frames run steadily until the last scripted input)\n"
               "  --escape F         press Escape just before frame F\n"
               "  --close F          close the window just before frame F\n"
               "  --seconds S        quit after S seconds\n"
               "  --report-timings   report the start-up, screen changes after a tap and the frames presented\n"
               "  --verbose          print the log's debug lines too, not only warnings and errors\n",
               PICWORDS_DEFAULT_DATA_DIR);
}

// Accepts a whole number only if the entire text is used up and it lies within min and max;
// otherwise `out` keeps its old value. "12x" fails because strtol stops at the x.
bool ParseInt(const char* text, int min, int max, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  // Empty text needs its own test, since strtol gives 0 for it with nothing left over. A number
  // too big for long comes back clamped to the limit of long, which is above every max passed
  // here, so it is refused too.
  if (!text[0] || *end || v < min || v > max) return false;
  out = static_cast<int>(v);
  return true;
}

// 0 parsed, 1 asked for help, 2 bad arguments.
int Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read it as an option; null
    // at the end of the line.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) return nullptr;
      return argv[++i];
    };
    const char* v = nullptr;
    bool ok = true;
    if (a == "--help" || a == "-h") return 1;
    // Options without a value are handled before value() is called, which would otherwise swallow
    // the argument after them.
    if (a == "--demo-level") {
      o.demoLevel = true;
      continue;
    }
    if (a == "--report-timings") {
      o.reportTimings = true;
      continue;
    }
    if (a == "--verbose") {
      o.verbose = true;
      continue;
    }
    if (!(v = value())) {
      std::fprintf(stderr, "picwords: %s needs a value\n", a.c_str());
      return 2;
    }
    if (a == "--settings") {
      o.settings = v;
    } else if (a == "--data") {
      o.data = v;
    } else if (a == "--frames") {
      // The upper limit 1 << 30 still fits a 32-bit int.
      ok = ParseInt(v, 1, 1 << 30, o.frames);
    } else if (a == "--screenshot") {
      o.screenshot = v;
    } else if (a == "--screen") {
      ok = ParseInt(v, 0, 3, o.screen);
    } else if (a == "--level") {
      ok = ParseInt(v, 0, 1000, o.level);
    } else if (a == "--language") {
      ok = ParseInt(v, 0, 6, o.language);
    } else if (a == "--seed") {
      int s = 0;
      ok = ParseInt(v, 0, 1 << 30, s);
      o.seeded = true;
      o.seed = static_cast<unsigned>(s);
    } else if (a == "--click") {
      std::string s = v;
      // Splits at the last @, so a name may contain one itself: "a@b@12" is object "a@b" at frame
      // 12. The at > 0 test refuses an empty name. A #K suffix stays part of the name here.
      size_t at = s.rfind('@');
      int frame = 0;
      ok = at != std::string::npos && at > 0 && ParseInt(s.substr(at + 1).c_str(), 1, 1 << 30, frame);
      if (ok) o.script.push_back({platform::desktop::ScriptedInput::Kind::Click, s.substr(0, at), frame});
    } else if (a == "--escape") {
      int frame = 0;
      ok = ParseInt(v, 1, 1 << 30, frame);
      if (ok) o.script.push_back({platform::desktop::ScriptedInput::Kind::Escape, "", frame});
    } else if (a == "--close") {
      int frame = 0;
      ok = ParseInt(v, 1, 1 << 30, frame);
      if (ok) o.script.push_back({platform::desktop::ScriptedInput::Kind::CloseWindow, "", frame});
    } else if (a == "--seconds") {
      char* end = nullptr;
      o.seconds = std::strtod(v, &end);
      // strtod also reads "inf" and "nan", and turns an overflow such as 1e999 into infinity;
      // isfinite refuses them all.
      ok = *v && !*end && std::isfinite(o.seconds) && o.seconds > 0;
    } else if (a == "--window") {
      std::string s = v;
      size_t x = s.find('x');
      // Each side must be a clean number: "450x800" passes, while "450x800x2" fails because
      // "800x2" is not one. A good width is stored even if the height then fails, but the error
      // return ends the program anyway.
      ok = x != std::string::npos && ParseInt(s.substr(0, x).c_str(), 90, 8192, o.width) &&
           ParseInt(s.substr(x + 1).c_str(), 160, 8192, o.height);
    } else {
      std::fprintf(stderr, "picwords: unknown option %s\n", a.c_str());
      return 2;
    }
    if (!ok) {
      std::fprintf(stderr, "picwords: bad value for %s: %s\n", a.c_str(), v);
      return 2;
    }
  }
  return 0;
}

// The settings file by the XDG rule: $XDG_CONFIG_HOME/picwords/settings.conf,
// else ~/.config/picwords/settings.conf.
std::string DefaultSettingsPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A variable that is set but empty counts as unset.
  if (xdg && *xdg) return std::string(xdg) + "/picwords/settings.conf";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/picwords/settings.conf";
  // With neither variable set there is no default path, and main goes on without a settings file.
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  // Taken before anything else, so the reported start-up time includes parsing and loading.
  const auto startedAt = std::chrono::steady_clock::now();
  Options options;
  if (int parsed = Parse(argc, argv, options); parsed != 0) {
    // Requested help is normal output with exit code 0; after a bad argument the same text goes to
    // standard error with code 2.
    Usage(parsed == 1 ? stdout : stderr);
    return parsed == 1 ? 0 : 2;
  }
  // The game's own platform context: everything below reaches the outside
  // world through it.
  platform::FreshServices context;
  platform::Log::EchoFrom(options.verbose ? platform::LogLevel::Debug : platform::LogLevel::Warning);

  // A file named on the command line must load, or the run ends. The default one is optional: if
  // absent it is skipped silently, if unreadable it only brings a warning.
  if (!options.settings.empty()) {
    if (!platform::Settings::Load(options.settings)) {
      std::fprintf(stderr, "picwords: cannot read the settings file %s\n", options.settings.c_str());
      return 2;
    }
  } else if (std::string path = DefaultSettingsPath(); !path.empty() && platform::Files::FileExists(path)) {
    if (!platform::Settings::Load(path)) std::fprintf(stderr, "picwords: cannot read %s, using defaults\n", path.c_str());
  }

  // The random device is read only when no seed was given, so a seeded run does not depend on it.
  platform::Random::Seed(options.seeded ? options.seed : std::random_device{}());

  // Must come after the settings are loaded, since the app identifier is read from them here.
  auto app = std::make_shared<platform::DesktopAppServices>(
      platform::Settings::Get(platform::Settings::kAppIdentifier), options.data);
  context.services().setApp(app);

  // Declared outside the block so the result outlives the engine, which is destroyed at the
  // block's end while the app services and the context still exist.
  int status = 0;
  {
    platform::Engine engine;
    // The screens have to be registered before LoadScreen asks for one by number.
    screens::RegisterAll(engine);
    // The level and the language go into the shared state before the first screen is requested, so
    // that screen can start from them. Without --language the index keeps the value it has.
    if (options.demoLevel) demo::LoadDemoLevel(options.level);
    if (options.language >= 0) Translation::languageindex = options.language;
    engine.LoadScreen(options.screen);

    platform::desktop::RunOptions run;
    run.width = options.width;
    run.height = options.height;
    run.frames = options.frames;
    run.screenshot = options.screenshot;
    run.script = options.script;
    run.seconds = options.seconds;
    run.reportTimings = options.reportTimings;
    run.startedAt = startedAt;
    // Runs the window to its end; what it returns becomes the exit code of the process.
    status = platform::desktop::Run(engine, *app, run);
  }
  return status;
}
