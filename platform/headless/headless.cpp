/*
 * Drives an engine session one whole frame at a time. The constructor installs the app and sound
 * recorders in the session's services and seeds the random source before it makes the engine, so
 * the engine starts with all three in place. Taps and the back key are queued first, then handed
 * over by the frame run straight after. Temporary folders made for the session are deleted once
 * its engine is gone.
 */
#include "platform/headless/headless.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "platform/logjournal.h"
#include "platform/random.h"

namespace platform {

std::string HeadlessApp::keptFolder() const {
  Files::CreateDirectories(keptFolder_);
  return keptFolder_;
}

std::string MakeTempFolder(const std::string& prefix) {
  std::string base = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  // mkdtemp writes the final name over the six X's, so it needs a writable, null-terminated copy.
  // A failure gives an empty string.
  std::vector<char> buf(base.begin(), base.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return {};
  return std::string(buf.data());
}

Headless::Headless(HeadlessOptions options) : frameTime_(options.frameTime) {
  dataFolder_ = options.dataFolder;
  keptFolder_ = options.keptFolder;
  if (dataFolder_.empty()) {
    dataFolder_ = MakeTempFolder("picwords-data-");
    tempFolders_.push_back(dataFolder_);
  }
  if (keptFolder_.empty()) {
    keptFolder_ = MakeTempFolder("picwords-save-");
    tempFolders_.push_back(keptFolder_);
  }
  app_ = std::make_shared<HeadlessApp>(options.identifier, dataFolder_, keptFolder_, options.platform);
  sound_ = std::make_shared<HeadlessSound>();
  services().setApp(app_);
  services().setSound(sound_);
  services().random().Seed(options.seed);
  engine_ = std::make_unique<Engine>();
}

Headless::~Headless() {
  // The engine goes first, while its folders still exist.
  engine_.reset();
  for (auto& f : tempFolders_) {
    std::error_code ec;
    std::filesystem::remove_all(f, ec);
  }
}

void Headless::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void Headless::Advance(double seconds) {
  // At the default frame time one second divides to about 59.999997, so cutting off the fraction
  // would lose the sixtieth frame.
  RunFrames(static_cast<int>(std::lround(seconds / static_cast<double>(frameTime_))));
}

bool Headless::Tap(Object* object) {
  if (!object) {
    Frame();
    return false;
  }
  Rect r = object->worldRect();
  Vec2 centre{r.cx, r.cy};
  bool reached = false;
  if (object->shownInTree()) {
    // Asked before the tap's frame runs, since that frame may change what lies at the point.
    // Climbing the parents counts a hit on a child.
    for (Object* o = engine_->HitTest(centre); o; o = o->parent())
      if (o == object) {
        reached = true;
        break;
      }
  }
  TapAt(centre);
  return reached;
}

bool Headless::Tap(const std::string& path) { return Tap(Find(path)); }

void Headless::TapAt(Vec2 point) {
  engine_->QueueTap(point);
  Frame();
}

void Headless::PressBack() {
  engine_->QueueBackKey();
  Frame();
}

Object* Headless::FindAny(const std::string& path) const {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (Object* r : engine_->roots()) {
    if (r->name() != first) continue;
    if (slash == std::string::npos) return r;
    // A miss under one root goes on to the next root of the same name.
    if (Object* o = r->FindPath(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

std::vector<std::string> Headless::LogLines(LogLevel level) {
  const LogJournal* journal = Log::Journal();
  return journal ? journal->Texts(level) : std::vector<std::string>{};
}

}  // namespace platform
