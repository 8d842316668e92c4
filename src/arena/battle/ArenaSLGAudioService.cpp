/*
 * Keeps one pair of play and stop callbacks and forwards sound calls to them; a later Register
 * replaces both.
 */
#include "arena/battle/ArenaSLGAudioService.h"

namespace ArenaSLG {

ArenaSLGAudioService::Entry& ArenaSLGAudioService::entry() {
    static Entry registered;
    return registered;
}

void ArenaSLGAudioService::Register(Play play, Stop stop) { entry() = Entry{std::move(play), std::move(stop)}; }

uint32_t ArenaSLGAudioService::PlayAudio(int soundConfigId, platform::engine::Transform* parent, uint32_t audioId) {
    const Entry& e = entry();
    // An empty std::function throws when called, so it is tested first.
    return e.play ? e.play(soundConfigId, parent, audioId) : 0;
}

void ArenaSLGAudioService::StopAudio(uint32_t audioId) {
    const Entry& e = entry();
    if (e.stop) e.stop(audioId);
}

}  // namespace ArenaSLG
