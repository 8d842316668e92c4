/*
 * Gives the scripts one PlayShake with three optional arguments in place of the two C++ overloads.
 */
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"
#include "ui/effects/CameraShakeComponent.h"
#include "ui/objects/GameObjectExtention_lua.h"

namespace KDV::UI {

void BindCameraShakeComponent(platform::script::ScriptEnv& env) {
    using C = CameraShakeComponent;
    platform::script::BindFields(env.BindClass<C>("CameraShakeComponent").Base<platform::engine::Component>())
        .Method(
            "PlayShake", [](C* c, std::optional<float> time, std::optional<float> range, std::optional<int> vibrato) {
                // A missing argument takes the field's current value: with the defaults, a time of
                // 0.5 alone plays 0.5, 1 and 10. The values used are stored for later shakes.
                if (time || range || vibrato)
                    c->PlayShake(time.value_or(c->time), range.value_or(c->shakeRange), vibrato.value_or(c->vibrato));
                else c->PlayShake();
            });
}

}  // namespace KDV::UI
