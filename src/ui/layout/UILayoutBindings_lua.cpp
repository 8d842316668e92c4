/*
 * Calls the separate layout and animator binders in a fixed sequence as one binding set. The set
 * is handed over inside a static initialiser, so calling RegisterUILayoutBindings again adds
 * nothing.
 */
#include "ui/layout/UILayoutBindings_lua.h"

#include "platform/script/ScriptEnv.h"

namespace KDV::UI {

void BindUILayoutHelpers(platform::script::ScriptEnv& env) {
    BindContentSizeFitterExtend(env);
    BindUIComponentExtention(env);
    BindUIAnnularListView(env);
    BindDoubleProgress(env);
    BindImageExtend(env);
    BindNumberChange(env);
    BindTypewriterEffect(env);
}

void RegisterUILayoutBindings() {
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindUILayoutHelpers);
        return true;
    }();
    (void)registered;
}

}  // namespace KDV::UI
