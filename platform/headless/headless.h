#pragma once
// The headless front end: runs the engine frame by frame with a fixed frame
// time, injects taps and the back key, and records what the game asked of
// the outside world (sounds, opened URLs, quit requests). A test reads like
// a player's session: build a screen, run frames, tap, advance, assert.

#include <memory>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/sound.h"

namespace platform {

class HeadlessSound : public SoundOutput {
 public:
  void Emit(const std::string& sound) override { played.push_back(sound); }
  std::vector<std::string> played;
};

class HeadlessApp : public AppServices {
 public:
  HeadlessApp(std::string identifier, std::string dataFolder, std::string keptFolder, PlatformKind platform)
      : identifier_(std::move(identifier)), dataFolder_(std::move(dataFolder)), keptFolder_(std::move(keptFolder)),
        platform_(platform) {}
  void Quit() override { ++quitRequests; }
  void OpenLink(const std::string& url) override { openedUrls.push_back(url); }
  PlatformKind platform() const override { return platform_; }
  void setPlatform(PlatformKind p) { platform_ = p; }
  std::string identifier() const override { return identifier_; }
  std::string dataFolder() const override { return dataFolder_; }
  std::string keptFolder() const override;

  int quitRequests = 0;
  std::vector<std::string> openedUrls;

 private:
  std::string identifier_, dataFolder_, keptFolder_;
  PlatformKind platform_;
};

struct HeadlessOptions {
  std::string identifier = "org.picwords.game";
  std::string dataFolder;  // empty: a fresh temporary folder
  std::string keptFolder;  // empty: a fresh temporary folder
  PlatformKind platform = PlatformKind::Development;
  float frameTime = 1.0f / 60.0f;
  unsigned seed = 1;
};

class Headless {
 public:
  explicit Headless(HeadlessOptions options = {});
  ~Headless();
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  Engine& engine() { return *engine_; }
  HeadlessApp& app() { return *app_; }
  // The session's own platform context, installed while the session lasts.
  Services& services() { return services_.services(); }

  void SetFrameTime(float seconds) { frameTime_ = seconds; }
  float frameTime() const { return frameTime_; }

  // Loads screen `index` now (outside a frame); its components start in the
  // next frame.
  void Open(int index) { engine_->LoadScreen(index); }
  void Frame() { engine_->Frame(frameTime_); }
  void RunFrames(int count);
  // Runs as many whole frames as `seconds` holds (rounded to the nearest).
  void Advance(double seconds);

  // A tap at the centre of the object, delivered in the next frame, which
  // runs. True when the tap reached the object (it was the top-most object
  // taking taps there, or one of its children was), false when it was
  // hidden or shielded.
  bool Tap(Object* object);
  bool Tap(const std::string& path);
  void TapAt(Vec2 point);
  // The back key goes down in the next frame, which runs.
  void PressBack();

  // The shown object by name or "Root/Child" path; null when none.
  Object* Find(const std::string& path) const { return engine_->Find(path); }
  // Any object (shown or hidden) by "Root/Child" path.
  Object* FindAny(const std::string& path) const;

  const std::vector<std::string>& sounds() const { return sound_->played; }
  const std::vector<std::string>& openedUrls() const { return app_->openedUrls; }
  int quitRequests() const { return app_->quitRequests; }
  // The log's lines of one level in the test program's journal (none when
  // the program keeps no journal).
  std::vector<std::string> errorLines() const { return LogLines(LogLevel::Error); }
  std::vector<std::string> warningLines() const { return LogLines(LogLevel::Warning); }
  std::vector<std::string> debugLines() const { return LogLines(LogLevel::Debug); }

  const std::string& dataFolder() const { return dataFolder_; }
  const std::string& keptFolder() const { return keptFolder_; }

 private:
  // First made and last gone: everything below runs under it.
  FreshServices services_;
  std::unique_ptr<Engine> engine_;
  std::shared_ptr<HeadlessApp> app_;
  std::shared_ptr<HeadlessSound> sound_;
  std::vector<std::string> tempFolders_;
  std::string dataFolder_, keptFolder_;
  float frameTime_;

  static std::vector<std::string> LogLines(LogLevel level);
};

// A fresh empty temporary folder (removed by the caller).
std::string MakeTempFolder(const std::string& prefix);

}  // namespace platform
