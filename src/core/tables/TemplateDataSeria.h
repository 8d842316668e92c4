#pragma once
#include "core/tables/JsonDataSeria.h"

// A sample row with one field of each kind the reader supports.
struct TemplateDataSeria : JsonDataSeria<int> {
    int testInt = 0;
    float testFloat = 0;
    double testDouble = 0;
    std::string testString;
    bool testBool = false;
    std::vector<float> testArrayFloat;
    std::vector<std::string> testArrayString;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TemplateDataSeria, id, testInt, testFloat, testDouble, testString,
                                                testBool, testArrayFloat, testArrayString)
};
