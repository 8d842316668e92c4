/*
 * Abstract tint interface: Init binds the scene object, SetMaterialMainColor applies a colour to
 * it and Revert takes that colour away again.
 */
#pragma once
#include "platform/engine/math/MathTypes.h"

namespace platform::engine {
class SceneObject;
}

namespace ArenaSLG::Comp::Base {

// Tints a unit's renderer.
class IRenderComp {
public:
    virtual ~IRenderComp() = default;
    virtual void Init(platform::engine::SceneObject* gameObject) = 0;
    virtual void SetMaterialMainColor(const platform::engine::Color& color) = 0;
    virtual void Revert() = 0;
};

}  // namespace ArenaSLG::Comp::Base
