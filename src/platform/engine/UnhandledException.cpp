/*
 * Keeps a process-wide table of listeners and passes uncaught exceptions to them. Once the hook is
 * installed, std::terminate enters OnTerminate, which raises the event and then ends the process
 * through the earlier handler or abort.
 */
#include "platform/engine/UnhandledException.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace platform::engine {
namespace {
struct Hub {
    std::mutex mutex;
    std::map<int, UnhandledException::Listener> listeners;
    int nextId = 1;
    std::once_flag hookOnce;
    std::terminate_handler previous = nullptr;
};
Hub& TheHub() {
    static Hub hub;
    return hub;
}

[[noreturn]] void OnTerminate() {
    // Terminate can be called with no exception in flight; the listeners are then not told.
    if (auto error = std::current_exception()) UnhandledException::Raise(error);
    auto previous = TheHub().previous;
    if (previous) previous();
    std::abort();
}
}  // namespace

int UnhandledException::AddListener(Listener listener) {
    auto& hub = TheHub();
    std::lock_guard lock(hub.mutex);
    const int id = hub.nextId++;
    hub.listeners.emplace(id, std::move(listener));
    return id;
}

void UnhandledException::RemoveListener(int id) {
    auto& hub = TheHub();
    std::lock_guard lock(hub.mutex);
    hub.listeners.erase(id);
}

void UnhandledException::Raise(const std::exception_ptr& error) {
    // Listeners run from a copy taken under the lock, so one may add or remove listeners without
    // deadlocking on the non-recursive mutex.
    std::vector<Listener> listeners;
    {
        auto& hub = TheHub();
        std::lock_guard lock(hub.mutex);
        for (auto& [id, l] : hub.listeners) listeners.push_back(l);
    }
    for (auto& l : listeners) {
        try {
            l(error);
        } catch (...) {
        }
    }
}

void UnhandledException::InstallTerminateHook() {
    auto& hub = TheHub();
    // Installing twice would record OnTerminate as its own predecessor, and it would call itself
    // without end.
    std::call_once(hub.hookOnce, [&] { hub.previous = std::set_terminate(&OnTerminate); });
}

}  // namespace platform::engine
