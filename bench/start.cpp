// bench_start [--before PATH] [--runs N]
//
// Cold start to the first presented frame (process start to the first
// present), median of N runs (default 10), beside both bare windows measured
// in the same run; and the time from the click on the level entry to the first
// presented board frame, on a level of twenty large pictures and on the
// first sample level. Presents and clicks are timed by the present probe
// (preloaded), so a build without a timing option is timed the same way;
// this build's own report (--report-timings) is shown beside it.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "window_bench.h"

namespace {
using namespace windowbench;

struct Notes {
  std::vector<double> presents, clicks;
};

Notes ReadNotes(const fs::path& file) {
  Notes n;
  std::ifstream in(file);
  std::string what;
  double t = 0;
  while (in >> what >> t) (what == "present" ? n.presents : n.clicks).push_back(t);
  return n;
}

double Seconds(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

// Waits until the probe has noted `presents` presents and `clicks` clicks.
Notes WaitForNotes(Running& run, const fs::path& file, size_t presents, size_t clicks, double timeout) {
  const auto until = Clock::now() + std::chrono::duration<double>(timeout);
  Notes n;
  while (Clock::now() < until && !run.Ended()) {
    n = ReadNotes(file);
    if (n.presents.size() >= presents && n.clicks.size() >= clicks) break;
    Sleep(0.002);
  }
  return n;
}

// "timings: screen 3 presented 5.2 ms after the tap"
double ReportedLevelOpen(const std::string& errors) {
  const std::string key = "timings: screen 3 presented ";
  const size_t at = errors.find(key);
  return at == std::string::npos ? -1 : std::stod(errors.substr(at + key.size()));
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = static_cast<int>(OptionValue(argc, argv, "--runs", 10));
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // figures show as they come
  Bench bench;
  const std::string twenty = PrepareTwentyPictureLevel(bench, "bench_start");
  if (twenty.empty()) return 1;
  const std::vector<Program> programs = Programs(argc, argv);
  const fs::path notes = bench.root() / "probe.txt";
  const std::vector<std::string> probe = {std::string("LD_PRELOAD=") + PICWORDS_PRESENT_PROBE,
                                          "PICWORDS_PROBE_FILE=" + notes.string()};

  // Interleaved, so that a busy moment of the machine falls on every program alike.
  std::vector<std::vector<double>> starts(programs.size());
  for (int r = 0; r < runs; ++r)
    for (size_t i = 0; i < programs.size(); ++i) {
      fs::remove(notes);
      auto run = bench.Start(programs[i], {}, probe);
      const Notes n = WaitForNotes(*run, notes, 1, 0, 30);
      if (!n.presents.empty()) starts[i].push_back(1000 * (n.presents.front() - Seconds(run->started())));
    }
  // The fastest run shows what a program costs when nothing else on the
  // machine got in its way.
  auto fastest = [](const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); };
  std::printf("cold start to the first presented frame, median of %d (and fastest), and each against\n"
              "the bare window with OpenGL (x GL) and with the renderer the game chooses (x as game)\n",
              runs);
  std::printf("%-22s %10s %7s %10s %11s %7s %10s\n", "program", "median ms", "x GL", "x as game", "fastest ms", "x GL",
              "x as game");
  for (size_t i = 0; i < programs.size(); ++i) {
    const double median = Median(starts[i]), best = fastest(starts[i]);
    std::printf("%-22s %10.1f %7.2f %10.2f %11.1f %7.2f %10.2f\n", programs[i].label.c_str(), median,
                median / Median(starts[0]), median / Median(starts[1]), best, best / fastest(starts[0]),
                best / fastest(starts[1]));
  }

  std::printf("\nclick on the level entry to the first presented board frame, median of %d\n", runs);
  std::printf("%-22s %-22s %10s %16s\n", "program", "level", "probe ms", "reported ms");
  const struct {
    const char* name;
    std::string data;
  } levels[] = {{"twenty pictures", twenty}, {"sample level 1", PICWORDS_SAMPLE_DATA}};
  for (const Program& p : programs) {
    if (!p.game) continue;
    for (const auto& level : levels) {
      std::vector<double> probed, reported;
      for (int r = 0; r < runs; ++r) {
        fs::remove(notes);
        std::vector<std::string> args = IntoTheFirstLevel(level.data);
        if (p.reports) args.push_back("--report-timings");
        auto run = bench.Start(p, args, probe);
        // The level entry is the third click; its frame draws the board.
        Notes n = WaitForNotes(*run, notes, 1, 3, 60);
        Sleep(0.5);
        n = ReadNotes(notes);
        run->Stop();
        if (n.clicks.size() < 3) continue;
        for (double t : n.presents)
          if (t > n.clicks[2]) {
            probed.push_back(1000 * (t - n.clicks[2]));
            break;
          }
        if (double ms = ReportedLevelOpen(bench.LastErrors()); ms >= 0) reported.push_back(ms);
      }
      std::printf("%-22s %-22s %10.1f", p.label.c_str(), level.name, Median(probed));
      if (reported.empty())
        std::printf(" %16s\n", "n/a");
      else
        std::printf(" %16.1f\n", Median(reported));
    }
  }
  return 0;
}
