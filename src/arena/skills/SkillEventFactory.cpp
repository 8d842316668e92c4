/*
 * Maps a record's event id to a newly made event object. The time line calls it once for each
 * record it keeps, then stores the event and initializes it with the record and the backboard.
 */
#include "arena/skills/SkillEventFactory.h"

#include "arena/skills/EnumFormationSkillEventDefine.h"
#include "arena/skills/EventAnim.h"
#include "arena/skills/EventBodyEffect.h"
#include "arena/skills/EventCameraShake.h"
#include "arena/skills/EventCreatBullet.h"
#include "arena/skills/EventDamage.h"
#include "arena/skills/EventScreenFightMask.h"
#include "arena/skills/EventSound.h"
#include "arena/skills/EventUIHead.h"

namespace ArenaSLG::Formation::SkillEvent {

// The event comes back without its record or backboard; the caller must call Init before updating
// it.
std::shared_ptr<Skill::AbsSkillEvent> SkillEventFactory::CreateSkillEvent(int eventId) {
    using Kind = EnumFormationSkillEventDefine;
    switch (static_cast<Kind>(eventId)) {
        case Kind::BodyEffectEvent: return std::make_shared<EventBodyEffect>();
        case Kind::CameraShakeEvent: return std::make_shared<Skill::Event::EventCameraShake>();
        case Kind::DamageEvent: return std::make_shared<EventDamage>();
        case Kind::SoundEvent: return std::make_shared<Skill::Event::EventSound>();
        case Kind::AnimEvent: return std::make_shared<Skill::Event::EventAnim>();
        case Kind::UIHeadEvent: return std::make_shared<EventUIHead>();
        case Kind::ScreenFightMask: return std::make_shared<EventScreenFightMask>();
        case Kind::BulletEvent: return std::make_shared<EventCreatBullet>();
        // The time line skips a record that gets nullptr, so its end time does not lengthen the
        // skill either.
        default: return nullptr;
    }
}

}  // namespace ArenaSLG::Formation::SkillEvent
