#pragma once
// What the window benchmarks share: the programs compared (the bare window,
// this build of the game and, when given, an earlier build), started on a
// virtual X display of their own with fresh data folders; their CPU time and
// peak memory read from /proc while they run; a level of twenty large
// pictures made with the authoring tools; and the present probe's notes.

#include <jpeglib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/process.h"

namespace windowbench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Program {
  std::string label;
  std::string path;
  bool game = true;      // false: the bare window, which takes no game options
  bool reports = false;  // takes --report-timings (this build)
  std::vector<std::string> args = {};  // a bare window's own options
};

// The two bare windows come first: the accelerated one (OpenGL, drawn on the
// CPU where there is no GPU), which the game's figures were first measured
// against, and one with the renderer the game chooses on this machine.
inline constexpr size_t kBareWindows = 2;

// The bare windows and this build; `--before PATH` on the command line adds
// an earlier build of the game.
inline std::vector<Program> Programs(int argc, char** argv) {
  std::vector<Program> out = {
      {"bare window (GL)", PICWORDS_BARE_WINDOW, false, false, {"--renderer", "accelerated"}},
      {"bare window (as game)", PICWORDS_BARE_WINDOW, false, false, {"--renderer", "auto"}},
      {"after", PICWORDS_PROGRAM, true, true}};
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--before") out.insert(out.begin() + kBareWindows, {"before", argv[i + 1], true, false});
  return out;
}

inline void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// A started program; stopped (SIGTERM, as closing the session would) when it
// goes out of scope.
class Running {
 public:
  Running(const std::string& path, const std::vector<std::string>& args, const std::vector<std::string>& env,
          const std::string& errorFile) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.push_back(*e);
    environment.insert(environment.end(), env.begin(), env.end());
    std::vector<std::string> all = {path};
    all.insert(all.end(), args.begin(), args.end());
    auto argv = proc::Argv(all);
    auto envp = proc::Argv(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    started_ = Clock::now();
    if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Running() { Stop(); }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

  bool ok() const { return pid_ > 0; }
  // True once the program has ended (it is reaped then).
  bool Ended() {
    if (pid_ <= 0) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    pid_ = -1;
    return true;
  }
  Clock::time_point started() const { return started_; }

  // User and system CPU seconds so far.
  double CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    for (int i = 3; i < 14; ++i) fields >> skip;  // state .. cmajflt
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  // Peak resident memory so far, in MB.
  double PeakMegabytes() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
  }
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    if (proc::WaitFor(pid_, 10) == -1) kill(pid_, SIGKILL);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  Clock::time_point started_;
};

// A display and a scratch folder for one benchmark run.
class Bench {
 public:
  Bench() : root_(fs::temp_directory_path() / ("picwords-bench-" + std::to_string(getpid()))) {
    fs::create_directories(root_);
  }
  ~Bench() { fs::remove_all(root_); }
  bool ok() const { return !display_.display().empty(); }
  const fs::path& root() const { return root_; }

  // A run in fresh data folders (a first start: no save file yet).
  std::unique_ptr<Running> Start(const Program& p, const std::vector<std::string>& gameArgs,
                                 std::vector<std::string> env = {}) {
    const fs::path home = root_ / ("run-" + std::to_string(++runs_));
    fs::create_directories(home);
    env.insert(env.end(), {"DISPLAY=" + display_.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                           "XDG_DATA_HOME=" + (home / "data").string(), "XDG_CONFIG_HOME=" + (home / "config").string()});
    return std::make_unique<Running>(p.path, p.game ? gameArgs : p.args, env,
                                     (home / "stderr.txt").string());
  }
  std::string LastErrors() const {
    std::ifstream in(root_ / ("run-" + std::to_string(runs_)) / "stderr.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

 private:
  proc::VirtualDisplay display_;
  fs::path root_;
  int runs_ = 0;
};

// Writes a photograph-like JPEG: smooth colour fields with fine noise, which
// compresses about as badly as a photograph does.
inline bool WritePicture(const fs::path& path, int width, int height, unsigned seed) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, out);
  c.image_width = static_cast<JDIMENSION>(width);
  c.image_height = static_cast<JDIMENSION>(height);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 88, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::mt19937 noise(seed);
  std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
  while (c.next_scanline < c.image_height) {
    const int y = static_cast<int>(c.next_scanline);
    for (int x = 0; x < width; ++x) {
      const int n = static_cast<int>(noise() % 48);
      row[static_cast<size_t>(x) * 3] = static_cast<JSAMPLE>((x * 255 / width + n + static_cast<int>(seed) * 37) % 256);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<JSAMPLE>((y * 255 / height + n) % 256);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<JSAMPLE>(((x + y) * 127 / (width + height) + 2 * n) % 256);
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::fclose(out);
  return true;
}

inline bool RunTool(const std::string& tool, const std::vector<std::string>& args) {
  std::vector<std::string> all = {tool};
  all.insert(all.end(), args.begin(), args.end());
  auto argv = proc::Argv(all);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Quiet: a failure shows as the level not being made.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const bool started = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return started && proc::WaitFor(pid, 120) == 0;
}

// A data folder whose first level has twenty 512x512 pictures, with word
// files borrowed from the sample content; empty when it cannot be made.
inline std::string MakeTwentyPictureLevel(const fs::path& under) {
  const fs::path authoring = under / "authoring";
  const fs::path level = authoring / "Resources" / "Level_0";
  fs::create_directories(level / "text");
  fs::create_directories(level / "image");
  std::vector<fs::path> words;
  for (auto& e : fs::recursive_directory_iterator(fs::path(PICWORDS_SOURCE_DIR) / "content" / "Resources"))
    if (e.path().extension() == ".txt" && e.path().parent_path().filename() == "text") words.push_back(e.path());
  std::sort(words.begin(), words.end());
  if (words.size() < 20) return {};
  for (int i = 1; i <= 20; ++i) {
    fs::copy_file(words[static_cast<size_t>(i - 1)], level / "text" / (std::to_string(i) + ".txt"));
    if (!WritePicture(level / "image" / (std::to_string(i) + ".jpg"), 512, 512, static_cast<unsigned>(i)))
      return {};
  }
  const fs::path data = under / "data";
  if (!RunTool(PICWORDS_SCRAMBLE_WORDS, {authoring.string()}) ||
      !RunTool(PICWORDS_BUILD_CONTENT_PACK, {authoring.string(), data.string()}))
    return {};
  return data.string();
}

// The clicks from the language choice into the first level, as a player
// makes them, and the rules panel's OK.
inline std::vector<std::string> IntoTheFirstLevel(const std::string& data) {
  return {"--data", data, "--seed", "4", "--click", "LangButton#0@10", "--click", "PlayButton@30",
          "--click", "LevelEntry#0@60", "--click", "OkButton@160"};
}

// The value of `--name N` on the command line, else `fallback`.
inline double OptionValue(int argc, char** argv, const std::string& name, double fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (argv[i] == name) return std::stod(argv[i + 1]);
  return fallback;
}

// The twenty-picture level made under the bench's folder; empty, and said on
// standard error by `program`, when there is no display or no level.
inline std::string PrepareTwentyPictureLevel(const Bench& bench, const char* program) {
  if (!bench.ok()) {
    std::fprintf(stderr, "%s: Xvfb could not be started\n", program);
    return {};
  }
  std::string data = MakeTwentyPictureLevel(bench.root());
  if (data.empty()) std::fprintf(stderr, "%s: the twenty-picture level could not be made\n", program);
  return data;
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace windowbench
