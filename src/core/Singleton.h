#pragma once
#include <atomic>
#include <memory>
#include <mutex>

#include "platform/engine/Engine.h"

// Base of the plain managers: one shared instance per type, created on first use.
//
// Creation runs under a per-type lock with a second check inside it, so concurrent first
// calls build exactly one instance; later reads take no lock (acquire load). A constructor
// that throws leaves the instance unset and the exception reaches the caller; the next call
// tries again. Creating the instance never runs Init: start-up calls it. The instance belongs
// to the run: it is dropped when the engine it was made under ends.
//
// T needs a parameterless constructor reachable from Singleton<T> (public, or private with
// `friend class Singleton<T>;`).
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (T* existing = t_.load(std::memory_order_acquire)) return *existing;
        std::lock_guard<std::mutex> lock(sycObj_);
        if (T* existing = t_.load(std::memory_order_relaxed)) return *existing;
        auto created = std::unique_ptr<T>(new T());  // may throw: nothing is stored then
        T* raw = created.get();
        Storage() = std::move(created);
        t_.store(raw, std::memory_order_release);
        if (platform::engine::Engine::HasCurrent())
            platform::engine::Engine::Current().AtEnd(&Singleton::ResetForTests);
        return *raw;
    }
    // Whether the instance exists (without creating it).
    static bool HasInstance() { return t_.load(std::memory_order_acquire) != nullptr; }

    virtual void Init() {}
    virtual ~Singleton() = default;

    // Drops the instance, as a process restart would (no other thread may hold it): at the end
    // of its engine, and in tests that run without one.
    static void ResetForTests() {
        std::lock_guard<std::mutex> lock(sycObj_);
        t_.store(nullptr, std::memory_order_release);
        Storage().reset();
    }

protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static std::unique_ptr<T>& Storage() {
        static std::unique_ptr<T> owned;
        return owned;
    }
    static inline std::atomic<T*> t_{nullptr};
    static inline std::mutex sycObj_;
};
