#include "world/WorldBindings_lua.h"

#include "platform/script/ScriptEnv.h"
#include "world/CGPlayer_lua.h"
#include "world/ChainLightning_lua.h"
#include "world/FrameAnimation_lua.h"
#include "world/GuideBindings_lua.h"
#include "world/PresentationEffectBindings_lua.h"
#include "world/SimpleBezier_lua.h"
#include "world/UIFrameAnimation_lua.h"
#include "world/WorldUnitBindings_lua.h"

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
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindWorld);
        return true;
    }();
    (void)registered;
}
