/*
 * Starts the record's sound with the addressed transform as parent and keeps the play id, so that
 * completion or disposal can stop it.
 */
#include "arena/skills/EventSound.h"

#include "arena/battle/ArenaSLGAudioService.h"
#include "arena/skills/ISkillBackBoard.h"

namespace ArenaSLG::Skill::Event {

void EventSound::OnInit() {
    mEventData.SetBaseData(Data());
    mEventData.Target = static_cast<EnumSkillEventTarget>(Data().targetType);
    mEventData.SoundId = Data().soundId;
    mValid = Formation::SkillEvent::AbsSkillEventData::ReadOffset(Data(), mEventData.Offset);
}

void EventSound::OnStart() {
    // A bad offset or a sound id of 0 or less plays nothing and leaves the play id at 0.
    if (!mValid || mEventData.SoundId <= 0) return;
    // Stays null for the other target kinds and without a context.
    platform::engine::Transform* parent = nullptr;
    if (Context() && mEventData.Target == EnumSkillEventTarget::Target) parent = Context()->GetTargetTransform();
    if (Context() && mEventData.Target == EnumSkillEventTarget::Self) parent = Context()->GetSelfTransform();
    playSoundId = ArenaSLGAudioService::PlayAudio(mEventData.SoundId, parent, 0);
}

void EventSound::StopSound() {
    if (playSoundId == 0) return;
    ArenaSLGAudioService::StopAudio(playSoundId);
    // With the id back at 0, a dispose after completion doesn't stop the sound a second time.
    playSoundId = 0;
}

}  // namespace ArenaSLG::Skill::Event
