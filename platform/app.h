#pragma once
// Application services: quitting, opening a URL, the platform's identity, the
// app identifier and the app's two data folders.

#include <memory>
#include <string>
#include <vector>

#include "platform/services.h"

namespace platform {

// The platform the game runs on, as the game tells them apart.
enum class PlatformKind {
  Android,      // the phone: level content comes in the app store's asset packs
  Development,  // the desktop: content bundles read from files under the data folder
  Other,        // anything else: no level content is loaded
};

class AppServices {
 public:
  virtual ~AppServices() = default;
  virtual void Quit() = 0;
  // Opens the address with the system's URL handler. Never passes it to a shell.
  virtual void OpenLink(const std::string& url) = 0;
  virtual PlatformKind platform() const = 0;
  virtual std::string identifier() const = 0;
  // The app's read-only data folder (the scrambling tool rewrites files under it).
  virtual std::string dataFolder() const = 0;
  // The writable folder for saved progress; created when missing.
  virtual std::string keptFolder() const = 0;
};

// What a context offers before a front end installs its own: no folders of
// the player's (both are empty), quitting and links go nowhere, and no level
// content is loaded.
class InertAppServices : public AppServices {
 public:
  void Quit() override {}
  void OpenLink(const std::string&) override {}
  PlatformKind platform() const override { return PlatformKind::Other; }
  std::string identifier() const override { return "org.picwords.game"; }
  std::string dataFolder() const override { return {}; }
  std::string keptFolder() const override { return {}; }
};

// The persistent folder by the XDG rule: $XDG_DATA_HOME/<id>, else
// ~/.local/share/<id>.
std::string DefaultKeptFolder(const std::string& identifier);

// The desktop's services: quit sets a flag the front end polls; URLs open with
// xdg-open started directly (argument vector, no shell).
class DesktopAppServices : public AppServices {
 public:
  DesktopAppServices(std::string identifier, std::string dataFolder, std::string keptFolder = "");
  void Quit() override { quitRequested_ = true; }
  void OpenLink(const std::string& url) override;
  PlatformKind platform() const override { return PlatformKind::Development; }
  std::string identifier() const override { return identifier_; }
  std::string dataFolder() const override { return dataFolder_; }
  std::string keptFolder() const override;
  bool quitRequested() const { return quitRequested_; }

 private:
  std::string identifier_, dataFolder_, keptFolder_;
  bool quitRequested_ = false;
};

// Starts `argv[0]` with the given arguments, without a shell, and does not
// wait for it. False when it could not be started.
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace platform
