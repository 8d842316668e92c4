#pragma once
#include <cstdint>
#include <functional>

#include "platform/engine/math/MathTypes.h"

namespace platform::engine {
class Transform;
}

namespace ArenaSLG::Formation::SkillEvent {
class EventBodyEffectData;
class AbsSkillEventData;
}  // namespace ArenaSLG::Formation::SkillEvent
namespace ArenaSLG::Skill::Event {
class EventAnimData;
}

namespace ArenaSLG::Skill {

// Who acts (Self) and who is acted on (Target) in a running skill, and the services its
// events use. A missing Self or Target makes the operations that need it do nothing.
class ISkillBackBoard {
public:
    using Vector3 = platform::engine::Vector3;
    using Quaternion = platform::engine::Quaternion;
    using EffectCallback = std::function<void(platform::engine::Transform*)>;

    virtual ~ISkillBackBoard() = default;
    virtual int64_t GetSelfUnitId() const = 0;
    virtual int64_t GetTargetUnitId() const = 0;
    virtual platform::engine::Transform* GetSelfTransform() const = 0;
    virtual platform::engine::Transform* GetTargetTransform() const = 0;
    virtual Vector3 GetSelfPosition() const = 0;
    virtual Vector3 GetTargetPosition() const = 0;
    virtual Quaternion GetSelfRotation() const = 0;
    virtual Quaternion GetTargetRotation() const = 0;
    virtual void AddEffect(const Formation::SkillEvent::EventBodyEffectData& data, EffectCallback callback) = 0;
    virtual void AddBullet(const Formation::SkillEvent::EventBodyEffectData& data) = 0;
    virtual void CameraMove(const Formation::SkillEvent::AbsSkillEventData& data) = 0;
    virtual void RevertCameraMove(const Formation::SkillEvent::AbsSkillEventData& data) = 0;
    virtual void PlayAnim(const Event::EventAnimData& data) = 0;
};

}  // namespace ArenaSLG::Skill
