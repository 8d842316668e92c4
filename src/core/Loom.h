#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "core/MonoSingleton.h"
#include "core/timers/DelayedQueueItem.h"

// Runs jobs on worker threads (at most maxThreads at once) and carries actions back to the
// main thread, where they run once per frame in the order queued. Queueing works from any
// thread; the queues are class-wide so workers never touch the component itself.
class Loom : public MonoSingleton<Loom> {
public:
    static constexpr int maxThreads = 8;

    static void QueueOnMainThread(std::function<void()> action);
    // `time` seconds of game time from now; exactly 0 joins the next frame's immediate batch.
    static void QueueOnMainThread(std::function<void()> action, float time);
    // Blocks the calling thread while maxThreads jobs run, until one of them ends. Always
    // answers no thread object (nullptr).
    static std::nullptr_t RunAsync(std::function<void()> action);
    // The body one worker runs for a job.
    static void RunAction(const std::function<void()>& action);

    static int numThreads() { return numThreads_.load(); }
    static size_t QueuedActionCount();
    static size_t QueuedDelayedCount();

    void Awake() override;
    void Update() override { FrameStep(); }
    void OnDestroy() override;
    // One dispatcher step: the immediate batch, then the delayed items that are due. An
    // action that throws ends the step; the actions after it stay queued for the next step.
    void FrameStep();

private:
    static double GameTimeForQueueing();
    void RunImmediate();
    void RunDelayed();

    static inline std::atomic<int> numThreads_{0};

    std::vector<std::function<void()>> _currentActions;
    std::vector<DelayedQueueItem> _currentDelayed;
};
