/*
 * Finds the writable data folder and starts outside programs for the desktop services. Links go
 * through SpawnDetached, which returns once the child is started; the kept folder is worked out
 * and created again on every request.
 */
#include "platform/app.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

#include "platform/files.h"

extern char** environ;

namespace platform {
std::string DefaultKeptFolder(const std::string& identifier) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/" + identifier;
  // With HOME missing or empty too, the path starts at the current folder.
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/" + identifier;
}

DesktopAppServices::DesktopAppServices(std::string identifier, std::string dataFolder, std::string keptFolder)
    : identifier_(std::move(identifier)), dataFolder_(std::move(dataFolder)), keptFolder_(std::move(keptFolder)) {}

std::string DesktopAppServices::keptFolder() const {
  std::string path = keptFolder_.empty() ? DefaultKeptFolder(identifier_) : keptFolder_;
  Files::CreateDirectories(path);
  return path;
}

void DesktopAppServices::OpenLink(const std::string& url) { SpawnDetached({"xdg-open", url}); }

bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // These pointers borrow the strings in argv, which must stay alive until the spawn call returns;
  // the null below ends the list.
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // Reap the child in the background so that it leaves no zombie.
  std::thread([pid] {
    int status;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace platform
