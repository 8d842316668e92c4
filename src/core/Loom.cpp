/*
 * Carries work in two directions: RunAsync hands jobs to a worker pool, and QueueOnMainThread puts
 * actions in class-wide queues that FrameStep drains. An action goes to the immediate queue or,
 * with a nonzero time, to the delayed queue under its due time. Each step takes a batch under the
 * queue's lock and runs it with the lock released, so a running action may queue more work. Awake
 * has to run on the main thread, because it records the calling thread as such.
 */
#include "core/Loom.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <thread>

#include "platform/engine/Check.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/ThreadPool.h"

namespace {
// Class-wide state shared by every thread. Each queue has its own lock, held only to append
// or to take a batch; counts are mirrored atomically so the frame step can look without it.
struct LoomShared {
    std::mutex actionsLock;
    std::vector<std::function<void()>> actions;
    std::atomic<size_t> actionCount{0};

    std::mutex delayedLock;
    std::vector<DelayedQueueItem> delayed;
    std::atomic<size_t> delayedCount{0};

    // Game time seen by the last frame step, for callers off the main thread.
    std::atomic<double> gameTime{0};
    // Until Awake stores an id, this matches no running thread, so queueing uses the stored
    // gameTime.
    std::atomic<std::thread::id> mainThread{};

    // Free worker slots; RunAsync waits here while all maxThreads jobs run.
    std::mutex slotsLock;
    // Signalled by RunAction after it gives a slot back; the waiter checks numThreads_ again under
    // slotsLock.
    std::condition_variable slotFreed;

    std::once_flag poolOnce;
    std::unique_ptr<platform::engine::ThreadPool> pool;
};

LoomShared& Shared() {
    static LoomShared shared;
    return shared;
}

platform::engine::ThreadPool& Pool() {
    auto& s = Shared();
    // Several threads may ask for the pool first; call_once lets one of them build it while the
    // others wait.
    std::call_once(s.poolOnce, [&] { s.pool = std::make_unique<platform::engine::ThreadPool>(Loom::maxThreads); });
    return *s.pool;
}

// Puts `rest` back in front of what was queued meanwhile, keeping the order.
template <class T>
void Requeue(std::mutex& lock, std::vector<T>& queue, std::atomic<size_t>& count, std::vector<T> rest) {
    if (rest.empty()) return;
    std::lock_guard guard(lock);
    // Example: with C and D left over and E queued meanwhile, the queue becomes C, D, E.
    for (auto& item : queue) rest.push_back(std::move(item));
    queue = std::move(rest);
    count.store(queue.size());
}
}  // namespace

double Loom::GameTimeForQueueing() {
    auto& s = Shared();
    // The engine clock is read only on the main thread. Other threads get the time stored by the
    // last step, which can lag by a frame.
    if (std::this_thread::get_id() == s.mainThread.load() && platform::engine::Engine::HasCurrent())
        return platform::engine::Time::timeAsDouble();
    return s.gameTime.load();
}

void Loom::QueueOnMainThread(std::function<void()> action) { QueueOnMainThread(std::move(action), 0.0f); }

void Loom::QueueOnMainThread(std::function<void()> action, float time) {
    auto& s = Shared();
    // A negative time is not caught here: it goes to the delayed queue with a due time already
    // past.
    if (time == 0.0f) {
        std::lock_guard guard(s.actionsLock);
        s.actions.push_back(std::move(action));
        s.actionCount.store(s.actions.size());
        return;
    }
    // Example: at game time 12.5 a time of 2 gives a due time of 14.5.
    const float due = static_cast<float>(GameTimeForQueueing() + time);
    std::lock_guard guard(s.delayedLock);
    s.delayed.push_back({due, std::move(action)});
    s.delayedCount.store(s.delayed.size());
}

std::nullptr_t Loom::RunAsync(std::function<void()> action) {
    auto& s = Shared();
    {
        std::unique_lock lock(s.slotsLock);
        // The count is tested and raised under the same lock, so two callers can't both take the
        // last slot. With 7 jobs running one caller passes and makes it 8; the next one waits.
        s.slotFreed.wait(lock, [] { return numThreads_.load() < maxThreads; });
        numThreads_.fetch_add(1);
    }
    Pool().Submit([action = std::move(action)] { RunAction(action); });
    return nullptr;
}

