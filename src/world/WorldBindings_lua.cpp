/*
 * Gathers the world-side script binders into one set, BindWorld, and hands it to ScriptEnv once. A
 * new binder belongs in BindWorld, which runs with the environment to fill.
 */
#include "world/WorldBindings_lua.h"

#include "platform/script/ScriptEnv.h"
#include "world/effects/ChainLightning_lua.h"
#include "world/effects/PresentationEffectBindings_lua.h"
#include "world/effects/SimpleBezier_lua.h"
#include "world/frames/FrameAnimation_lua.h"
#include "world/frames/UIFrameAnimation_lua.h"
#include "world/guides/GuideBindings_lua.h"
#include "world/units/WorldUnitBindings_lua.h"
#include "world/video/CGPlayer_lua.h"

namespace {
void BindWorld(platform::script::ScriptEnv& env) {
    KDV::UI::BindGuides(env);
    Game::BindSimpleBezier(env);
    BindCGPlayer(env);
    BindChainLightning(env);
    BindPresentationEffects(env);
    Game::BindWorldUnits(env);
    Game::BindFrameAnimation(env);
    Game::BindUIFrameAnimation(env);
}
}  // namespace

void RegisterWorldBindings() {
    // Initialised on the first call only, so a repeated call does not add the set twice.
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindWorld);
        return true;
    }();
    (void)registered;
}
