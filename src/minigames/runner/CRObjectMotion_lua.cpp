/*
 * Exposes the obstacle's described fields and its run controls to scripts; collider switching is
 * not bound here, as Init starts it.
 */
#include "minigames/runner/CRObjectMotion.h"
#include "minigames/runner/RunnerBindings_lua.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"

void BindCRObjectMotion(platform::script::ScriptEnv& env) {
    using M = CR::CRObjectMotion;
    platform::script::BindFields(env.BindClass<M>("CR.CRObjectMotion").Base<platform::engine::Component>())
        .Method("Prepare", &M::Prepare)
        .Method("Init", &M::Init)
        .Method("Release", &M::Release);
}
