#pragma once
#include "core/tables/SkillEventDataSeria.h"

namespace ArenaSLG::Skill {

class ISkillBackBoard;

// One timed step of a skill as its time line drives it.
class ISkillEvent {
public:
    virtual ~ISkillEvent() = default;
    virtual ISkillBackBoard* Context() const = 0;
    virtual const SkillEventDataSeria& Data() const = 0;
    virtual bool IsComplete() const = 0;
    virtual void OnInit() = 0;
    virtual void OnStart() = 0;
    virtual void OnUpdate(float deltaTime) = 0;
    virtual void OnBreakIn() = 0;
    virtual void OnComplete() = 0;
    virtual void Dispose() = 0;
};

}  // namespace ArenaSLG::Skill
