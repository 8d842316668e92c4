#pragma once
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "core/tables/LanguageDataSeria.h"
#include "core/tables/TranslateDataSeria.h"

// Every text after the preload, from the downloaded language and translation tables of
// JsonDataManager. Keeps the player's choice in common_Language and announces changes with
// OnLanguageChanged.
class LanguageManager : public Singleton<LanguageManager> {
public:
    int currentLanguageId = 1;
    // A copy: the tables may be refilled while the language stays.
    std::optional<LanguageDataSeria> currentLanguageData;

    // Chooses the language (saved choice, else the device's) and applies it.
    void Init() override;
    void ChangeLanguage(int languageId);
    // No row: the key itself. An empty cell: the English one.
    std::string GetText(const std::string& key) const;
    // No row: the empty text.
    std::string GetText(const std::string& key, int languageId) const;
    // `defaultText` when there is no row.
    std::string GetText(const TranslateDataSeria* languageData, int languageId, const std::string& defaultText) const;

private:
    static std::string CellOf(const TranslateDataSeria& row, const LanguageDataSeria* language);
    static std::optional<LanguageDataSeria> RowOf(int languageId);
    static const TranslateDataSeria* FindRow(const std::string& key);
};
