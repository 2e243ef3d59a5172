#pragma once
// The engine's object tree: objects, components, templates and screens, and
// the frame that drives them.
//
// The frame, in order: work handed over from other threads -> input (taps, back key) -> start of components not yet
// started -> Update of every shown component -> timed routines whose wait has
// ended -> animation clips advance and fire their events -> end of frame
// (deferred destroys, then a pending screen load) -> start of components that
// became shown during the frame, so that they are ready before it is drawn.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/mainthread.h"
#include "platform/routines.h"
#include "platform/services.h"
#include "platform/types.h"

namespace platform {

class Animation;
class Engine;
class Object;

// An event with listeners run in the order added (button clicks, the win
// sound's event).
class Event {
 public:
  void Add(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void Clear() { listeners_.clear(); }
  void Run() const;
  size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // Hooks. Start runs once, in the first frame in which the object is shown,
  // before its first Update; Update runs every frame while it is shown;
  // OnLeave when the component goes with its object.
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnLeave() {}

  Object* object() const { return owner_; }
  bool started() const { return started_; }

  // Starts a timed routine owned by this component.
  void StartRoutine(Routine routine);

  template <class T>
  T* Own() const;

 private:
  friend class Object;
  friend class Engine;
  Object* owner_ = nullptr;
  bool started_ = false;
  bool destroyed_ = false;
};

class Object {
 public:
  Object(Engine& engine, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  Engine& engine() const { return *engine_; }
  // The handle that lists keep instead of the object itself.
  ObjectHandle handle() const { return handle_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // "Root/Child/Grandchild".
  std::string path() const;

  // Its own shown flag, and shown in the tree (itself and every parent).
  bool shown() const { return shown_; }
  bool shownInTree() const;
  void setShown(bool shown);

  // Children in order; the order is the object's place on the screen.
  Object* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  Object* child(size_t index) const { return children_.at(index).get(); }
  std::vector<Object*> children() const;
  // A new empty child, appended last.
  Object* AddChild(const std::string& name);
  int index() const;
  // Moves this object to `index` among its parent's children; the others
  // after it move one place on. Out-of-range indices are clamped.
  void MoveToIndex(int index);
  // The first child (not deeper) with this name, shown or not.
  Object* FindChild(const std::string& name) const;
  // A descendant by relative path "A/B/C", shown or not.
  Object* FindPath(const std::string& path) const;

  // Placement relative to the parent, in world units. `size` is the object's
  // own rectangle (for drawing and taps); scale multiplies it and the
  // placement of every child.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);
  Vec3 position() const;  // world position
  void setPosition(Vec3 world);
  Vec3 worldScale() const;
  Rect worldRect() const;

  // Always deferred: the object stays (and counts among its parent's
  // children) until the end of the frame, or until Engine::FlushDestroys
  // outside a frame; then it leaves with its subtree.
  void Destroy();
  bool destroyPending() const { return destroyPending_; }
  // Told when the object leaves the tree, after its children and before its
  // own components. By then every handle to the leaving subtree reads empty.
  Event onLeave;
  // Survives screen loads.
  void KeepOnLoad() { keepOnLoad_ = true; }
  bool keptOnLoad() const { return keepOnLoad_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  // The first component of the kind on this object itself.
  template <class T>
  T* Own() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // The first component of the kind on this object or among its
  // descendants, depth first, among shown objects only.
  template <class T>
  T* FindComponent() const {
    if (!shownInTree()) return nullptr;
    return FindShown<T>();
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  void Attach(std::unique_ptr<Component> component);
  // Empties every handle to this object (and to its descendants).
  void ReleaseHandle() { ObjectHandle::Release(handle_); }
  void ReleaseHandles();
  template <class T>
  T* FindShown() const {
    if (auto* t = Own<T>()) return t;
    for (auto& ch : children_)
      if (ch->shown_)
        if (auto* t = ch->template FindShown<T>()) return t;
    return nullptr;
  }

  Engine* engine_;
  std::string name_;
  ObjectHandle handle_;
  bool shown_ = true;
  bool destroyPending_ = false;
  bool leaving_ = false;  // told that it goes; freed once the pass ends
  bool keepOnLoad_ = false;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{};
  Vec3 localScale_{1, 1, 1};
  Vec2 size_{};
};

template <class T>
T* Component::Own() const {
  return owner_ ? owner_->Own<T>() : nullptr;
}

// A recipe that builds an object subtree with its components and their
// references into its own children. Clone runs it under a parent.
struct Template {
  std::string name;
  Vec3 localPosition{};
  Vec3 localScale{1, 1, 1};
  Vec2 size{};
  std::function<void(Object& root)> build;
};

// One screen's builder: makes the screen's root objects.
using ScreenBuilder = std::function<void(Engine&)>;

// The engine: the object tree of the active screen and of kept objects,
// screens by index, input, routines and clips. One per process at a time.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (the last one made and not yet destroyed).
  static Engine& current();
  static bool exists();

  // The platform context installed when this engine was made.
  Services& services() const { return *services_; }

  // Screens by index.
  void RegisterScreen(int index, ScreenBuilder builder);
  // Loads screen `index` at the end of the current frame (at once when no
  // frame and no walk is running).
  void LoadScreen(int index);
  int activeScreen() const { return activeScreen_; }
  bool loadPending() const { return pendingScreen_ >= 0; }

  // A new root object of the active screen.
  Object* CreateRoot(const std::string& name);
  std::vector<Object*> roots() const;
  // Clones `t` as the last child of `parent` (or as a root when null).
  Object* Clone(const Template& t, Object* parent);
  // The first shown object with this name (or "A/B" path from a root).
  Object* Find(const std::string& nameOrPath) const;

  // Runs one frame of `dt` seconds.
  void Frame(float dt);
  // Outside a frame (a test's set-up), carries out the destroys asked for so
  // far, as the end of a frame would. Refused (false) inside a frame, whose
  // end does it, and while the tree is walked.
  bool FlushDestroys();
  float frameElapsed() const { return frameElapsed_; }
  double now() const { return now_; }
  long frameCount() const { return frameCount_; }
  bool inFrame() const { return inFrame_; }

  // Input, taken at the start of the next frame.
  void QueueTap(Vec2 worldPoint);
  void QueueBackKey();
  // True in the frame in which the back key went down.
  bool backKeyDown() const { return backDown_; }
  // The object that a tap at `p` would reach: the top-most shown object
  // that takes taps whose rectangle holds the point.
  Object* HitTest(Vec2 p) const;

  // Hands work from another thread to the main thread: it runs at the start
  // of the next frame, before input, in the order it was handed over. Safe
  // to call from any thread.
  void RunOnMainThread(std::function<void()> work);
  // The queue behind RunOnMainThread, for a thread that may outlive this
  // engine: once the engine is gone, work handed to it is dropped.
  std::shared_ptr<MainThreadQueue> mainThreadQueue() const { return handedOver_; }

  // Timed routines (started through Component::StartRoutine).
  size_t pendingRoutines() const { return routines_.size(); }

  // For a front end that waits for events instead of running frames that
  // would change nothing. The game time at which the earliest pending
  // routine is due (infinity when none is pending).
  double nextRoutineDue() const;
  // True while some clip advances: playing on a shown object.
  bool clipsMoving() const;
  // Lets game time pass between frames without running one (the front end
  // waited), so routine waits count real time while nothing moves.
  void PassTime(double seconds);
  // Work handed over and not yet run; and a signal called, on the handing
  // thread, each time work is handed over, so a waiting front end wakes.
  bool handOverPending() const;
  void setHandOverSignal(std::function<void()> signal);

  // Every object in draw order (parents before children, earlier siblings
  // first); a front end draws them in this order. The walk visits the tree
  // as it stood when the walk began: objects added or moved by the visitor
  // are seen by the next walk, and no object is freed while any walk runs
  // (a screen load asked for meanwhile waits for the end of a frame).
  void Walk(const std::function<void(Object&)>& visit, bool shownOnly = true) const;
  bool walking() const { return walking_ > 0; }

 private:
  friend class Object;
  friend class Component;
  friend class Animation;
  // A routine owned by `owner`, due after its wait.
  void StartRoutine(Component* owner, Routine routine);
  // Layout: grid layouts place their children; done at the end of every
  // frame and whenever a position is read while the tree has changed.
  void MarkLayoutDirty() { layoutDirty_ = true; }
  void EnsureLayout();
  // A clip started on `anim`: it advances with the frames from now on.
  void ClipStarted(Animation* anim);

  struct PendingRoutine {
    Component* owner;
    double due;
    long order;
    std::function<void()> work;
  };
  void StartPending();
  void ProcessTap(Vec2 p);
  void RunRoutines();
  void AdvanceClips();
  void EndOfFrame();
  void ApplyScreenLoad();
  void DestroyPending();
  void DestroyNow(Object* obj);
  void TellLeaving(Object* obj);
  void ForgetComponent(Component* c);

  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<ScreenBuilder> screens_;
  int activeScreen_ = -1;
  int pendingScreen_ = -1;
  std::vector<Vec2> taps_;
  bool backQueued_ = false;
  bool backDown_ = false;
  std::vector<PendingRoutine> routines_;
  long routineOrder_ = 0;
  float frameElapsed_ = 0;
  double now_ = 0;
  long frameCount_ = 0;
  bool inFrame_ = false;
  bool layoutDirty_ = true;
  bool startDirty_ = true;  // something may have become startable
  std::vector<Animation*> playing_;
  std::shared_ptr<MainThreadQueue> handedOver_ = std::make_shared<MainThreadQueue>();
  bool anyDestroyPending_ = false;
  mutable int walking_ = 0;  // walks under way
  std::shared_ptr<Services> services_ = Services::held();
};

}  // namespace platform
