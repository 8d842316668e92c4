#pragma once
#include <cstdint>
#include <functional>

namespace platform::engine {
class Transform;
}

namespace ArenaSLG {

// How the battle's sound events reach the game's audio service, which sits above the arena in
// the link order: the start scene registers it. Without one, nothing plays (id 0).
class ArenaSLGAudioService {
public:
    using Play = std::function<uint32_t(int soundConfigId, platform::engine::Transform* parent, uint32_t audioId)>;
    using Stop = std::function<void(uint32_t audioId)>;

    static void Register(Play play, Stop stop);
    static uint32_t PlayAudio(int soundConfigId, platform::engine::Transform* parent, uint32_t audioId);
    static void StopAudio(uint32_t audioId);

private:
    struct Entry {
        Play play;
        Stop stop;
    };
    static Entry& entry();
};

}  // namespace ArenaSLG
