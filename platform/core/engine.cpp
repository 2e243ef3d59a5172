#include "platform/engine.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/animation.h"
#include "platform/ui.h"

namespace platform {
namespace {
Engine* currentEngine = nullptr;
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// ---- Event ----

void Event::Run() const {
  // A listener may add listeners; run the ones present when the event fired.
  auto copy = listeners_;
  for (auto& l : copy)
    if (l) l();
}

// ---- Component ----

void Component::StartRoutine(Routine routine) {
  if (!owner_ || destroyed_) return;
  owner_->engine().StartRoutine(this, std::move(routine));
}

// ---- Time ----

float Time::frameElapsed() { return Engine::exists() ? Engine::current().frameElapsed() : 0.0f; }
double Time::now() { return Engine::exists() ? Engine::current().now() : 0.0; }

// ---- Object ----

Object::Object(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), handle_(ObjectHandle::Register(this)) {}

// Handles read empty at the latest when the memory goes (an object freed
// without being told, such as a child added after its parent was told).
Object::~Object() { ReleaseHandle(); }

std::string Object::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool Object::shownInTree() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->shown_) return false;
  return true;
}

void Object::setShown(bool shown) {
  if (shown_ == shown) return;
  shown_ = shown;
  engine_->MarkLayoutDirty();
  if (shown) engine_->startDirty_ = true;
}

std::vector<Object*> Object::children() const {
  std::vector<Object*> out;
  out.reserve(children_.size());
  for (auto& c : children_) out.push_back(c.get());
  return out;
}

Object* Object::AddChild(const std::string& name) {
  children_.push_back(std::make_unique<Object>(*engine_, name));
  Object* c = children_.back().get();
  c->parent_ = this;
  engine_->MarkLayoutDirty();
  return c;
}

int Object::index() const {
  if (!parent_) {
    auto& roots = engine_->roots_;
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == this) return static_cast<int>(i);
    return 0;
  }
  auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Object::MoveToIndex(int index) {
  auto& sib = parent_ ? parent_->children_ : engine_->roots_;
  auto at = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
  // A root of a screen being taken down is no longer among the roots.
  if (at == sib.end()) return;
  int from = static_cast<int>(at - sib.begin());
  int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (from == to) return;
  auto moving = std::move(sib[static_cast<size_t>(from)]);
  sib.erase(sib.begin() + from);
  sib.insert(sib.begin() + to, std::move(moving));
  engine_->MarkLayoutDirty();
}

