#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace platform::uikit {

struct PointerEventData;

// A drag callback that several components can share: assigning replaces every handler,
// Add combines one with what is there and Remove takes that one out again.
class DragCallback {
public:
    using Handler = std::function<void(PointerEventData&)>;

    DragCallback& operator=(Handler fn) {
        handlers_.clear();
        if (fn) Add(std::move(fn));
        return *this;
    }
    int Add(Handler fn) {
        const int id = nextId_++;
        if (fn) handlers_.push_back({id, std::move(fn)});
        return id;
    }
    void Remove(int id) {
        handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; }),
                        handlers_.end());
    }
    int handlerCount() const { return static_cast<int>(handlers_.size()); }
    explicit operator bool() const { return !handlers_.empty(); }
    // Handlers added or removed by a handler take effect with the next call.
    void operator()(PointerEventData& e) const {
        const auto snapshot = handlers_;
        for (const auto& h : snapshot) h.fn(e);
    }

private:
    struct Entry {
        int id;
        Handler fn;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

}  // namespace platform::uikit
