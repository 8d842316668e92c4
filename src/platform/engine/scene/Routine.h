#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform::engine {

using RoutineId = int64_t;

// What a suspended routine waits for. The engine's routine runner checks it each frame.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Until, EndOfFrame, Routine };
    Kind kind = Kind::NextFrame;
    double until = 0;                 // Time.time or realtimeSinceStartup to reach
    int64_t frame = 0;                // frame in which the wait began
    std::function<bool()> predicate;  // Until / Routine (child done)
};

// A resumable routine written as a C++20 coroutine:
//   Routine Blink(...) { co_await NextFrame{}; co_await WaitForSeconds{0.5}; }
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        bool done = false;
        std::shared_ptr<bool> doneFlag = std::make_shared<bool>(false);

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            *doneFlag = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.promise().done; }
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await on another routine: the child starts at once on the same owner and the
    // parent resumes once it has finished.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

namespace detail {
template <RoutineWait::Kind K>
struct SimpleWait {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Awaitables.
struct NextFrame : detail::SimpleWait<RoutineWait::Kind::NextFrame> {};
struct WaitForEndOfFrame : detail::SimpleWait<RoutineWait::Kind::EndOfFrame> {};
struct WaitForSeconds : detail::SimpleWait<RoutineWait::Kind::ScaledSeconds> {
    explicit WaitForSeconds(double s) { seconds = s; }
};
struct WaitForSecondsRealtime : detail::SimpleWait<RoutineWait::Kind::RealSeconds> {
    explicit WaitForSecondsRealtime(double s) { seconds = s; }
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Waits for any asynchronous operation that answers isDone().
template <class Op>
WaitUntil WaitFor(std::shared_ptr<Op> op) {
    return WaitUntil{[op] { return !op || op->isDone(); }};
}

}  // namespace platform::engine
