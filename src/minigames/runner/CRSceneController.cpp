/*
 * Moves its own transform toward negative z each frame while a march is on. The scripts start,
 * change and stop the march; Update only applies the stored velocity.
 */
#include "minigames/runner/CRSceneController.h"

#include <cfenv>
#include <cmath>

#include "platform/engine/EngineState.h"
#include "platform/engine/scene/Transform.h"

namespace CR {

namespace {
// Two decimals, midpoints to the even neighbour (the default rounding mode of nearbyint).
float RoundToCents(float value) {
    // For example, 1.125 becomes 112.5, which rounds to the even 112 and gives 1.12.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}
}  // namespace

void SceneController::StartMarch(float speed) {
    if (mMarching) {
        ModifyMarch(speed);
        return;
    }
    mMarching = true;
    // The sign of the speed is dropped: 5 and -5 both march at -5 along z.
    mMarchVelocity = {0, 0, -std::abs(speed)};
}

void SceneController::ModifyMarch(float speed) {
    if (mMarching) mMarchVelocity = {0, 0, -std::abs(speed)};
}

void SceneController::StopMarch() {
    if (!mMarching) return;
    mMarching = false;
    mMarchVelocity = {0, 0, 0};
}

void SceneController::Update() {
    if (!mMarching) return;
    platform::engine::Vector3 p = transform().position() + mMarchVelocity * platform::engine::Time::deltaTime();
    p.z = RoundToCents(p.z);
    transform().SetPosition(p);
}

}  // namespace CR
