/*
 * Makes the effect components usable from scripts in two passes. First the classes are bound to
 * the given environment, together with the Material and BoxCollider types; then the component
 * types are entered by name. A new effect component needs a line in both passes.
 */
#include "world/effects/PresentationEffectBindings_lua.h"

#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Material.h"
#include "platform/script/ScriptEnv.h"
#include "ui/objects/GameObjectExtention_lua.h"
#include "world/effects/ChangeMaterial_BaseComponent_lua.h"
#include "world/effects/ChangeMaterial_DeadComponent.h"
#include "world/effects/ChangeMaterial_DeadComponent_lua.h"
#include "world/effects/ChangeModelFresnelColorComponent.h"
#include "world/effects/ChangeModelFresnelColorComponent_lua.h"
#include "world/effects/SpriteMaterialSwitch.h"
#include "world/effects/SpriteMaterialSwitch_lua.h"
#include "world/effects/SpriteRendererFilled.h"
#include "world/effects/SpriteRendererFilled_lua.h"

void BindPresentationEffects(platform::script::ScriptEnv& env) {
    using platform::engine::Material;
    // Asks by C++ type whether the class is already bound and keeps an existing binding, so other
    // code may bind Material first. This binding offers just the name, through a getter.
    if (!env.FindClass(typeid(Material)))
        env.BindClass<Material>("Material").Property("name", [](Material* m) { return m->name; });
    // The same guard; the binding adds no members of its own and only names Component as the base.
    if (!env.FindClass(typeid(platform::engine::BoxCollider)))
        env.BindClass<platform::engine::BoxCollider>("BoxCollider").Base<platform::engine::Component>();
    BindChangeMaterial_BaseComponent(env);
    BindChangeMaterial_DeadComponent(env);
    BindChangeModelFresnelColorComponent(env);
    BindSpriteMaterialSwitch(env);
    BindSpriteRendererFilled(env);
    // Scripts reach them through GetOrAddComponent by name.
    KDV::UI::AddScriptComponentType<ChangeMaterial_BaseComponent>("ChangeMaterial_BaseComponent");
    // The string is the name scripts have to pass, so it must stay in step with them.
    KDV::UI::AddScriptComponentType<ChangeMaterial_DeadComponent>("ChangeMaterial_DeadComponent");
    KDV::UI::AddScriptComponentType<ChangeModelFresnelColorComponent>("ChangeModelFresnelColorComponent");
    KDV::UI::AddScriptComponentType<SpriteMaterialSwitch>("SpriteMaterialSwitch");
    KDV::UI::AddScriptComponentType<SpriteRendererFilled>("SpriteRendererFilled");
}
