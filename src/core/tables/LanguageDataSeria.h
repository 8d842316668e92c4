/*
 * One language per row, with its font settings and the number that selects its translation column.
 */
#pragma once
#include "core/tables/JsonDataSeria.h"

struct LanguageDataSeria : JsonDataSeria<int> {
    std::string displayName;
    /* If left at 0, TranslateColumn::Of takes its default case and returns the en column. */
    int translateTitleType = 0;
    std::string fontName;
    float fontSizeRate = 0;
    std::vector<int> systemLanguageType;
    std::string localization;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LanguageDataSeria, id, displayName, translateTitleType, fontName,
                                                fontSizeRate, systemLanguageType, localization)
};
