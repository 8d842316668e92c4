/*
 * Exposes the interface root to scripts: its described fields first, then the instance getter, the
 * screen sizes, the safe-area measures and the input switches. The toolkit headers give the full
 * types behind the fields that UIGlobal.h only forward-declares.
 */
#include "ui/UIGlobal_lua.h"

#include "platform/engine/render/Camera.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasScaler.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/RectTransform.h"
#include "ui/UIGlobal.h"
#include "ui/effects/ScreenBlurEffect.h"

namespace KDV::UI {

void BindUIGlobal(platform::script::ScriptEnv& env) {
    // The two screen sizes are bound as properties, so scripts read them without call brackets,
    // yet each read runs the getter and follows the canvas as it is then. The versions that fill
    // two float references are not bound.
    platform::script::BindFields(env.BindClass<UIGlobal>("UIGlobal").Base<platform::engine::Component>())
        .StaticFunction("Instance", [] { return UIGlobal::Instance(); })
        .Property("FullScreenSizeWidth", &UIGlobal::FullScreenSizeWidth)
        .Property("FullScreenSizeHeight", &UIGlobal::FullScreenSizeHeight)
        .Method("GetSafeAreaTop", &UIGlobal::GetSafeAreaTop)
        .Method("GetSafeAreaBottom", &UIGlobal::GetSafeAreaBottom)
        .Method("GetSafeAreaCenter", &UIGlobal::GetSafeAreaCenter)
        .Method("GetBgScaleRatio", &UIGlobal::GetBgScaleRatio)
        .Method("SetEventEnable", &UIGlobal::SetEventEnable)
        .Method("SetInputBlock", &UIGlobal::SetInputBlock)
        .Method("SetUIManagerBlock", &UIGlobal::SetUIManagerBlock);
}

}  // namespace KDV::UI
