/*
 * Makes UIDock known to the script environment it is given, as a Component with a single bound
 * method, ChangeDockPosition.
 */
#include "ui/layout/UIDock_lua.h"

#include "platform/script/ScriptEnv.h"
#include "ui/layout/UIDock.h"

void BindUIDock(platform::script::ScriptEnv& env) {
    env.BindClass<UIDock>("UIDock").Base<platform::engine::Component>().Method("ChangeDockPosition",
                                                                               &UIDock::ChangeDockPosition);
}
