/*
 * Gives scripts the fill method and the filledSync flag; the node references and the show time are
 * not bound here.
 */
#include "platform/script/ScriptEnv.h"
#include "ui/layout/ImageExtend.h"
#include "ui/layout/UILayoutBindings_lua.h"

void BindImageExtend(platform::script::ScriptEnv& env) {
    env.BindClass<ImageExtend>("ImageExtend")
        .Base<platform::engine::Component>()
        .Method("UpdateFillAmount", &ImageExtend::UpdateFillAmount)
        .Property("filledSync", &ImageExtend::filledSync, &ImageExtend::SetfilledSync);
}
