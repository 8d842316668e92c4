/*
 * Gathers the interface layer's script bindings behind one start-up call. Registration hands
 * BindAll to the script environment as a binding set, so the classes are bound later, when an
 * environment runs the set, and not during the call itself. The input, layout, tool, overlay and
 * scroll-view groups register through functions of their own.
 */
#include "ui/UIBindings_lua.h"

#include "core/SmallComponents_lua.h"
#include "core/language/LanguageManager_lua.h"
#include "platform/script/ScriptEnv.h"
#include "ui/UIGlobal_lua.h"
#include "ui/debug/GUIUtility_lua.h"
#include "ui/effects/RendererRectMask2D_lua.h"
#include "ui/effects/UIPolygonDraw_lua.h"
#include "ui/input/UIInputBindings_lua.h"
#include "ui/layout/UILayoutBindings_lua.h"
#include "ui/objects/GameObjectExtention_lua.h"
#include "ui/objects/TransformUtil_lua.h"
#include "ui/overlays/OverlayBindings_lua.h"
#include "ui/scroll/UICircularScrollView_lua.h"
#include "ui/text/TranslateText_lua.h"
#include "ui/tools/UITools_lua.h"

namespace KDV::UI {
namespace {
void BindAll(platform::script::ScriptEnv& env) {
    BindUIGlobal(env);
    BindTransformUtil(env);
    BindTranslateText(env);
    KDV::Lua::BindLanguageManager(env);
    BindGameObjectExtention(env);
    BindCameraShakeComponent(env);
    KDV::Lua::BindGameEventTrigger(env);
    KDV::Lua::BindAnimatorEvent(env);
    KDV::Lua::BindPoolManager(env);
    BindGUIUtility(env);
    BindUIPolygonDraw(env);
    BindRendererRectMask2D(env);
}
}  // namespace

void RegisterUIBindings() {
    // The initialiser of a local static runs once, so a repeated call does not add BindAll a
    // second time; the group registrations below it are made on each call.
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindAll);
        return true;
    }();
    (void)registered;
    RegisterUIInputBindings();
    RegisterUILayoutBindings();
    RegisterUIToolsBindings();
    RegisterOverlayBindings();
    CircularScrollView::RegisterScrollViewBindings();
}

}  // namespace KDV::UI
