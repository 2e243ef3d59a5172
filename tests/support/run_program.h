#pragma once
// Runs a built program as a level author would from a shell, and keeps what
// it printed and how it ended.

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace fixture {

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // standard output and standard error together

  bool Says(const std::string& part) const { return output.find(part) != std::string::npos; }
  // How many whole lines read exactly `line`.
  int Count(const std::string& line) const {
    int n = 0;
    size_t begin = 0;
    while (begin < output.size()) {
      size_t end = output.find('\n', begin);
      if (end == std::string::npos) end = output.size();
      if (end - begin == line.size() && output.compare(begin, end - begin, line) == 0) ++n;
      begin = end + 1;
    }
    return n;
  }
};

// Arguments are quoted for the shell; tests pass paths they made themselves.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args) {
  std::string command = "'" + program + "'";
  for (const auto& a : args) command += " '" + a + "'";
  command += " 2>&1";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace fixture
