#include "minigames/runner/CRUtils.h"
#include "minigames/runner/RunnerBindings_lua.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/ScriptEnv.h"

// The out hit comes back as a second result: the hit point, or nil when nothing was hit.
void BindCRUtils(platform::script::ScriptEnv& env) {
    using platform::engine::Camera;
    using platform::engine::Vector3;
    env.BindClass<CR::Utils>("CR.Utils")
        .StaticFunction("RaycastSceneCollider", [](Vector3 screen, Camera* camera, int mask) {
            platform::engine::RaycastHit hit;
            const bool ok = CR::Utils::RaycastSceneCollider(screen, camera, mask, hit);
            return ok ? std::optional<Vector3>(hit.point) : std::nullopt;
        });
}
