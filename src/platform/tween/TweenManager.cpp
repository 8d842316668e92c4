/*
 * Holds the running tweens and advances them once per Tick, each on its own choice of time scale.
 * Tween callbacks may add or kill tweens, so the loops that can trigger them walk a copy of the
 * list. Ended tweens stay in tweens_ until the sweep at the end of Tick, which is why the queries
 * test IsActive.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <exception>

#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineService.h"

namespace platform::tween {

TweenManager& TweenManager::Instance() { return engine::EngineService<TweenManager>::Get(); }

void TweenManager::Add(TweenPtr t) {
    if (t) tweens_.push_back(std::move(t));
}

void TweenManager::Tick() {
    const auto& time = engine::Engine::Current().time();
    // A tween added by a callback in this loop is not in the copy and first moves on the next
    // Tick.
    const auto snapshot = tweens_;
    for (const auto& t : snapshot) {
        // Checked here again because an earlier tween of this pass may have killed this one or put
        // it in a sequence.
        if (t->inSequence() || !t->IsActive()) continue;
        const float dt = static_cast<float>(t->isUnscaled() ? time.unscaledDeltaTime : time.deltaTime);
        try {
            t->Advance(dt);
        } catch (const std::exception& e) {
            // One failing callback must not stop the other tweens of the frame.
            engine::EngineLog::Exception(std::string("tween: ") + e.what());
            t->Kill(false);
        }
    }
    // Tweens taken over by a sequence leave the list too; the sequence holds its own pointer to
    // them.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const TweenPtr& t) { return t->inSequence() || !t->IsActive(); }),
                  tweens_.end());
}

int TweenManager::Kill(const void* key, bool complete) {
    // A null key would match tweens that have no target or no id.
    if (!key) return 0;
    int count = 0;
    const auto snapshot = tweens_;
    for (const auto& t : snapshot) {
        if (t->inSequence() || !t->IsActive()) continue;
        // Compares the address of the engine::Object part, so for a target that is the pointer to
        // pass as key.
        if (static_cast<const void*>(t->target()) == key || t->id() == key) {
            t->Kill(complete);
            ++count;
        }
    }
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    // Tweens that callbacks add meanwhile are not in the copy and keep running.
    const auto snapshot = tweens_;
    for (const auto& t : snapshot)
        if (!t->inSequence() && t->IsActive()) {
            t->Kill(complete);
            ++count;
        }
    return count;
}

int TweenManager::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const TweenPtr& t) { return !t->inSequence() && t->IsActive(); }));
}

// A tween inside a sequence does not count even while it moves; only the sequence's own target or
// id is matched.
bool TweenManager::IsTweening(const void* key) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [key](const TweenPtr& t) {
        return !t->inSequence() && t->IsActive() && (static_cast<const void*>(t->target()) == key || t->id() == key);
    });
}

}  // namespace platform::tween
