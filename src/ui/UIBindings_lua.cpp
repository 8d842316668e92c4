#include "ui/UIBindings_lua.h"

#include "core/LanguageManager_lua.h"
#include "platform/script/ScriptEnv.h"
#include "ui/TransformUtil_lua.h"
#include "ui/TranslateText_lua.h"
#include "ui/UIGlobal_lua.h"

namespace KDV::UI {
namespace {
void BindAll(platform::script::ScriptEnv& env) {
    BindUIGlobal(env);
    BindTransformUtil(env);
    BindTranslateText(env);
    KDV::Lua::BindLanguageManager(env);
}
}  // namespace

void RegisterUIBindings() {
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindAll);
        return true;
    }();
    (void)registered;
}

}  // namespace KDV::UI
