/*
 * Serves start-up texts from tables built into the application. Init fills both tables first,
 * because the language choice needs the language rows, and then caches a copy of the chosen row.
 * Each GetText finds a translation row, by position or by key, and CellOf reads the column named
 * by the cached row.
 */
#include "core/language/LoginLanguageManager.h"

#include "core/DefineSymbols.h"
#include "core/language/LanguageChoice.h"
#include "core/prefs/LocalSaveManager.h"
#include "core/tables/TranslateColumn.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/templates/Resources.h"

void LoginLanguageManager::Fill(JsonDataBase& table, const char* resource) {
    auto text = platform::engine::Resources::LoadText(resource);
    if (!text) {
        platform::engine::EngineLog::Error(std::string("LoginLanguageManager: built-in table missing: ") + resource);
        return;
    }
    // Caught per table, so one that fails to parse does not keep Init from going on.
    try {
        table.SetDataText(*text);
    } catch (const std::exception& e) {
        platform::engine::EngineLog::Error(std::string("LoginLanguageManager: ") + e.what());
    }
}

void LoginLanguageManager::Init() {
    Fill(loginTranslateData, kLoginTranslateResource);
    Fill(languageData, kLanguageResource);
    // The preferences must be initialised before this: an unbound one reads 0, not -1, and the
    // device language would be ignored.
    const int saved = LocalSaveManager::Instance().common_Language.GetValue();
    const int system = static_cast<int>(platform::engine::Engine::Current().device().systemLanguage);
    currentLanguageId = LanguageChoice::Choose(languageData, saved, system, DefineSymbols::IsCN());
    // On a repeated Init, an id without a row must not keep the earlier row.
    currentLanguageData.reset();
    if (const LanguageJson* row = languageData.GetDataFromId(currentLanguageId)) currentLanguageData = *row;
}

std::string LoginLanguageManager::GetText(LoginTextKey loginID) const {
    return CellOf(loginTranslateData.GetDataFromIndex(static_cast<int>(loginID)));
}

std::string LoginLanguageManager::GetText(const std::string& textKey) const {
    return CellOf(loginTranslateData.GetDataFromId(textKey));
}

// No fall-back to the English cell here: an empty cell is the empty text.
std::string LoginLanguageManager::CellOf(const LoginTranslateJson* row) const {
    if (!row) return {};
    const int column = currentLanguageData ? currentLanguageData->translateTitleType : 1;
    return TranslateColumn::Of(*row, column);
}
