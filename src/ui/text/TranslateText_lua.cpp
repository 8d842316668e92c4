#include "ui/text/TranslateText_lua.h"

#include <optional>

#include "platform/script/ScriptEnv.h"
#include "ui/text/TranslateText.h"

namespace KDV::UI {

void BindTranslateText(platform::script::ScriptEnv& env) {
    env.BindClass<TranslateText>("TranslateText")
        .Base<platform::engine::Component>()
        .Field("translateKey", &TranslateText::translateKey)
        .Method("SetText", [](TranslateText* self, std::optional<std::string> key) { self->SetText(key.value_or("")); });
}

}  // namespace KDV::UI
