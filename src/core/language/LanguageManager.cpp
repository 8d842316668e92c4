/*
 * Picks the display language and reads translated texts from the downloaded tables. Init resolves
 * an id and hands it to ChangeLanguage, which refreshes the cached row, announces the change and
 * saves the id. The GetText overloads find a translation row, then read the column named by the
 * language row.
 */
#include "core/language/LanguageManager.h"

#include "core/DefineSymbols.h"
#include "core/events/CSEventManager.h"
#include "core/language/LanguageChoice.h"
#include "core/prefs/LocalSaveManager.h"
#include "core/tables/JsonDataManager.h"
#include "core/tables/TranslateColumn.h"
#include "platform/engine/Engine.h"

void LanguageManager::Init() {
    const int saved = LocalSaveManager::Instance().common_Language.GetValue();
    const int system = static_cast<int>(platform::engine::Engine::Current().device().systemLanguage);
    const auto languages = JsonDataManager::LanguageData;
    // With the table loaded, a saved 3 that has a row stays 3, unless the domestic build forces 2.
    currentLanguageId = languages ? LanguageChoice::Choose(*languages, saved, system, DefineSymbols::IsCN())
                                  : LanguageChoice::kFallbackId;
    currentLanguageData = RowOf(currentLanguageId);
    // Start-up takes the normal change path, so it also dispatches the event and saves the
    // resolved id; the saved choice is then no longer -1.
    ChangeLanguage(currentLanguageId);
}

void LanguageManager::ChangeLanguage(int languageId) {
    currentLanguageId = languageId;
    currentLanguageData = RowOf(languageId);
    // Both fields are set before the event goes out, so a listener calling GetText gets the new
    // language.
    CSEventManager::Dispatch(CSEventType::OnLanguageChanged);
    LocalSaveManager::Instance().common_Language.SetValue(languageId);
}

std::optional<LanguageDataSeria> LanguageManager::RowOf(int languageId) {
    const auto languages = JsonDataManager::LanguageData;
    if (const LanguageDataSeria* row = languages ? languages->GetDataFromId(languageId) : nullptr) return *row;
    return std::nullopt;
}

const TranslateDataSeria* LanguageManager::FindRow(const std::string& key) {
    const auto& table = JsonDataManager::TranslateData;
    return table ? table->GetDataFromId(key) : nullptr;
}

std::string LanguageManager::CellOf(const TranslateDataSeria& row, const LanguageDataSeria* language) {
    // A language the table lacks reads the English column.
    const std::string& cell = TranslateColumn::Of(row, language ? language->translateTitleType : 1);
    // If the English cell is empty too, the result is the empty text.
    return cell.empty() ? row.en : cell;
}

std::string LanguageManager::GetText(const std::string& key) const {
    const TranslateDataSeria* row = FindRow(key);
    if (!row) return key;
    return CellOf(*row, currentLanguageData ? &*currentLanguageData : nullptr);
}

std::string LanguageManager::GetText(const std::string& key, int languageId) const {
    return GetText(FindRow(key), languageId, {});
}

std::string LanguageManager::GetText(const TranslateDataSeria* languageData, int languageId,
                                     const std::string& defaultText) const {
    if (!languageData) return defaultText;
    const auto language = RowOf(languageId);
    return CellOf(*languageData, language ? &*language : nullptr);
}
