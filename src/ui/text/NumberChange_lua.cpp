/*
 * Registers NumberChange with the script environment as a Component and gives scripts its two
 * number methods, but none of its fields.
 */
#include "platform/script/ScriptEnv.h"
#include "ui/layout/UILayoutBindings_lua.h"
#include "ui/text/NumberChange.h"

void BindNumberChange(platform::script::ScriptEnv& env) {
    env.BindClass<NumberChange>("NumberChange")
        .Base<platform::engine::Component>()
        .Method("InitTextNumber", &NumberChange::InitTextNumber)
        .Method("SetTextNumber", &NumberChange::SetTextNumber);
}
