/*
 * Runs the program frame by frame: Step advances the clocks, then calls tickers, component hooks
 * and routines in a fixed order and ends by destroying what was queued. The passes walk
 * raw-pointer lists, while shared pointers in objects_ and in each object's component list own the
 * memory. Destruction therefore sets flags and runs callbacks first, and sweeps the lists
 * afterwards. Callbacks may add or remove entries midway, so the passes use snapshots, swapped-out
 * queues or index loops with a count taken at the start.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/engine/EngineLog.h"
#include "platform/engine/ThreadPool.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/SceneObject.h"

namespace platform::engine {
namespace {
// The engine that Current() returns. Each engine keeps the earlier value in previous_ and puts it
// back when it ends, so nested engines must end in reverse order of creation.
Engine* g_current = nullptr;

template <class Fn>
void Guarded(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        EngineLog::Exception(e.what());
    } catch (...) {
        EngineLog::Exception("unknown exception");
    }
}
}  // namespace

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options) : options_(std::move(options)) {
    application_.persistentDataPath = options_.persistentDataPath;
    application_.streamingAssetsPath = options_.streamingAssetsPath;
    // The persistent scene stays out of scenes_, so a Single load does not unload it and
    // loadedScenes() does not list it.
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad");
    scenes_.push_back(std::make_unique<Scene>("Empty"));
    activeScene_ = scenes_.back().get();
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Objects go first, while this engine is still current, so OnDisable and OnDestroy can reach
    // it through Current(). The resets run before previous_ is restored for the same reason.
    DestroyAllObjects();
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    threadPool_.reset();  // joins workers before the engine goes
    RunAtEnd();
    g_current = previous_;
}

void Engine::AtEnd(std::function<void()> reset) {
    std::lock_guard<std::mutex> lock(atEndMutex_);
    atEnd_.push_back(std::move(reset));
}

void Engine::RunAtEnd() {
    // A reset may register another (a singleton made while an earlier one is dropped).
    for (;;) {
        std::function<void()> reset;
        {
            // The lock covers only the queue. The reset runs after its release, since a call to
            // AtEnd from inside it would otherwise lock the same non-recursive mutex twice.
            std::lock_guard<std::mutex> lock(atEndMutex_);
            if (atEnd_.empty()) return;
            reset = std::move(atEnd_.back());
            atEnd_.pop_back();
        }
        Guarded(reset);
    }
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }

ThreadPool& Engine::threadPool() {
    if (!threadPool_) threadPool_ = std::make_unique<ThreadPool>(options_.workerThreads);
    return *threadPool_;
}

void Engine::Register(std::shared_ptr<SceneObject> obj) { objects_.push_back(std::move(obj)); }

void Engine::RegisterComponent(Component* c) {
    // Holds back Start until a later frame. The component joins all three hook lists below with no
    // check of what its class overrides; RunFramePass drops it from those that do not apply.
    c->addedFrame_ = time_.frameCount;
    components_.push_back(c);
    updateList_.push_back(c);
    lateUpdateList_.push_back(c);
    fixedUpdateList_.push_back(c);
    pendingStarts_.push_back(c);
}

// ---- frame ---------------------------------------------------------------------------

void Engine::Step(double dt) {
    if (dt < 0) dt = 0;
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    // Only deltaTime is capped and scaled. With a cap of 0.1 and a timeScale of 2, a dt of 0.5
    // gives a deltaTime of 0.2, so time moves by 0.2 while unscaledTime moves by 0.5.
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup = realClock_ ? realClock_() - realStart_ : time_.realtimeSinceStartup + dt;

    input_.BeginFrame();
    DrainMainThreadPosts();
    RunTickers(TickPhase::BeforeUpdate);
    // Fixed steps come before RunStarts, so a component that starts in this frame can get its
    // first Update now but no FixedUpdate before the next frame.
    RunFixedUpdates();
    RunStarts();
    RunUpdates();
    RunRoutines();
    RunLateUpdates();
    RunTickers(TickPhase::AfterLateUpdate);
    RunEndOfFrame();
    FlushDestroyed();
}

void Engine::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

bool Engine::Runs(const Component* c) { return c->started_ && c->enabled_ && !c->destroying_ && c->ownerActive_; }

namespace {
template <class Fn>
void CallGuarded(Fn& fn, Component* c) {
    try {
        fn(c);
    } catch (const std::exception& e) {
        EngineLog::Exception(e.what());
    } catch (...) {
        EngineLog::Exception("unknown exception");
    }
}
}  // namespace

template <class Fn>
void Engine::ForEachLiveComponent(Fn&& fn) {
    // Components added during the pass are not visited until the next frame.
    const size_t count = components_.size();
    // The second bound is needed because a callback may destroy components at once, which makes
    // the list shorter than the count taken at the start.
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || !Runs(c)) continue;
        CallGuarded(fn, c);
    }
}

template <class Fn>
void Engine::RunFramePass(std::vector<Component*>& list, uint8_t hook, Fn&& fn) {
    // Components added during the pass are not visited until the next frame; one destroyed at
    // once during it leaves the list at once. One whose class turned out not to have the hook
    // (its base version ran last frame) is skipped, and the list lets go of it after the pass.
    const size_t count = list.size();
    bool dropped = false;
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        Component* c = list[i];
        if (!(c->frameHooks_ & hook)) {
            dropped = true;
            continue;
        }
        if (Runs(c)) CallGuarded(fn, c);
    }
    // Erased only after the loop, as removal inside it would shift the entries that the index has
    // yet to reach.
    if (dropped) std::erase_if(list, [hook](Component* c) { return !(c->frameHooks_ & hook); });
}

void Engine::RunStarts() {
    if (pendingStarts_.empty()) return;
    std::vector<Component*> ready;
    std::vector<Component*> later;
    for (Component* c : pendingStarts_) {
        if (c->destroying_ || c->started_) continue;
        // A component added while frameCount is 7 starts in frame 8 at the earliest. One that is
        // disabled or on an inactive object stays queued and is tested again in the next frame.
        const bool eligible = c->addedFrame_ < time_.frameCount && c->enabled_ && c->owner_->activeInHierarchy_;
        (eligible ? ready : later).push_back(c);
    }
    // Put back before any Start runs, because Start may add components and RegisterComponent
    // appends them to pendingStarts_; assigning afterwards would lose them.
    pendingStarts_ = std::move(later);
    for (Component* c : ready) {
        if (c->destroying_) continue;
        // Set before the call, so a Start that throws is logged once and not repeated, and the
        // component still gets its updates.
        c->started_ = true;
        Guarded([&] { c->Start(); });
    }
}

void Engine::RunUpdates() {
    RunFramePass(updateList_, Component::kHookUpdate, [](Component* c) { c->Update(); });
}
void Engine::RunLateUpdates() {
    RunFramePass(lateUpdateList_, Component::kHookLateUpdate, [](Component* c) { c->LateUpdate(); });
}

void Engine::RunFixedUpdates() {
    fixedAccumulator_ += time_.deltaTime;
    time_.inFixedStep = true;
    int steps = 0;
    // With a fixed step of 0.02 and a deltaTime of 0.05, two steps run and 0.01 is left; the next
    // such frame has 0.06 and runs three. The 1e-9 accepts a sum that rounding left just short of
    // a step. A step length of zero would never use up the accumulator, hence the second test.
    while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        RunFramePass(fixedUpdateList_, Component::kHookFixedUpdate, [](Component* c) { c->FixedUpdate(); });
        // Tested after the step has run, so the 1001st step is the last one, and the time still
        // owed is dropped, not carried over.
        if (++steps > 1000) {  // a huge frame cannot stall the loop
            fixedAccumulator_ = 0;
            break;
        }
    }
    time_.inFixedStep = false;
}

void Engine::RunTickers(TickPhase phase) {
    std::vector<std::pair<int, std::function<void()>>> snapshot;
    for (auto& t : tickers_)
        if (t.phase == phase) snapshot.emplace_back(t.id, t.fn);
    for (auto& [id, fn] : snapshot) {
        // The id is looked up again because an earlier tick may have removed this ticker after the
        // copy was made. One added during the pass waits for the next pass of its phase.
        const bool stillThere =
            std::any_of(tickers_.begin(), tickers_.end(), [id = id](const Ticker& t) { return t.id == id; });
        if (stillThere) Guarded(fn);
    }
}

int Engine::AddTicker(std::function<void()> tick, TickPhase phase) {
    const int id = nextTickerId_++;
    tickers_.push_back({id, phase, std::move(tick)});
    return id;
}

void Engine::RemoveTicker(int id) {
    tickers_.erase(std::remove_if(tickers_.begin(), tickers_.end(), [id](const Ticker& t) { return t.id == id; }),
                   tickers_.end());
}

void Engine::PostToMainThread(std::function<void()> action) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(action));
}

void Engine::DrainMainThreadPosts() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(postMutex_);
        // Swapping the queue out lets the actions run without the lock, so they may post again;
        // what they post waits for the next frame.
        batch.swap(posted_);
    }
    for (auto& fn : batch) Guarded(fn);
}

// ---- application events ----------------------------------------------------------------

void Engine::SendApplicationPause(bool paused) {
    ForEachLiveComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}
void Engine::SendApplicationFocus(bool focused) {
    ForEachLiveComponent([focused](Component* c) { c->OnApplicationFocus(focused); });
}
void Engine::Quit(int code) {
    if (application_.quitRequested) return;
    application_.quitRequested = true;
    application_.quitCode = code;
    // Every awake component hears the quit, also one created in this very frame.
    std::vector<std::shared_ptr<Object>> snapshot;
    // The shared pointers keep each component alive through the loop, as one handler may destroy
    // another component; the flag is therefore tested again before the call.
    for (Component* c : components_)
        if (c && !c->destroying_ && c->awoken_) snapshot.push_back(c->shared_from_this());
    for (auto& o : snapshot) {
        auto* c = static_cast<Component*>(o.get());
        if (!c->destroying_) Guarded([c] { c->OnApplicationQuit(); });
    }
}

int Engine::AddLowMemoryListener(std::function<void()> fn) {
    const int id = nextLowMemoryId_++;
    lowMemoryListeners_.emplace(id, std::move(fn));
    return id;
}
void Engine::RemoveLowMemoryListener(int id) { lowMemoryListeners_.erase(id); }
void Engine::SendLowMemory() {
    // A copy, so that a listener may add or remove listeners. Unlike a ticker, one removed during
    // the pass is still called this time.
    auto copy = lowMemoryListeners_;
    for (auto& [id, fn] : copy) Guarded(fn);
}

// ---- scenes -----------------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { sceneBuilders_[name] = std::move(builder); }
bool Engine::HasScene(const std::string& name) const { return sceneBuilders_.count(name) != 0; }

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

Scene* Engine::GetSceneByName(const std::string& name) const {
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
        if ((*it)->loaded_ && (*it)->name() == name) return it->get();
    return nullptr;
}

bool Engine::SetActiveScene(Scene* scene) {
    // The argument is only compared, not followed, so null gives false. So does the persistent
    // scene, which is not in scenes_.
    for (auto& s : scenes_)
        if (s.get() == scene && s->loaded_) {
            activeScene_ = scene;
            return true;
        }
    return false;
}

Scene* Engine::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) {
        EngineLog::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        std::vector<SceneObject*> doomed;
        for (auto& obj : objects_)
            if (obj->scene_ != persistentScene_.get() && !obj->transform().parent()) doomed.push_back(obj.get());
        for (SceneObject* obj : doomed) DestroyNow(obj);
        for (auto& s : scenes_) s->loaded_ = false;
    }
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene* scene = scenes_.back().get();
    if (mode == LoadSceneMode::Single) {
        scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [](auto& s) { return !s->loaded_; }),
                      scenes_.end());
    }
    // An additive load also makes the new scene active, and does so before its builder runs.
    activeScene_ = scene;
    // A copy, because the builder may register the same name again and so replace the function
    // that is running. If it throws, the exception is logged and the scene is returned as far as
    // it was built.
    auto builder = it->second;
    Guarded([&] { builder(*scene); });
    return scene;
}

// ---- destruction ------------------------------------------------------------------------

void Engine::QueueDestroy(Object* target) {
    // A second request is ignored, and so is one for a child whose ancestor is already queued,
    // since the walk below marks the whole subtree.
    if (target->destroying_) return;
    if (auto* t = dynamic_cast<Transform*>(target)) {
        EngineLog::Error("Destroying the transform component is not permitted. Destroy the scene object instead.");
        (void)t;
        return;
    }
    target->destroying_ = true;
    if (auto* obj = dynamic_cast<SceneObject*>(target)) {
        std::vector<Transform*> stack{&obj->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            // The mark goes on the objects and not on their components, so Runs still lets those
            // be called until FlushDestroyed at the end of the frame.
            t->sceneObject()->destroying_ = true;
            for (Transform* c : t->children()) stack.push_back(c);
        }
    }
    pendingDestroy_.push_back(target);
}

void Engine::DestroyNow(Object* target) {
    if (target->destroyed_) return;
    if (dynamic_cast<Transform*>(target)) return;
    // Kept alive until the lists holding raw pointers to it are compacted below.
    std::shared_ptr<Object> keep;
    if (auto* obj = dynamic_cast<SceneObject*>(target)) {
        keep = obj->shared_from_this();
        DestroyObjectTree(obj);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        keep = c->shared_from_this();
        DestroyComponent(c);
        auto& comps = c->owner_->components_;
        comps.erase(std::remove_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; }), comps.end());
    }
    // The raw-pointer lists are swept before objects_ lets go of the children destroyed with the
    // target, as their components may be freed then.
    CompactComponents();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; }),
                   objects_.end());
}

void Engine::DestroyComponent(Component* c) {
    if (c->destroyed_) return;
    // Marked first, so the passes skip the component and a QueueDestroy from its own callbacks
    // does nothing. OnDisable runs only to match an earlier OnEnable. Removal from the lists is
    // left to the caller.
    c->destroying_ = true;
    StopRoutinesOf(c);
    if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        Guarded([&] { c->OnDisable(); });
    }
    if (c->awoken_) Guarded([&] { c->OnDestroy(); });
    c->destroyed_ = true;
    componentsDirty_ = true;
}

void Engine::DestroyObjectTree(SceneObject* obj) {
    if (obj->destroyed_) return;
    obj->destroying_ = true;
    // Children first.
    std::vector<Transform*> children = obj->transform().children();
    // Each child detaches itself from this transform at the end of its own call, hence the walk
    // over a copy.
    for (Transform* child : children) DestroyObjectTree(child->sceneObject());
    std::vector<std::shared_ptr<Component>> comps = obj->components_;
    // The last component in the list goes first. The transform is passed over and marked below, so
    // it is still there for the others' OnDestroy.
    for (auto it = comps.rbegin(); it != comps.rend(); ++it)
        if (!dynamic_cast<Transform*>(it->get())) DestroyComponent(it->get());
    obj->transform().DetachFromParent();
    obj->transform().destroyed_ = true;
    obj->SetActiveInHierarchy(false);
    obj->destroyed_ = true;
}

void Engine::CompactComponents() {
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    components_.erase(
        std::remove_if(components_.begin(), components_.end(), [](Component* c) { return !c || c->destroyed_; }),
        components_.end());
    for (auto* list : {&updateList_, &lateUpdateList_, &fixedUpdateList_})
        std::erase_if(*list, [](Component* c) { return c->destroyed_; });
    pendingStarts_.erase(
        std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), [](Component* c) { return c->destroyed_; }),
        pendingStarts_.end());
}

void Engine::FlushDestroyed() {
    // Repeats until the queue is empty, since OnDestroy may queue more; those go in the same
    // frame.
    while (!pendingDestroy_.empty()) {
        std::vector<Object*> batch;
        batch.swap(pendingDestroy_);
        std::vector<std::shared_ptr<Object>> keepAlive;
        // A batch may hold an object and one of its own components. Whichever goes first, the
        // shared pointers keep the other readable for the destroyed_ test below.
        for (Object* o : batch) keepAlive.push_back(o->shared_from_this());
        for (Object* o : batch) {
            if (o->destroyed_) continue;
            if (auto* obj = dynamic_cast<SceneObject*>(o)) {
                DestroyObjectTree(obj);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponent(c);
                auto& comps = c->owner_->components_;
                comps.erase(std::remove_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; }),
                            comps.end());
            }
        }
        CompactComponents();
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; }),
                       objects_.end());
    }
}

void Engine::DestroyAllObjects() {
    std::vector<SceneObject*> roots;
    for (auto& obj : objects_)
        if (!obj->transform().parent()) roots.push_back(obj.get());
    std::vector<std::shared_ptr<Object>> keepAlive;
    for (auto* r : roots) keepAlive.push_back(r->shared_from_this());
    for (auto* r : roots) DestroyObjectTree(r);
    // Queued entries may point to objects that are freed below, so they are dropped here.
    pendingDestroy_.clear();
    CompactComponents();
    objects_.clear();
}

// ---- routines ---------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    return StartRoutineHandle(owner, routine.Release());
}

RoutineId Engine::StartRoutineHandle(Component* owner, Routine::Handle handle) {
    if (!owner || owner->destroying_ || !owner->owner_ || !owner->owner_->activeInHierarchy_) {
        EngineLog::Error("Routine couldn't be started because its owner is inactive or destroyed");
        // The handle has no other owner by now, so a refused start must free the coroutine frame
        // too.
        handle.destroy();
        return 0;
    }
    const RoutineId id = nextRoutineId_++;
    routines_.push_back({id, handle, owner});
    // The first step runs inside the start call.
    RoutineEntry entry = routines_.back();
    // The entry is a copy, because the first step may start further routines, and growing
    // routines_ would invalidate a reference. A routine that ends within this step is freed at
    // once, though its id is still returned.
    if (!ResumeRoutine(entry)) StopRoutine(id);
    return id;
}

// A stopped routine's entry keeps its place with a null handle until the next compaction, so
// the per-frame passes can walk the list by index while routines start and stop.
void Engine::StopRoutine(RoutineId id) {
    auto it = std::find_if(routines_.begin(), routines_.end(), [id](auto& r) { return r.id == id && r.handle; });
    if (it == routines_.end()) return;
    // Emptied before the destroy call, which runs the destructors of the routine's locals: one
    // that stops the same id again then finds no live handle. The end-of-frame queue matches by
    // handle, so a stale one must not stay there.
    auto h = std::exchange(it->handle, {});
    endOfFrameQueue_.erase(std::remove(endOfFrameQueue_.begin(), endOfFrameQueue_.end(), h), endOfFrameQueue_.end());
    h.destroy();
}

void Engine::CompactRoutines() {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return !r.handle; }),
                    routines_.end());
}

void Engine::StopRoutinesOf(const Component* owner) {
    std::vector<RoutineId> ids;
    for (auto& r : routines_)
        if (r.owner == owner && r.handle) ids.push_back(r.id);
    for (RoutineId id : ids) StopRoutine(id);
}

void Engine::QueueEndOfFrame(Routine::Handle h) { endOfFrameQueue_.push_back(h); }

bool Engine::ResumeRoutine(RoutineEntry& entry) {
    // Saved and restored because a routine may start another inside its step, which nests this
    // call.
    Component* previous = currentRoutineOwner_;
    currentRoutineOwner_ = entry.owner;
    entry.handle.resume();
    currentRoutineOwner_ = previous;
    auto& promise = entry.handle.promise();
    // An exception that left the routine's body waits in the promise and is thrown again only to
    // read its text. Returning false makes the caller free the routine.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            EngineLog::Exception(e.what());
        } catch (...) {
            EngineLog::Exception("unknown exception in routine");
        }
        promise.error = nullptr;
        return false;
    }
    return !promise.done;
}

bool Engine::RoutineReady(const RoutineEntry& entry) const {
    const auto& w = entry.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame: return time_.frameCount > w.frame;
        // Follows the scaled clock, so a timeScale of 0 holds this wait while RealSeconds goes on.
        // Ten additions of 0.1 in doubles fall just short of 1.0; the 1e-9 keeps that from costing
        // another frame.
        case RoutineWait::Kind::ScaledSeconds: return time_.time + 1e-9 >= w.until;
        case RoutineWait::Kind::RealSeconds: return time_.realtimeSinceStartup + 1e-9 >= w.until;
        case RoutineWait::Kind::Until:
        case RoutineWait::Kind::Routine: return !w.predicate || w.predicate();
        // Resumed by RunEndOfFrame from its queue, not by the RunRoutines pass.
        case RoutineWait::Kind::EndOfFrame: return false;
    }
    return false;
}

void Engine::RunRoutines() {
    // Routines started during the pass have run their first step already: not visited again.
    const size_t count = routines_.size();
    // The current size need not be tested: StopRoutine only empties a handle, and entries are
    // removed after the loop.
    for (size_t i = 0; i < count; ++i) {
        if (!routines_[i].handle) continue;
        const RoutineId id = routines_[i].id;
        bool ready = false;
        try {
            ready = RoutineReady(routines_[i]);
        } catch (const std::exception& e) {
            // A predicate that throws ends its routine, which would otherwise be asked again in
            // the next frame.
            EngineLog::Exception(e.what());
            StopRoutine(id);
            continue;
        }
        if (!ready) continue;
        RoutineEntry entry = routines_[i];
        if (!ResumeRoutine(entry)) StopRoutine(id);
    }
    CompactRoutines();
}

void Engine::RunEndOfFrame() {
    std::vector<Routine::Handle> queue;
    // A routine that waits for the end of the frame again joins the emptied member queue, so it
    // resumes in the next frame and does not keep this loop going.
    queue.swap(endOfFrameQueue_);
    for (auto h : queue) {
        auto it = std::find_if(routines_.begin(), routines_.end(), [h](auto& r) { return r.handle == h; });
        if (it == routines_.end()) continue;
        RoutineEntry entry = *it;
        if (!ResumeRoutine(entry)) StopRoutine(entry.id);
    }
    CompactRoutines();
}

}  // namespace platform::engine
