#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace platform::uikit {

// A list of listeners called in the order they were added. AddListener returns an id for
// RemoveListener; listeners added or removed during Invoke take effect with the next call.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener fn) {
        const int id = nextId_++;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(int id) {
        listeners_.erase(
            std::remove_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; }),
            listeners_.end());
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& e : snapshot)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace platform::uikit
