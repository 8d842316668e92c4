#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/EngineState.h"
#include "platform/engine/scene/Object.h"
#include "platform/engine/scene/Routine.h"
#include "platform/engine/scene/Scene.h"

namespace platform::engine {

class Component;
class SceneObject;
class ThreadPool;

enum class LoadSceneMode { Single, Additive };
// Where in the frame a ticker runs: services (web requests, bundle loads, downloads) tick
// before the components' Update so results are seen in the same frame.
enum class TickPhase { BeforeUpdate, AfterLateUpdate };

// Owns the scenes, the objects, the frame loop and the clocks. One engine is current per
// process (tests make one per test). Headless and deterministic: Step(dt) runs one frame.
class Engine {
public:
    struct Options {
        std::string persistentDataPath;
        std::string streamingAssetsPath;
        int workerThreads = 4;
    };
    Engine();
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // One frame: input snapshot, tickers, fixed steps, Start/Update, routines, LateUpdate,
    // end of frame (end-of-frame waits, deferred destruction).
    void Step(double dt);
    void StepFrames(int frames, double dt);
    // Real clock for realtimeSinceStartup (seconds); unset, it advances by each frame's dt.
    void SetRealClock(std::function<double()> clock) { realClock_ = std::move(clock); }
    // realtimeSinceStartup now: the real clock when one is set (a phase that ends within one
    // frame still measures its time), else the frame's value.
    double RealtimeNow() const { return realClock_ ? realClock_() - realStart_ : time_.realtimeSinceStartup; }

    TimeState& time() { return time_; }
    ScreenState& screen() { return screen_; }
    DeviceState& device() { return device_; }
    ApplicationState& application() { return application_; }
    InputState& input() { return input_; }
    ThreadPool& threadPool();

    // Scenes. A registered scene is built by its builder when loaded; Single mode destroys
    // every object that is not marked to survive scene loads.
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    Scene* activeScene() const { return activeScene_; }
    // The loaded scene of that name (the last loaded when several share it), or nullptr.
    Scene* GetSceneByName(const std::string& name) const;
    // Makes a loaded scene the active one; false for none or a scene that is not loaded.
    bool SetActiveScene(Scene* scene);
    Scene* persistentScene() const { return persistentScene_.get(); }
    std::vector<Scene*> loadedScenes() const;

    // Services that tick every frame.
    int AddTicker(std::function<void()> tick, TickPhase phase = TickPhase::BeforeUpdate);
    void RemoveTicker(int id);
    // Thread-safe: runs `action` on the main thread at the start of the next frame.
    void PostToMainThread(std::function<void()> action);

    // Application events, sent to every active component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void Quit(int code = 0);
    // Low-memory warning listeners (the phone's low-memory event).
    int AddLowMemoryListener(std::function<void()> fn);
    void RemoveLowMemoryListener(int id);
    void SendLowMemory();
    // Thread-safe: `reset` runs when this engine ends, after its objects, routines and workers
    // are gone, the last registered first. Process-wide state of a run (singletons, caches)
    // registers here, so a new engine in the same process starts from nothing.
    void AtEnd(std::function<void()> reset);

    // Objects.
    const std::vector<std::shared_ptr<SceneObject>>& objects() const { return objects_; }
    size_t LiveObjectCount() const { return objects_.size(); }
    void DestroyAllObjects();

    // Internal (SceneObject, Component, routines).
    void Register(std::shared_ptr<SceneObject> obj);
    void RegisterComponent(Component* c);
    void QueueDestroy(Object* target);
    void DestroyNow(Object* target);
    RoutineId StartRoutine(Component* owner, Routine routine);
    RoutineId StartRoutineHandle(Component* owner, Routine::Handle handle);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component* owner);
    void QueueEndOfFrame(Routine::Handle h);
    Component* currentRoutineOwner() const { return currentRoutineOwner_; }

private:
    struct RoutineEntry {
        RoutineId id;
        Routine::Handle handle;
        Component* owner;
    };
    struct Ticker {
        int id;
        TickPhase phase;
        std::function<void()> fn;
    };

    void RunTickers(TickPhase phase);
    void RunAtEnd();
    void DrainMainThreadPosts();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunFixedUpdates();
    void RunRoutines();
    void RunEndOfFrame();
    void CompactRoutines();
    void FlushDestroyed();
    bool ResumeRoutine(RoutineEntry& entry);  // false when the routine has ended
    bool RoutineReady(const RoutineEntry& entry) const;
    void DestroyObjectTree(SceneObject* obj);
    void DestroyComponent(Component* c);
    void CompactComponents();
    // Started, enabled, not being destroyed and on an active object: the passes call it.
    static bool Runs(const Component* c);
    template <class Fn>
    void ForEachLiveComponent(Fn&& fn);
    template <class Fn>
    void RunFramePass(std::vector<Component*>& list, uint8_t hook, Fn&& fn);

    Options options_;
    TimeState time_;
    ScreenState screen_;
    DeviceState device_;
    ApplicationState application_;
    InputState input_;
    std::function<double()> realClock_;
    double realStart_ = 0;
    double fixedAccumulator_ = 0;

    std::vector<std::shared_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;  // in creation order; nullptr once destroyed
    // The components that may still have each per-frame hook, in creation order: one whose class
    // turns out not to override it leaves the list after its first call.
    std::vector<Component*> updateList_, lateUpdateList_, fixedUpdateList_;
    std::vector<Component*> pendingStarts_;
    std::vector<Object*> pendingDestroy_;
    bool componentsDirty_ = false;

    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistentScene_;
    Scene* activeScene_ = nullptr;

    std::vector<RoutineEntry> routines_;
    std::vector<Routine::Handle> endOfFrameQueue_;
    RoutineId nextRoutineId_ = 1;
    Component* currentRoutineOwner_ = nullptr;

    std::vector<Ticker> tickers_;
    int nextTickerId_ = 1;
    std::map<int, std::function<void()>> lowMemoryListeners_;
    int nextLowMemoryId_ = 1;

    std::mutex atEndMutex_;
    std::vector<std::function<void()>> atEnd_;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::unique_ptr<ThreadPool> threadPool_;
    Engine* previous_ = nullptr;
};

}  // namespace platform::engine
