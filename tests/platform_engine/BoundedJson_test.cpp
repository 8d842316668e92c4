/*
 * Checks a JSON reader that measures nesting and refuses text deeper than a bound. Parse reports a
 * failure by throwing, TryParse by a discarded value and a reason.
 */
#include "platform/engine/io/BoundedJson.h"

#include <gtest/gtest.h>

using platform::engine::BoundedJson;
using platform::engine::JsonTextError;

namespace {
// Even levels are arrays and odd ones objects, closed in reverse so that they match: Nested(3)
// gives [{"k":[1]}]. With at least one level the outermost value is an array.
std::string Nested(int levels, const std::string& inner = "1") {
    std::string text;
    for (int i = 0; i < levels; ++i) text += i % 2 ? "{\"k\":" : "[";
    text += inner;
    for (int i = levels - 1; i >= 0; --i) text += i % 2 ? "}" : "]";
    return text;
}
}  // namespace

TEST(BoundedJson, DepthCountsArraysAndObjectsButNothingInsideTexts) {
    const struct {
        std::string text;
        int depth;
    } cases[] = {
        {"1", 0},
        {"[]", 1},
        {"{\"a\":[1,{\"b\":[]}]}", 4},
        {"[\"[[[[{{{{\"]", 1},
        {"[\"\\\"[[[\",[2]]", 2},  // an escaped quote does not end the text
        {"[[]][[[]]]", 3},
        {Nested(500), 500},
    };
    // The bound of 1000 lies above every case here, so the exact depth comes back.
    for (const auto& c : cases) EXPECT_EQ(BoundedJson::NestingDepth(c.text, 1000), c.depth) << c.text;
    // A result of bound plus one means "too deep", whatever the real depth.
    EXPECT_EQ(BoundedJson::NestingDepth(Nested(100000), 64), 65) << "counting stops past the bound";
}

TEST(BoundedJson, ATextAtTheBoundIsReadAndOneLevelDeeperIsRefused) {
    // The default bound is inclusive: 64 levels are read and 65 refused.
    const auto atBound = BoundedJson::Parse(Nested(BoundedJson::DefaultMaxDepth));
    EXPECT_TRUE(atBound.is_array());
    EXPECT_THROW(BoundedJson::Parse(Nested(BoundedJson::DefaultMaxDepth + 1)), JsonTextError);
    EXPECT_TRUE(BoundedJson::Parse(Nested(10), 10).is_array());
    EXPECT_THROW(BoundedJson::Parse(Nested(11), 10), JsonTextError);
}

TEST(BoundedJson, FailuresGiveTheirReason) {
    std::string error;
    // This text is well-formed, so only its depth can be the reason.
    EXPECT_TRUE(BoundedJson::TryParse(Nested(100000), &error).is_discarded());
    EXPECT_EQ(error, "JSON text nests deeper than 64 levels");
    error.clear();
    EXPECT_TRUE(BoundedJson::TryParse("{\"a\":", &error).is_discarded());
    EXPECT_NE(error.find("invalid JSON"), std::string::npos) << error;
    EXPECT_EQ(BoundedJson::TryParse("{\"a\":[1,2]}", &error)["a"][1], 2);
}
