#pragma once
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "core/language/LoginTextKey.h"
#include "core/tables/JsonData.h"
#include "core/tables/LanguageDataSeria.h"
#include "core/tables/TranslateDataSeria.h"

// The texts of the start-up screens (pre-login panel, asset process, prompt boxes), from two
// tables built into the application, so they exist before any download. The language is
// chosen once at Init and never follows a later change.
class LoginLanguageManager : public Singleton<LoginLanguageManager> {
public:
    using LanguageJson = LanguageDataSeria;
    using LoginTranslateJson = TranslateDataSeria;

    static constexpr const char* kLoginTranslateResource = "Json/LoginTranslate";
    static constexpr const char* kLanguageResource = "Json/Language";

    int currentLanguageId = 1;
    // A copy: the tables may be refilled while the language stays.
    std::optional<LanguageJson> currentLanguageData;
    JsonData<LoginTranslateJson, std::string> loginTranslateData;
    JsonData<LanguageJson, int> languageData;

    // Reads both built-in tables and chooses the language; a missing or broken table is
    // logged and leaves it empty (every text then reads as the empty text).
    void Init() override;
    std::string GetText(LoginTextKey loginID) const;
    std::string GetText(const std::string& textKey) const;

private:
    std::string CellOf(const LoginTranslateJson* row) const;
    static void Fill(JsonDataBase& table, const char* resource);
};
