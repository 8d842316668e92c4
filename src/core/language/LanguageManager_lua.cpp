/*
 * Exposes the language manager to scripts as one class. The lambdas forward to the C++ methods,
 * and an optional argument folds two lookup overloads into one script method. The current row is
 * visible just as its id, or -1 when there is none.
 */
#include "core/language/LanguageManager_lua.h"

#include <optional>

#include "core/language/LanguageManager.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Lua {

void BindLanguageManager(platform::script::ScriptEnv& env) {
    env.BindClass<LanguageManager>("LanguageManager")
        .StaticFunction("Instance", [] { return &LanguageManager::Instance(); })
        .Field("currentLanguageId", &LanguageManager::currentLanguageId)
        .Property("currentLanguageDataId",
                  [](LanguageManager* self) { return self->currentLanguageData ? self->currentLanguageData->id : -1; })
        .Method("Init", [](LanguageManager* self) { self->Init(); })
        .Method("ChangeLanguage", [](LanguageManager* self, int id) { self->ChangeLanguage(id); })
        .Method("GetText", [](LanguageManager* self, std::string key, std::optional<int> languageId) {
            // The forms differ for a missing key: without an id the key comes back, with one the
            // empty text.
            return languageId ? self->GetText(key, *languageId) : self->GetText(key);
        });
}

}  // namespace KDV::Lua
