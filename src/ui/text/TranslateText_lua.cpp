/*
 * Registers TranslateText and its script fields. SetText takes an optional key: a script that
 * passes nil gets the empty key, which shows the stored one again.
 */
#include "ui/text/TranslateText_lua.h"

#include <optional>

#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"
#include "ui/text/TranslateText.h"

namespace KDV::UI {

void BindTranslateText(platform::script::ScriptEnv& env) {
    platform::script::BindFields(env.BindClass<TranslateText>("TranslateText").Base<platform::engine::Component>())
        .Method("SetText",
                [](TranslateText* self, std::optional<std::string> key) { self->SetText(key.value_or("")); });
}

}  // namespace KDV::UI
