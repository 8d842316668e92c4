#pragma once
#include <functional>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform::tween {

// Tweens and callbacks on one time line. Append places after the current end, Join with
// the last appended item, Insert at a time. Items run in time order; a callback runs in
// the frame the time line passes it.
class Sequence : public Tween {
public:
    Sequence() : Tween(0) {}
    Sequence& Append(TweenPtr t);
    Sequence& Join(TweenPtr t);
    Sequence& Insert(float atTime, TweenPtr t);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);
    Sequence& AppendInterval(float seconds);

protected:
    void Apply(float eased, float raw) override;

private:
    struct Item {
        float start = 0;
        TweenPtr tween;  // or
        std::function<void()> callback;
        bool done = false;
    };
    void Add(float start, TweenPtr t);
    std::vector<Item> items_;
    float lastStart_ = 0;
    float position_ = 0;  // time line position already applied
};

}  // namespace platform::tween