// Expects a slot already taken by RunAsync, since it gives one back at the end. Exceptions are
// logged and stopped here so that the code releasing the slot is still reached; an empty action
// simply frees its slot.
void Loom::RunAction(const std::function<void()>& action) {
    try {
        if (action) action();
    } catch (const std::exception& e) {
        // A job's failure is its own business; the slot is given back either way.
        platform::engine::EngineLog::Exception(std::string("Loom job failed: ") + e.what());
    } catch (...) {
        platform::engine::EngineLog::Exception("Loom job failed: unknown exception");
    }
    auto& s = Shared();
    {
        std::lock_guard lock(s.slotsLock);
        KDV_CHECK(numThreads_.load() > 0, "a Loom job ended without holding a slot");
        numThreads_.fetch_sub(1);
    }
    // One ended job frees one slot, so waking a single waiter is enough.
    s.slotFreed.notify_one();
}

size_t Loom::QueuedActionCount() { return Shared().actionCount.load(); }
size_t Loom::QueuedDelayedCount() { return Shared().delayedCount.load(); }

void Loom::Awake() {
    MonoSingleton<Loom>::Awake();
    auto& s = Shared();
    s.mainThread.store(std::this_thread::get_id());
    s.gameTime.store(platform::engine::Time::timeAsDouble());
}

void Loom::OnDestroy() {
    MonoSingleton<Loom>::OnDestroy();
    if (mInstance.Get() != this) return;  // a stray second component owns no queue
    // Actions left for a gone dispatcher would otherwise run under the next one.
    auto& s = Shared();
    {
        std::lock_guard guard(s.actionsLock);
        s.actions.clear();
        s.actionCount.store(0);
    }
    {
        std::lock_guard guard(s.delayedLock);
        s.delayed.clear();
        s.delayedCount.store(0);
    }
}

void Loom::FrameStep() {
    if (mInstance.Get() != this) return;  // only the registered dispatcher runs the queues
    // Stored before the queues run, so work queued from other threads during this step is timed
    // from the current frame. An exception from RunImmediate leaves the step before RunDelayed.
    Shared().gameTime.store(platform::engine::Time::timeAsDouble());
    RunImmediate();
    RunDelayed();
}

void Loom::RunImmediate() {
    auto& s = Shared();
    // Skips the lock on idle frames. An append that this read just misses is picked up by the next
    // step.
    if (s.actionCount.load() == 0) return;
    {
        std::lock_guard guard(s.actionsLock);
        _currentActions.clear();
        // The swap empties the shared queue in one move, so actions queued by this batch wait for
        // the next step instead of extending this one.
        _currentActions.swap(s.actions);
        s.actionCount.store(0);
    }
    for (size_t i = 0; i < _currentActions.size(); ++i) {
        try {
            if (_currentActions[i]) _currentActions[i]();
        } catch (...) {
            // Example: if B throws in the batch A, B, C, i is 1 and only C is put back. B is
            // dropped and not tried again, and C goes ahead of anything A or B queued.
            std::vector<std::function<void()>> rest(std::make_move_iterator(_currentActions.begin() + i + 1),
                                                    std::make_move_iterator(_currentActions.end()));
            _currentActions.clear();
            Requeue(s.actionsLock, s.actions, s.actionCount, std::move(rest));
            throw;
        }
    }
    _currentActions.clear();
}

void Loom::RunDelayed() {
    auto& s = Shared();
    if (s.delayedCount.load() == 0) return;
    const float now = platform::engine::Time::time();
    {
        std::lock_guard guard(s.delayedLock);
        _currentDelayed.clear();
        std::vector<DelayedQueueItem> notDue;
        // Splits the queue without sorting it. At time 10, items due at 10, 12 and 9.5 give a
        // batch of 10 then 9.5, and 12 stays: due items run in the order queued, not by due time.
        for (auto& item : s.delayed) (item.time <= now ? _currentDelayed : notDue).push_back(std::move(item));
        s.delayed = std::move(notDue);
        s.delayedCount.store(s.delayed.size());
    }
    for (size_t i = 0; i < _currentDelayed.size(); ++i) {
        try {
            if (_currentDelayed[i].action) _currentDelayed[i].action();
        } catch (...) {
            // As in RunImmediate, the item that threw is dropped. The later ones return to the
            // queue with their old due times, so they are due again at the next step.
            std::vector<DelayedQueueItem> rest(std::make_move_iterator(_currentDelayed.begin() + i + 1),
                                               std::make_move_iterator(_currentDelayed.end()));
            _currentDelayed.clear();
            Requeue(s.delayedLock, s.delayed, s.delayedCount, std::move(rest));
            throw;
        }
    }
    _currentDelayed.clear();
}
