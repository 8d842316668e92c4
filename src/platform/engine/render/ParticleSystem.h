#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {

// A particle effect. The headless engine simulates nothing and draws nothing: it marks the
// object whose renderer draws the particles and keeps the effect's play state and time.
class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.0f;  // seconds of one emission cycle
    };
    MainModule main;

    // Templates set nothing; copies carry the main module.
    template <class D>
    static void DescribeFields(D& d) {
        d.Field("main", &ParticleSystem::main, platform::engine::FieldUse::Copy);
    }

    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_; }
    float time() const { return time_; }

    // Jumps to t seconds (from 0 with restart) on this system and, with children, on every
    // system below it; the systems stand paused there.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);

private:
    template <class Fn>
    void ForEach(bool withChildren, Fn fn);

    bool playing_ = false;
    float time_ = 0;
};

}  // namespace platform::engine
