#pragma once

namespace platform::engine {
class SceneObject;
}

namespace ArenaSLG {

class UnitCompManager;

// What a unit component needs of the unit that holds it: its object and its component manager.
// The unit implements it.
class IUnitCompHost {
public:
    virtual ~IUnitCompHost() = default;
    virtual platform::engine::SceneObject* UnitGameObject() const = 0;
    virtual UnitCompManager& CompManager() = 0;
};

}  // namespace ArenaSLG
