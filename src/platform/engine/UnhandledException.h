#pragma once
#include <exception>
#include <functional>

namespace platform::engine {

// The process's unhandled-exception event: raised with an exception nobody caught, on the
// thread that raised it, before the process ends. Thread-safe.
class UnhandledException {
public:
    using Listener = std::function<void(const std::exception_ptr&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // Tells every listener; a listener's own failure is dropped.
    static void Raise(const std::exception_ptr& error);
    // Makes std::terminate raise the event for the exception in flight, then end the process.
    static void InstallTerminateHook();
};

}  // namespace platform::engine
