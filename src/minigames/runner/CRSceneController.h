#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"

namespace CR {

// Scrolls the runner track backward along z at the march speed.
class SceneController : public platform::engine::Component {
public:
    // Nothing set in templates: the scene is set up at run time.
    template <class D>
    static void DescribeFields(D&) {}

    bool mMarching = false;
    platform::engine::Vector3 mMarchVelocity{0, 0, 0};

    void StartMarch(float speed);
    void ModifyMarch(float speed);
    void StopMarch();

    void Update() override;
};

}  // namespace CR
