/*
 * Exposes UITools and the AttachDirType values to Lua. BindUITools fills both class tables. Most
 * operations go through the typed binder, while SetUIArea and AttachUIToTarget are raw Lua
 * functions that read their own stack slots. RegisterUIToolsBindings hands BindAll to ScriptEnv,
 * which passes an environment in when it is run.
 */
#include "ui/tools/UITools_lua.h"

#include "platform/engine/render/Camera.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/RectTransform.h"
#include "ui/layout/UIDock_lua.h"
#include "ui/tools/UITools.h"

namespace KDV::UI {

using platform::engine::Vector2;
using platform::engine::Vector3;
using platform::script::StackOf;
using platform::uikit::RectTransform;

namespace {
// Empty tag that gives the binder a C++ type to hang the AttachDirType table on; no instance is
// made here.
struct AttachDirTypeTable {};

// SetUIArea(target, areaTrans, canvas, outSize, changePosition) -> overflows, outSize.
int SetUIAreaFromLua(lua_State* L) {
    auto* target = StackOf<RectTransform*>::Get(L, 1);
    auto* area = StackOf<RectTransform*>::Get(L, 2);
    auto* canvas = StackOf<RectTransform*>::Get(L, 3);
    const bool changePosition = StackOf<bool>::Get(L, 5);
    // Slot 4 is not read: whatever a script passes as outSize is ignored, and the size starts at
    // zero and comes back as the second result.
    Vector2 outSize{0, 0};
    const bool overflows = UITools::SetUIArea(target, area, canvas, outSize, changePosition);
    platform::script::Push(L, overflows);
    platform::script::Push(L, outSize);
    return 2;
}

// AttachUIToTarget(move, target, type, offset) or (move, base, target, type, offset).
int AttachUIToTargetFromLua(lua_State* L) {
    // The overload is picked by argument count alone. Explicit nils count, so (move, nil, target,
    // type, offset) still has five and takes the form with a base.
    if (lua_gettop(L) >= 5) {
        const auto side = UITools::AttachUIToTarget(
            StackOf<RectTransform*>::Get(L, 1), StackOf<RectTransform*>::Get(L, 2), StackOf<RectTransform*>::Get(L, 3),
            StackOf<AttachDirType>::Get(L, 4), StackOf<Vector3>::Get(L, 5));
        platform::script::Push(L, side);
    } else {
        const auto side =
            UITools::AttachUIToTarget(StackOf<RectTransform*>::Get(L, 1), StackOf<RectTransform*>::Get(L, 2),
                                      StackOf<AttachDirType>::Get(L, 3), StackOf<Vector3>::Get(L, 4));
        platform::script::Push(L, side);
    }
    return 1;
}

void BindAll(platform::script::ScriptEnv& env) {
    BindUITools(env);
    BindUIDock(env);
}
}  // namespace

void BindUITools(platform::script::ScriptEnv& env) {
    auto kinds = env.BindClass<AttachDirTypeTable>("KDV.UI.AttachDirType");
    for (const auto& [key, value] : {std::pair{"None", AttachDirType::None}, std::pair{"Left", AttachDirType::Left},
                                     std::pair{"Right", AttachDirType::Right}, std::pair{"Up", AttachDirType::Up},
                                     std::pair{"Down", AttachDirType::Down}}) {
        // Copied into a plain int because the getter outlives this loop and must not refer to the
        // pair it came from.
        const int number = static_cast<int>(value);
        kinds.StaticProperty(key, [number] { return number; });
    }
    env.BindClass<UITools>("KDV.UI.UITools")
        .StaticFunction("Get_TextWithColor",
                        [](std::string text, std::string color) { return UITools::Get_TextWithColor(text, color); })
        .StaticFunction("IsPointerOverUIObject",
                        [](bool containsUIEvent) { return UITools::IsPointerOverUIObject(containsUIEvent); })
        .StaticFunction("CaptureByScreenshot",
                        [](std::optional<UITools::TextureCallback> callback) {
                            // A missing callback becomes an empty function, so the capture is
                            // still requested.
                            UITools::CaptureByScreenshot(callback ? std::move(*callback) : nullptr);
                        })
        .StaticFunction("CaptureByCamera",
                        [](platform::engine::Camera* camera) { return UITools::CaptureByCamera(camera); })
        // The rectangle does not decide anything: the scripts may pass any value for it.
        .StaticFunction("CheckAttachDirType",
                        [](platform::script::LuaRef, AttachDirType attachType) {
                            return UITools::CheckAttachDirType({}, attachType);
                        })
        .StaticFunction("GetKeyBoardHeight", [] { return UITools::GetKeyBoardHeight(); });
    lua_State* L = env.state();
    // These two go in by hand: one returns two results and the other has two argument lists. The
    // class table must already exist, so this follows BindClass. With the closure on top, the
    // table is at -2, and the final pop restores the stack.
    platform::script::detail::PushClassTable(L, "KDV.UI.UITools");
    platform::script::detail::PushClosure(L, &SetUIAreaFromLua);
    lua_setfield(L, -2, "SetUIArea");
    platform::script::detail::PushClosure(L, &AttachUIToTargetFromLua);
    lua_setfield(L, -2, "AttachUIToTarget");
    lua_pop(L, 1);
}

void RegisterUIToolsBindings() {
    // The static's initialiser runs on the first call alone, so calling again adds no second
    // binding set.
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindAll);
        return true;
    }();
    (void)registered;
}

}  // namespace KDV::UI
