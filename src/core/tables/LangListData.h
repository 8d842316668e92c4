/*
 * A row that pairs an int id with a name.
 */
#pragma once
#include "core/tables/JsonDataSeria.h"

struct LangListData : JsonDataSeria<int> {
    std::string name;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LangListData, id, name)
};
