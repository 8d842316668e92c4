/*
 * Gives scripts the coordinate and interpolation helpers as static functions of a class named
 * "TransformUtil". Each entry is a small lambda that takes its arguments by value and forwards
 * them to one C++ function, so the parameter types written here decide which overload a script
 * reaches. The two conversions that report success through a bool and an output parameter are
 * reshaped to return a single optional value. No state is kept in the bindings themselves.
 */
#include "ui/objects/TransformUtil_lua.h"

#include <optional>

#include "platform/engine/render/Camera.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/RectTransform.h"
#include "ui/objects/TransformUtil.h"

namespace KDV::UI {

using platform::engine::Camera;
using platform::engine::Vector2;
using platform::engine::Vector3;
using platform::uikit::RectTransform;

// The screen-to-interface forms answer the local point, or nil when the conversion failed.
void BindTransformUtil(platform::script::ScriptEnv& env) {
    env.BindClass<TransformUtil>("TransformUtil")
        .StaticFunction("WorldToUGUIPosition",
                        [](RectTransform* rect, Vector3 world, Camera* camera) {
                            // Default arguments do not carry over into a lambda, so the camera is
                            // an explicit parameter here. A null camera makes the main camera
                            // project.
                            return TransformUtil::WorldToUGUIPosition(rect, world, camera);
                        })
        .StaticFunction("WorldToUGUIPosition_F",
                        [](RectTransform* rect, float x, float y, float z, Camera* camera) {
                            // The plain-float forms share the scratch values of TransformUtil, so
                            // scripts must call them on the main thread.
                            return TransformUtil::WorldToUGUIPosition_F(rect, x, y, z, camera);
                        })
        .StaticFunction("ScreenToUGUIPosition",
                        [](RectTransform* parent, Vector3 screen) {
                            Vector2 ui{0, 0};
                            const bool ok = TransformUtil::ScreenToUGUIPosition(parent, screen, ui);
                            // The optional keeps a failed conversion apart from a real result of
                            // (0, 0), which `ui` also holds before the call.
                            return ok ? std::optional<Vector2>(ui) : std::nullopt;
                        })
        .StaticFunction("ScreenToUGUIPosition_F",
                        [](RectTransform* parent, float x, float y, float z) {
                            Vector2 ui{0, 0};
                            const bool ok = TransformUtil::ScreenToUGUIPosition_F(parent, x, y, z, ui);
                            // Same reshaping as in the vector form: `ui` is handed out only when
                            // `ok` is true.
                            return ok ? std::optional<Vector2>(ui) : std::nullopt;
                        })
        .StaticFunction("UGUIToScreenPosition", [](Vector2 ui) { return TransformUtil::UGUIToScreenPosition(ui); })
        .StaticFunction("UGUIToScreenPosition_F",
                        [](float x, float y) { return TransformUtil::UGUIToScreenPosition_F(x, y); })
        .StaticFunction("UGUIToWorldPosition", [](Vector3 ui) { return TransformUtil::UGUIToWorldPosition(ui); })
        .StaticFunction("UGUIToWorldPosition_F",
                        [](float x, float y, float z) { return TransformUtil::UGUIToWorldPosition_F(x, y, z); })
        .StaticFunction("ScreenToWorldPosition", [](Vector3 s) { return TransformUtil::ScreenToWorldPosition(s); })
        .StaticFunction("ScreenToWorldPosition_F",
                        [](float x, float y, float z) { return TransformUtil::ScreenToWorldPosition_F(x, y, z); })
        .StaticFunction("GetDistance", [](Vector3 a, Vector3 b) { return TransformUtil::GetDistance(a, b); })
        .StaticFunction("GetDistance_F", [](float x1, float y1, float x2,
                                            float y2) { return TransformUtil::GetDistance_F(x1, y1, x2, y2); })
        .StaticFunction("GetBetweenPointForPercent",
                        [](Vector3 a, Vector3 b, float p) { return TransformUtil::GetBetweenPointForPercent(a, b, p); })
        .StaticFunction("GetBetweenPointForDistance", [](Vector3 a, Vector3 b, float d) {
            // The Vector3 parameters select the Vector3 overload; the Vector2 forms of the
            // distance and between-point helpers are not bound.
            return TransformUtil::GetBetweenPointForDistance(a, b, d);
        });
}

}  // namespace KDV::UI
