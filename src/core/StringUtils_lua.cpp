/*
 * Exposes TextBuilder and StringUtils to the scripts through small lambdas that adapt the
 * arguments.
 */
#include "core/CoreBindings_lua.h"
#include "core/StringUtils.h"
#include "core/TextBuilder.h"

namespace KDV::Lua {

void BindStringUtils(platform::script::ScriptEnv& env) {
    // Append drops the reference that the C++ method returns, so scripts cannot chain calls on it.
    env.BindClass<TextBuilder>("TextBuilder")
        .Method("Append", [](TextBuilder* self, std::string text) { self->Append(text); })
        .Method("Clear", [](TextBuilder* self) { self->Clear(); })
        .Method("ToString", [](TextBuilder* self) { return self->ToString(); })
        .Property("Length", [](TextBuilder* self) { return self->Length(); });
    env.BindClass<StringUtils>("StringUtils")
        .StaticFunction("GetTextLength",
                        [](std::optional<std::string> text) { return StringUtils::GetTextLength(text); })
        .StaticFunction("Trim",
                        [](std::optional<std::string> text, int length) { return StringUtils::Trim(text, length); })
        .StaticFunction("GetStringBuilder", [](std::optional<int> capacity) {
            // A missing or negative capacity becomes 0 before the cast. Without the clamp, -1
            // would turn into a huge size_t and pass the shared builder's limit.
            return StringUtils::GetStringBuilder(static_cast<size_t>(std::max(0, capacity.value_or(0))));
        });
}

}  // namespace KDV::Lua
