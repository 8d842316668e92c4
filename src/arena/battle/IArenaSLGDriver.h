#pragma once
#include <cstdint>
#include <memory>

namespace platform::engine {
class SceneObject;
}

namespace ArenaSLG {

class ArenaSLGBulletBase;
class ArenaSLGCamera;
class ArenaSLGFormation;
class ArenaSLGUnit;

// What the scripts' entry and the shared helpers need of the running battle driver. The
// driver registers how it is found (ArenaSLGDriverRegistry); with none, there is no battle.
class IArenaSLGDriver {
public:
    virtual ~IArenaSLGDriver() = default;
    virtual void StartPlay() = 0;
    virtual void ChangeFormations(int useSoldierType, int side, float time) = 0;
    virtual void Finish() = 0;
    // The scene object the driver lives on (destroyed when the scripts leave the battle).
    virtual platform::engine::SceneObject* DriverObject() = 0;
    // A random live soldier of that unit's formation; nullptr when it has no formation.
    virtual ArenaSLGUnit* RanGetLiveUnit(int64_t unitId) = 0;

    // What units and skill events ask of the running battle.
    virtual ArenaSLGFormation* GetFormation(int64_t unitId) const = 0;
    // The driver moves the bullet from now on and completes it.
    virtual void AddBullet(std::shared_ptr<ArenaSLGBulletBase> bullet) = 0;
    virtual bool IsBattleSkip() const = 0;
    // The battle camera rig and the skill camera object; nullptr when the scene has none.
    virtual ArenaSLGCamera* SLGCamera() const = 0;
    virtual platform::engine::SceneObject* SkillCamera() const = 0;
};

}  // namespace ArenaSLG
