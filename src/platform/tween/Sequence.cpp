/*
 * Keeps tweens and callbacks in a list sorted by start time and plays them from the sequence's own
 * progress. The building calls insert items and stretch duration_, which the base class then uses
 * to turn elapsed time into raw progress. Apply turns that back into a time and advances each item
 * that is due.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

namespace platform::tween {

// Marks the tween so the manager leaves it to this sequence. Its delay and duration are read here,
// so set them before adding: start 2, delay 0.5 and duration 1 stretch the sequence to 3.5.
void Sequence::Add(float start, TweenPtr t) {
    if (!t) return;
    t->inSequence_ = true;
    duration_ = std::max(duration_, start + t->delay_ + t->duration_);
    Item item;
    item.start = start;
    item.tween = std::move(t);
    // upper_bound places an item after those with an equal start, so ties run in the order they
    // were added.
    auto at = std::upper_bound(items_.begin(), items_.end(), start, [](float s, const Item& i) { return s < i.start; });
    items_.insert(at, std::move(item));
}

Sequence& Sequence::Append(TweenPtr t) {
    // Taken before Add stretches duration_, so that a following Join starts together with this
    // tween and not after it.
    lastStart_ = duration_;
    Add(lastStart_, std::move(t));
    return *this;
}
Sequence& Sequence::Join(TweenPtr t) {
    Add(lastStart_, std::move(t));
    return *this;
}
Sequence& Sequence::Insert(float atTime, TweenPtr t) {
    Add(std::max(0.0f, atTime), std::move(t));
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(duration_, std::move(fn)); }
Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    Item item;
    item.start = std::max(0.0f, atTime);
    item.callback = std::move(fn);
    duration_ = std::max(duration_, item.start);
    auto at =
        std::upper_bound(items_.begin(), items_.end(), item.start, [](float s, const Item& i) { return s < i.start; });
    items_.insert(at, std::move(item));
    return *this;
}
// Only moves the end, leaving a gap before the next Append; lastStart_ stays, so Join still lines
// up with the last appended tween.
Sequence& Sequence::AppendInterval(float seconds) {
    duration_ += std::max(0.0f, seconds);
    return *this;
}

void Sequence::Apply(float /*eased*/, float raw) {
    // The time line itself runs linearly; its items carry their own eases.
    const float time = raw >= 1 ? duration_ : raw * duration_;
    // A callback may drop the last outside handle, so the sequence holds itself until the loop is
    // over.
    auto self = shared_from_this();
    for (size_t i = 0; i < items_.size() && !killed_; ++i) {
        Item& item = items_[i];
        if (item.done || time < item.start) continue;
        if (item.callback) {
            // Set before the call, so a callback that completes the sequence from inside does not
            // run a second time.
            item.done = true;
            item.callback();
            continue;
        }
        const float want = time - item.start;
        const float delta = want - item.tween->elapsed_ - item.tween->delayElapsed_;
        if (!item.tween->Advance(std::max(0.0f, delta))) item.done = true;
    }
    position_ = time;
}

}  // namespace platform::tween
