#pragma once
#include <cstdint>

namespace platform::engine {
class SceneObject;
}

namespace ArenaSLG {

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
};

}  // namespace ArenaSLG
