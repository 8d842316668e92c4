/*
 * Exposes the number-change component to scripts through its two text methods, with no field bound
 * here.
 */
#include "platform/script/ScriptEnv.h"
#include "ui/NumberChange.h"
#include "ui/UILayoutBindings_lua.h"

void BindNumberChange(platform::script::ScriptEnv& env) {
    env.BindClass<NumberChange>("NumberChange")
        .Base<platform::engine::Component>()
        .Method("InitTextNumber", &NumberChange::InitTextNumber)
        .Method("SetTextNumber", &NumberChange::SetTextNumber);
}