Object* Object::FindChild(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Object* Object::FindPath(const std::string& path) const {
  const Object* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    at = at->FindChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Object*>(at);
}

void Object::setLocalPosition(Vec3 p) { localPosition_ = p; }
void Object::setLocalScale(Vec3 s) { localScale_ = s; }
void Object::setSize(Vec2 s) {
  size_ = s;
  engine_->MarkLayoutDirty();
}

Vec3 Object::worldScale() const {
  Vec3 s = localScale_;
  for (const Object* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

Vec3 Object::position() const {
  engine_->EnsureLayout();
  if (!parent_) return localPosition_;
  Vec3 pp = parent_->position();
  Vec3 ps = parent_->worldScale();
  return {pp.x + localPosition_.x * ps.x, pp.y + localPosition_.y * ps.y, pp.z + localPosition_.z * ps.z};
}

void Object::setPosition(Vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  Vec3 pp = parent_->position();
  Vec3 ps = parent_->worldScale();
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  localPosition_ = {div(world.x - pp.x, ps.x), div(world.y - pp.y, ps.y), div(world.z - pp.z, ps.z)};
}

Rect Object::worldRect() const {
  Vec3 p = position();
  Vec3 s = worldScale();
  return {p.x, p.y, size_.x * std::abs(s.x), size_.y * std::abs(s.y)};
}

void Object::Destroy() {
  if (destroyPending_) return;
  destroyPending_ = true;
  engine_->anyDestroyPending_ = true;
}

void Object::ReleaseHandles() {
  ReleaseHandle();
  for (auto& c : children_) c->ReleaseHandles();
}

void Object::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  components_.push_back(std::move(component));
  engine_->startDirty_ = true;
}

// ---- Engine ----

Engine::Engine() { currentEngine = this; }

Engine::~Engine() {
  // Threads still holding the hand-over queue must not reach a freed engine.
  handedOver_->Close();
  // Tell every component that it goes, then free the tree. A destroy or a
  // load asked for by those hooks waits (and never comes): it must not pull
  // objects out of the lists being walked.
  inFrame_ = true;
  for (size_t i = 0; i < roots_.size(); ++i) DestroyNow(roots_[i].get());
  roots_.clear();
  if (currentEngine == this) currentEngine = nullptr;
}

Engine& Engine::current() {
  if (!currentEngine) throw std::logic_error("no engine");
  return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

void Engine::RegisterScreen(int index, ScreenBuilder builder) {
  if (index < 0) return;
  if (screens_.size() <= static_cast<size_t>(index)) screens_.resize(static_cast<size_t>(index) + 1);
  screens_[static_cast<size_t>(index)] = std::move(builder);
}

void Engine::LoadScreen(int index) {
  pendingScreen_ = index;
  // Outside a frame (booting, a test's set-up) the screen is built at once;
  // its components start in the next frame. Asked for by a walk's visitor,
  // it waits: the old screen must not be freed under the walk.
  if (!inFrame_ && walking_ == 0) ApplyScreenLoad();
}

Object* Engine::CreateRoot(const std::string& name) {
  roots_.push_back(std::make_unique<Object>(*this, name));
  MarkLayoutDirty();
  return roots_.back().get();
}

std::vector<Object*> Engine::roots() const {
  std::vector<Object*> out;
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

Object* Engine::Clone(const Template& t, Object* parent) {
  Object* obj = parent ? parent->AddChild(t.name) : CreateRoot(t.name);
  obj->setLocalPosition(t.localPosition);
  obj->setLocalScale(t.localScale);
  obj->setSize(t.size);
  if (t.build) t.build(*obj);
  return obj;
}

Object* Engine::Find(const std::string& nameOrPath) const {
  if (nameOrPath.find('/') != std::string::npos) {
    size_t slash = nameOrPath.find('/');
    std::string first = nameOrPath.substr(0, slash);
    for (auto& r : roots_) {
      if (r->name() != first) continue;
      Object* o = r->FindPath(nameOrPath.substr(slash + 1));
      if (o && o->shownInTree()) return o;
    }
    return nullptr;
  }
  Object* found = nullptr;
  Walk([&](Object& o) {
    if (!found && o.name() == nameOrPath) found = &o;
  });
  return found;
}

void Engine::Walk(const std::function<void(Object&)>& visit, bool shownOnly) const {
  // The order is taken first, so that a visitor that adds or moves objects
  // cannot pull a list out from under the walk; nothing is freed until the
  // last walk ends (EndOfFrame, FlushDestroys and LoadScreen wait).
  std::vector<Object*> order;
  std::function<void(Object&)> collect = [&](Object& o) {
    if (shownOnly && !o.shown()) return;
    order.push_back(&o);
    for (auto& c : o.children_) collect(*c);
  };
  for (auto& r : roots_) collect(*r);
  struct Guard {
    int& walks;
    explicit Guard(int& w) : walks(++w) {}
    ~Guard() { --walks; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
  } guard(walking_);
  for (Object* o : order) visit(*o);
}

void Engine::QueueTap(Vec2 worldPoint) { taps_.push_back(worldPoint); }
void Engine::QueueBackKey() { backQueued_ = true; }

namespace {
bool TakesTaps(const Object& o) {
  if (auto* img = o.Own<Image>())
    if (img->takesTaps) return true;
  return o.Own<Button>() != nullptr;
}
}  // namespace

Object* Engine::HitTest(Vec2 p) const {
  Object* hit = nullptr;
  Walk([&](Object& o) {
    if (TakesTaps(o) && o.worldRect().Contains(p)) hit = &o;
  });
  return hit;
}

void Engine::ProcessTap(Vec2 p) {
  Object* hit = HitTest(p);
  // The tap goes to the first button on the hit object or above it.
  for (Object* o = hit; o; o = o->parent()) {
    if (auto* b = o->Own<Button>()) {
      if (b->enabled && !b->destroyed_) b->clicks.Run();
      return;
    }
  }
}

void Engine::StartRoutine(Component* owner, Routine routine) {
  if (!owner) return;
  routines_.push_back({owner, now_ + routine.wait, routineOrder_++, std::move(routine.work)});
}

double Engine::nextRoutineDue() const {
  double due = std::numeric_limits<double>::infinity();
  for (const PendingRoutine& r : routines_) due = std::min(due, r.due);
  return due;
}

bool Engine::clipsMoving() const {
  // A clip on a hidden object holds still (AdvanceClips skips it).
  return std::any_of(playing_.begin(), playing_.end(), [](const Animation* a) {
    return !a->destroyed_ && a->isPlaying() && a->object()->shownInTree();
  });
}

void Engine::PassTime(double seconds) {
  if (inFrame_ || !(seconds > 0)) return;
  now_ += seconds;
}

void Engine::StartPending() {
  // Components made by a Start (a dealt tile, a shown panel) start in the
  // same pass, so repeat until nothing is left.
  for (int pass = 0; pass < 16 && startDirty_; ++pass) {
    startDirty_ = false;
    std::vector<Component*> pending;
    Walk([&](Object& o) {
      for (auto& c : o.components_)
        if (!c->started_ && !c->destroyed_) pending.push_back(c.get());
    });
    if (pending.empty()) return;
    for (Component* c : pending) {
      if (c->started_ || c->destroyed_ || !c->owner_->shownInTree()) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::RunRoutines() {
  std::vector<PendingRoutine> due;
  for (auto it = routines_.begin(); it != routines_.end();) {
    if (it->due <= now_ + kTimeEpsilon) {
      due.push_back(std::move(*it));
      it = routines_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due < b.due || (a.due == b.due && a.order < b.order); });
  for (auto& r : due) {
    // A routine of a component destroyed earlier in this pass is dropped.
    if (r.owner->destroyed_) continue;
    if (r.work) r.work();
  }
}

void Engine::ClipStarted(Animation* anim) {
  // A clip played from a destroy hook on an animation already told that it
  // goes: the animation is freed at the end of this pass, so it never plays.
  if (anim->destroyed_) return;
  if (std::find(playing_.begin(), playing_.end(), anim) == playing_.end()) playing_.push_back(anim);
}

void Engine::AdvanceClips() {
  // Clips started by an event in this pass advance from the next frame.
  std::vector<Animation*> anims = playing_;
  for (Animation* a : anims) {
    if (a->destroyed_ || !a->isPlaying()) continue;
    if (a->object()->shownInTree()) a->Advance(frameElapsed_);
  }
  playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                [](Animation* a) { return a->destroyed_ || !a->isPlaying(); }),
                 playing_.end());
}

void Engine::ForgetComponent(Component* c) {
  c->destroyed_ = true;
  playing_.erase(std::remove(playing_.begin(), playing_.end(), c), playing_.end());
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [c](auto& r) { return r.owner == c; }),
                  routines_.end());
}

void Engine::DestroyNow(Object* obj) {
  // Every handle into the subtree reads empty before any hook runs, so a
  // hook that reads a list sees none of the leaving objects in it.
  obj->ReleaseHandles();
  TellLeaving(obj);
}

void Engine::TellLeaving(Object* obj) {
  obj->leaving_ = true;
  obj->ReleaseHandle();  // a child added by a hook reads empty too
  // Children first, then the object's listeners and its own components. A
  // hook may add or move children or add components here: go round until
  // every one of them has been told.
  bool listenersTold = false;
  for (bool more = true; more;) {
    more = false;
    for (size_t i = 0; i < obj->children_.size(); ++i) {
      Object* child = obj->children_[i].get();
      if (child->leaving_) continue;
      TellLeaving(child);
      more = true;
    }
    if (!listenersTold) {
      listenersTold = true;
      obj->onLeave.Run();
      more = true;
    }
    for (size_t i = 0; i < obj->components_.size(); ++i) {
      Component* c = obj->components_[i].get();
      if (c->destroyed_) continue;
      ForgetComponent(c);
      c->OnLeave();
      more = true;
    }
  }
}

void Engine::DestroyPending() {
  // Collect the top-most pending objects; their subtrees go with them.
  std::vector<Object*> doomed;
  std::function<void(Object&)> rec = [&](Object& o) {
    if (o.destroyPending_) {
      doomed.push_back(&o);
      return;
    }
    for (auto& c : o.children_) rec(*c);
  };
  for (auto& r : roots_) rec(*r);
  for (Object* o : doomed) DestroyNow(o);
  for (Object* o : doomed) {
    auto& sib = o->parent_ ? o->parent_->children_ : roots_;
    sib.erase(std::remove_if(sib.begin(), sib.end(), [o](auto& p) { return p.get() == o; }), sib.end());
  }
  MarkLayoutDirty();
}

bool Engine::FlushDestroys() {
  if (inFrame_ || walking_ > 0) return false;
  // Destroys and loads asked for by the hooks wait, as at a frame's end.
  inFrame_ = true;
  EndOfFrame();
  inFrame_ = false;
  return true;
}

void Engine::EndOfFrame() {
  // Nothing is freed under a walk (a visitor that ran a frame): the next
  // end of frame does it.
  if (walking_ > 0) return;
  if (anyDestroyPending_) {
    anyDestroyPending_ = false;
    DestroyPending();
  }
  if (pendingScreen_ >= 0) ApplyScreenLoad();
}

void Engine::ApplyScreenLoad() {
  int index = pendingScreen_;
  pendingScreen_ = -1;
  if (index < 0) return;
  // While the screens change, further loads and destroys wait for the end
  // of a frame.
  const bool wasInFrame = inFrame_;
  inFrame_ = true;
  // Kept objects deeper in the tree survive on their own, as roots.
  std::vector<std::unique_ptr<Object>> kept;
  std::function<void(std::unique_ptr<Object>&)> rescue = [&](std::unique_ptr<Object>& o) {
    for (auto it = o->children_.begin(); it != o->children_.end();) {
      if ((*it)->keepOnLoad_) {
        (*it)->parent_ = nullptr;
        kept.push_back(std::move(*it));
        it = o->children_.erase(it);
      } else {
        rescue(*it);
        ++it;
      }
    }
  };
  std::vector<std::unique_ptr<Object>> old;
  old.swap(roots_);
  for (auto& r : old) {
    if (r->keepOnLoad_) {
      kept.push_back(std::move(r));
      continue;
    }
    rescue(r);
  }
  for (auto& r : old)
    if (r) DestroyNow(r.get());
  old.clear();
  // Roots made by the old screen's destroy hooks stay, after the kept ones.
  for (auto& r : roots_) kept.push_back(std::move(r));
  roots_ = std::move(kept);
  activeScreen_ = index;
  MarkLayoutDirty();
  if (static_cast<size_t>(index) < screens_.size() && screens_[static_cast<size_t>(index)])
    screens_[static_cast<size_t>(index)](*this);
  inFrame_ = wasInFrame;
}

void Engine::EnsureLayout() {
  if (!layoutDirty_) return;
  layoutDirty_ = false;
  std::vector<GridLayout*> grids;
  Walk([&](Object& o) {
    if (auto* g = o.Own<GridLayout>()) grids.push_back(g);
  }, false);
  for (auto* g : grids) g->Apply();
  layoutDirty_ = false;
}

void Engine::RunOnMainThread(std::function<void()> work) { handedOver_->Post(std::move(work)); }

bool Engine::handOverPending() const { return handedOver_->pending(); }

void Engine::setHandOverSignal(std::function<void()> signal) { handedOver_->SetSignal(std::move(signal)); }

void Engine::Frame(float dt) {
  inFrame_ = true;
  frameElapsed_ = dt;
  now_ += dt;
  ++frameCount_;

  for (auto& work : handedOver_->TakeAll())
    if (work) work();

  backDown_ = backQueued_;
  backQueued_ = false;
  auto taps = std::move(taps_);
  taps_.clear();

  for (Vec2 p : taps) ProcessTap(p);
  StartPending();

  std::vector<Component*> updating;
  Walk([&](Object& o) {
    for (auto& c : o.components_)
      if (c->started_) updating.push_back(c.get());
  });
  for (Component* c : updating)
    if (!c->destroyed_ && c->owner_->shownInTree()) c->Update();

  RunRoutines();
  AdvanceClips();
  EndOfFrame();
  StartPending();
  EnsureLayout();
  inFrame_ = false;
}

}  // namespace platform
