/*
 * Plays keyframed clips on an object, one at a time. Play resets the clock and poses the targets
 * at time zero; Advance then moves the clock, poses them again through Apply and Sample, and fires
 * the events that have come due. Both work on the playing name, the clock, a play number and one
 * fired flag per event of the current clip.
 */
#include "platform/animation.h"

#include <algorithm>

#include "platform/ui.h"

namespace platform {

void Animation::AddClip(Clip clip) {
  std::string name = clip.name;
  // A clip replaced while it plays stops: its events are the old clip's.
  if (name == playing_) Stop();
  clips_[name] = std::move(clip);
}

bool Animation::HasClip(const std::string& name) const { return clips_.count(name) > 0; }

bool Animation::Play(const std::string& name) {
  // Recorded before the lookup, so requests for unknown names are listed too.
  requests_.push_back(name);
  auto it = clips_.find(name);
  if (it == clips_.end()) return false;
  playing_ = name;
  time_ = 0;
  ++playId_;
  fired_.assign(it->second.events.size(), false);
  if (object()) object()->engine().ClipStarted(this);
  // Shows the first pose at once; events at time zero wait for the next Advance.
  Apply(it->second, 0);
  return true;
}

void Animation::Stop() { playing_.clear(); }

namespace {
// Holds the end values outside the keys and blends linearly between them: keys of 1 at 0 s and 3
// at 2 s give 1.5 at 0.5 s.
Vec3 Sample(const std::vector<Keyframe>& keys, float t, bool stepwise) {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    if (t <= b.time) {
      if (stepwise || b.time <= a.time) return t < b.time ? a.value : b.value;
      float u = (t - a.time) / (b.time - a.time);
      return a.value + (b.value - a.value) * u;
    }
  }
  return keys.back().value;
}

void SetAlpha(Object& o, float alpha) {
  if (auto* img = o.Own<Image>()) img->color.a = alpha;
  if (auto* lbl = o.Own<Label>()) lbl->color.a = alpha;
}
}  // namespace

void Animation::Apply(const Clip& clip, float t) {
  Object* self = object();
  if (!self) return;
  for (const Track& track : clip.tracks) {
    Object* target = track.target.empty() ? self : self->FindPath(track.target);
    if (!target) continue;
    Vec3 v = Sample(track.keys, t, track.property == TrackProperty::Active);
    switch (track.property) {
      case TrackProperty::Scale: target->setLocalScale(v); break;
      case TrackProperty::Position: target->setLocalPosition(v); break;
      case TrackProperty::Alpha: SetAlpha(*target, v.x); break;
      case TrackProperty::Active: target->setShown(v.x != 0); break;
    }
  }
}

void Animation::Advance(float dt) {
  if (playing_.empty()) return;
  auto it = clips_.find(playing_);
  if (it == clips_.end()) {
    playing_.clear();
    return;
  }
  const Clip& clip = it->second;
  const long play = playId_;
  const double after = std::min(time_ + static_cast<double>(dt), static_cast<double>(clip.length));
  time_ = after;
  Apply(clip, static_cast<float>(after));
  // Cleared before the events run, so a clip started by one of them stays playing.
  if (after >= clip.length) playing_.clear();
  // Each event fires once per play, in the step whose time reaches it. An
  // event may start a clip itself: the rest of this play's events then wait
  // for nothing, since that play is over.
  std::vector<size_t> due;
  // The small slack fires an event even when summed frame times land just short of it.
  for (size_t i = 0; i < clip.events.size(); ++i)
    if (!fired_[i] && clip.events[i].time <= after + 1e-5) due.push_back(i);
  std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) { return clip.events[a].time < clip.events[b].time; });
  // The calls are copied because an event may replace this clip through AddClip while they run.
  std::vector<std::function<void()>> calls;
  for (size_t i : due) {
    fired_[i] = true;
    calls.push_back(clip.events[i].call);
  }
  for (auto& call : calls) {
    if (playId_ != play) break;
    if (call) call();
  }
}

}  // namespace platform
