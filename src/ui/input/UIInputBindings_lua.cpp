/*
 * Gathers the binding functions of the touch components into one set and hands that set to
 * ScriptEnv.
 */
#include "ui/input/UIInputBindings_lua.h"

#include "platform/script/ScriptEnv.h"
#include "ui/input/ButtonEx_lua.h"
#include "ui/input/PointerEventData_lua.h"
#include "ui/input/UIDragExcahngeComponent_lua.h"
#include "ui/input/UIEventTrigger_lua.h"

namespace KDV::UI {
namespace {
void BindAll(platform::script::ScriptEnv& env) {
    BindPointerEventData(env);
    BindButtonEx(env);
    BindUIEventTrigger(env);
    BindUIDragExcahngeComponent(env);
}
}  // namespace

void RegisterUIInputBindings() {
    // The initialiser of a local static runs once, so later calls do not add BindAll a second
    // time.
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindAll);
        return true;
    }();
    (void)registered;
}

}  // namespace KDV::UI
