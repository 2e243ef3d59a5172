// bench_idle [--before PATH] [--seconds N]
//
// CPU time of the game while its board sits idle (no clip, no flight, no
// input), beside both bare windows measured in the same run (with OpenGL
// and with the renderer the game chooses), and the peak resident memory of
// each, on a level of twenty large pictures. Each program runs in a real
// window on a virtual X display: the game clicks its way into the level,
// settles, and is then measured over N seconds (default 10).

#include <cstdio>
#include <string>

#include "window_bench.h"

int main(int argc, char** argv) {
  using namespace windowbench;
  const double seconds = OptionValue(argc, argv, "--seconds", 10);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // figures show as they come
  Bench bench;
  const std::string data = PrepareTwentyPictureLevel(bench, "bench_idle");
  if (data.empty()) return 1;
  // The clicks end at frame 160; the board has settled well before this.
  constexpr double kSettle = 6;
  struct Figure {
    std::string label;
    double cpuShare, peak;
  };
  std::vector<Figure> figures;
  for (const Program& p : Programs(argc, argv)) {
    auto run = bench.Start(p, IntoTheFirstLevel(data));
    if (!run->ok()) {
      std::fprintf(stderr, "bench_idle: cannot start %s\n", p.path.c_str());
      return 1;
    }
    Sleep(kSettle);
    const double before = run->CpuSeconds();
    const auto from = Clock::now();
    Sleep(seconds);
    const double used = run->CpuSeconds() - before;
    const double wall = std::chrono::duration<double>(Clock::now() - from).count();
    figures.push_back({p.label, 100.0 * used / wall, run->PeakMegabytes()});
    run->Stop();
    if (p.game && bench.LastErrors().find("no shown object") != std::string::npos)
      std::fprintf(stderr, "bench_idle: %s missed a click:\n%s\n", p.label.c_str(), bench.LastErrors().c_str());
  }
  std::printf("%-22s %18s %14s %24s %28s\n", "program", "idle CPU (% core)", "peak RSS (MB)", "over bare GL (MB)",
              "over bare as game (MB)");
  for (const Figure& f : figures)
    std::printf("%-22s %18.2f %14.1f %24.1f %28.1f\n", f.label.c_str(), f.cpuShare, f.peak, f.peak - figures[0].peak,
                f.peak - figures[1].peak);
  return 0;
}
