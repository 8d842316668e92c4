/*
 * A row that pairs a text id with one parameter text.
 */
#pragma once
#include "core/tables/JsonDataSeria.h"

struct ConstantDataSeria : JsonDataSeria<std::string> {
    std::string parameters;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ConstantDataSeria, id, parameters)
};
