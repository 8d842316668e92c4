/*
 * Publishes the glow to Lua as CR.GlowEffect; OnEnable and OnDisable are bound too, so scripts can
 * call them directly.
 */
#include "minigames/runner/CRGlowEffect.h"
#include "minigames/runner/RunnerBindings_lua.h"
#include "platform/script/ScriptEnv.h"

void BindCRGlowEffect(platform::script::ScriptEnv& env) {
    using G = CR::GlowEffect;
    env.BindClass<G>("CR.GlowEffect")
        .Base<platform::engine::Component>()
        .Method("SetColor", &G::SetColor)
        .Method("OnEnable", [](G* g) { g->OnEnable(); })
        .Method("OnDisable", [](G* g) { g->OnDisable(); });
}
