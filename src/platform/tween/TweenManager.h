#pragma once
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"

namespace platform::tween {

// Runs the tweens of one engine each frame (an engine ticker before the components'
// update), on scaled or unscaled delta time.
class TweenManager {
public:
    static constexpr engine::TickPhase kTickPhase = engine::TickPhase::BeforeUpdate;
    static TweenManager& Instance();

    void Add(TweenPtr t);
    void Tick();
    // Ends the tweens of a target (or id); returns how many.
    int Kill(const void* targetOrId, bool complete = false);
    int KillAll(bool complete = false);
    int activeCount() const;
    bool IsTweening(const void* targetOrId) const;

private:
    std::vector<TweenPtr> tweens_;
};

}  // namespace platform::tween
