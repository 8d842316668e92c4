/*
 * One text per language under a text id; a missing column stays empty.
 */
#pragma once
#include "core/tables/JsonDataSeria.h"

struct TranslateDataSeria : JsonDataSeria<std::string> {
    /* These names are also the JSON keys and are used by TranslateColumn::Of. */
    std::string en, zh_cn, zh_tw, ar, fr, de, hi, it, pt, ru, es, th, ja, ind, tr, ko, vi;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TranslateDataSeria, id, en, zh_cn, zh_tw, ar, fr, de, hi, it, pt, ru,
                                                es, th, ja, ind, tr, ko, vi)
};
