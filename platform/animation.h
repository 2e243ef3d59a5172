#pragma once
// Named animation clips with keyframed tracks and timed events, played on an
// Animation component. Clips are screen data.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace platform {

enum class TrackProperty {
  Scale,     // local scale (x, y, z)
  Position,  // local position (x, y, z)
  Alpha,     // alpha of the target's image and label colours (x)
  Active,    // shown flag (x: 0 hidden, otherwise shown), stepwise
};

struct Keyframe {
  float time = 0;
  Vec3 value{};
};

struct Track {
  std::string target;  // path below the animation's object; "" for the object itself
  TrackProperty property = TrackProperty::Scale;
  std::vector<Keyframe> keys;  // in ascending time
};

struct ClipEvent {
  float time = 0;
  std::function<void()> call;
};

struct Clip {
  std::string name;
  float length = 0;
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;
};

// Plays one clip at a time. A clip advances with the frame while the
// object is shown; its events fire once each when play passes their time
// (an event at the clip's length fires in the frame the clip ends).
class Animation : public Component {
 public:
  void AddClip(Clip clip);
  bool HasClip(const std::string& name) const;
  // Starts the clip from its beginning, stopping the one playing; false
  // (and nothing changes) when there is no clip of that name.
  bool Play(const std::string& name);
  // Stops every clip, leaving the tracks where they are.
  void Stop();
  bool isPlaying() const { return !playing_.empty(); }
  const std::string& playingClip() const { return playing_; }
  // Every name Play was asked for, in order (for tests and diagnostics).
  const std::vector<std::string>& playRequests() const { return requests_; }

  // Called by the engine once per frame.
  void Advance(float dt);

 private:
  void Apply(const Clip& clip, float t);
  std::map<std::string, Clip> clips_;
  std::string playing_;
  double time_ = 0;
  long playId_ = 0;
  std::vector<bool> fired_;
  std::vector<std::string> requests_;
};

}  // namespace platform
