/*
 * Registers TypewriterEffect with the script environment. Play goes through a lambda that receives
 * the script's callback by value and moves it on, so the component holds it until the reveal ends.
 */
#include "core/events/Delegate_lua.h"
#include "platform/script/ScriptEnv.h"
#include "ui/layout/UILayoutBindings_lua.h"
#include "ui/text/TypewriterEffect.h"

// Reached by the scripts by name: Play and Stop.
void BindTypewriterEffect(platform::script::ScriptEnv& env) {
    env.BindClass<TypewriterEffect>("TypewriterEffect")
        .Base<platform::engine::Component>()
        .Method("Play", [](TypewriterEffect* effect, std::string content, float textPerSecond,
                           Delegate<> endCallback) { effect->Play(content, textPerSecond, std::move(endCallback)); })
        .Method("Stop", &TypewriterEffect::Stop);
}
