#pragma once
#include <algorithm>

// The language chosen at start-up, shared by both localisation managers (each walks its own
// language table). `Table` answers GetLength(), GetDataFromIndex(i) and GetDataFromId(id)
// with a row pointer or none.
struct LanguageChoice {
    static constexpr int kNoSavedChoice = -1;
    static constexpr int kFallbackId = 1;
    static constexpr int kDomesticId = 2;

    // The id to use; never one the table lacks (falls back to id 1).
    template <class Table>
    static int Choose(const Table& table, int savedChoice, int systemLanguage, bool domesticBuild) {
        int id = kFallbackId;
        if (savedChoice == kNoSavedChoice) id = FromSystemLanguage(table, systemLanguage);
        else id = savedChoice;
        if (domesticBuild) id = kDomesticId;
        if (!table.GetDataFromId(id)) id = kFallbackId;
        return id;
    }

    // Walks the rows in file order; the first matching row whose id is not 1 wins.
    template <class Table>
    static int FromSystemLanguage(const Table& table, int systemLanguage) {
        int id = kFallbackId;
        const int length = table.GetLength();
        for (int i = 0; i < length; ++i) {
            auto row = table.GetDataFromIndex(i);
            if (!row) continue;
            const auto& types = row->systemLanguageType;
            if (std::find(types.begin(), types.end(), systemLanguage) != types.end()) id = row->id;
            if (id != kFallbackId) break;
        }
        return id;
    }
};
