/*
 * Abstract animation interface that lets a caller drive clips without knowing the player behind
 * them: Init binds the scene object first, then Play picks a clip by its index.
 */
#pragma once
#include <string>

namespace platform::engine {
class SceneObject;
}

namespace ArenaSLG::Comp::Base {

// Plays a unit's animation clips by index.
class IAnimComp {
public:
    virtual ~IAnimComp() = default;
    virtual void Init(platform::engine::SceneObject* gameObject) = 0;
    virtual int GetAnimCount() = 0;
    virtual int GetAnimName(const std::string& name) = 0;
    virtual void Play(int animID, float speed, float blendTimer) = 0;
    virtual void Stop() = 0;
};

}  // namespace ArenaSLG::Comp::Base
