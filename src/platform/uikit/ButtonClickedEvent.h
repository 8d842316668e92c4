#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace platform::uikit {

// A button's argument-less event, with the listener calls of UIEvent. Besides the listeners
// added at run time it has persistent listeners, the ones an object template sets up: they
// run first and RemoveAllListeners leaves them in place. Some controls behave differently
// when persistent listeners exist.
class ButtonClickedEvent {
public:
    using Listener = std::function<void()>;

    int AddListener(Listener fn) { return Add(listeners_, std::move(fn)); }
    void RemoveListener(int id) {
        RemoveListeners([&](int entry, const Listener&) { return entry == id; });
    }
    // Removes the run-time listeners for which pred(id, listener) holds.
    template <class Pred>
    void RemoveListeners(Pred&& pred) {
        listeners_.erase(
            std::remove_if(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return pred(e.id, e.fn); }),
            listeners_.end());
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    int AddPersistentListener(Listener fn) { return Add(persistent_, std::move(fn)); }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }

    // Listeners added or removed during a call take effect with the next one.
    void Invoke() const {
        const auto persistent = persistent_;
        const auto listeners = listeners_;
        for (const auto& e : persistent)
            if (e.fn) e.fn();
        for (const auto& e : listeners)
            if (e.fn) e.fn();
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    int Add(std::vector<Entry>& list, Listener fn) {
        const int id = nextId_++;
        list.push_back({id, std::move(fn)});
        return id;
    }
    std::vector<Entry> persistent_;
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace platform::uikit
