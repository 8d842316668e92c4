#include "ui/UIBindings_lua.h"

#include "core/LanguageManager_lua.h"
#include "core/SmallComponents_lua.h"
#include "platform/script/ScriptEnv.h"
#include "ui/CircularScrollView/UICircularScrollView_lua.h"
#include "ui/GUIUtility_lua.h"
#include "ui/GameObjectExtention_lua.h"
#include "ui/OverlayBindings_lua.h"
#include "ui/RendererRectMask2D_lua.h"
#include "ui/TransformUtil_lua.h"
#include "ui/TranslateText_lua.h"
#include "ui/UIGlobal_lua.h"
#include "ui/UIInputBindings_lua.h"
#include "ui/UILayoutBindings_lua.h"
#include "ui/UIPolygonDraw_lua.h"
#include "ui/UITools_lua.h"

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
