/*
 * Registers ChainLightning with the script environment, so that scripts can set its described
 * fields and start it with Init.
 */
#include "world/effects/ChainLightning_lua.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/LuaStack.h"
#include "platform/script/ScriptEnv.h"
#include "world/effects/ChainLightning.h"

void BindChainLightning(platform::script::ScriptEnv& env) {
    using C = ChainLightning;
    using platform::engine::SceneObject;
    // BindFields wraps the class binding and adds the described fields; Init is then chained on.
    // The lambda takes scene objects, and Init itself turns them into transforms, accepting null
    // for either.
    platform::script::BindFields(env.BindClass<C>("ChainLightning").Base<platform::engine::Component>())
        .Method("Init", [](C* c, SceneObject* start, SceneObject* end, float detail, float displacement,
                           float noiseSpeed) { c->Init(start, end, detail, displacement, noiseSpeed); });
}
