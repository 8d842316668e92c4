#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "core/events/Delegate.h"

namespace KDV::UI {

// An assignable action that several handlers can be combined into: assigning replaces them
// all, Add combines one more, Remove takes out the last one equal to it. Handlers run in the
// order they were combined; changes made during a call take effect with the next one.
template <class... Args>
class EventAction {
public:
    using Handler = Delegate<Args...>;

    EventAction() = default;
    EventAction(std::nullptr_t) {}
    EventAction(Handler handler) { Add(std::move(handler)); }

    void Add(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    void Remove(const Handler& handler) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if (*it == handler) {
                handlers_.erase(std::next(it).base());
                return;
            }
    }
    void Clear() { handlers_.clear(); }
    int count() const { return static_cast<int>(handlers_.size()); }
    explicit operator bool() const { return !handlers_.empty(); }

    template <class... CallArgs>
    void operator()(CallArgs&&... args) const {
        const auto snapshot = handlers_;
        for (const auto& h : snapshot) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace KDV::UI
