/*
 * Checks the Lua source text that CS2Lua::Encode builds from a tree of values. One test compares
 * small trees with exact strings. The other runs the text in a ScriptEnv and lets Lua expressions
 * judge the rebuilt table, so escapes, special numbers and cycles are tested by meaning, not
 * spelling.
 */
#include "lua/CS2Lua.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/script/ScriptEnv.h"

using V = CS2Lua::Value;

namespace {

TEST(CS2Lua, SpecifiedForms) {
    EXPECT_EQ(CS2Lua::Encode(V::List({V::Int32(1), V::Double(2.5), V::String("x")})), "{1,2.500,\"x\"}");
    EXPECT_EQ(CS2Lua::Encode(nullptr), "nil");
    EXPECT_EQ(CS2Lua::Encode(V::List()), "{}");
    EXPECT_EQ(CS2Lua::Encode(V::Enum(5)), "5");
    EXPECT_EQ(CS2Lua::Encode(V::Bool(false)), "false");
    // Dictionary entries each end in a comma, the last included, while lists and objects put
    // commas only between items.
    std::string dict = CS2Lua::Encode(V::Dictionary({{V::Int32(1), V::Bool(true)}, {V::String("a"), V::Float(0.25f)}}));
    EXPECT_EQ(dict, "{[1]=true,[\"a\"]=0.250,}");
    // The second list of an object is written only when the first is empty, so Name is dropped
    // beside hp.
    EXPECT_EQ(CS2Lua::Encode(V::Object({{"hp", V::Int32(3)}}, {{"Name", V::String("no")}})), "{hp=3}");
    EXPECT_EQ(CS2Lua::Encode(V::Object({}, {{"Name", V::String("yes")}})), "{Name=\"yes\"}");
}

TEST(CS2Lua, OutputLoadsBackIntoLua) {
    auto self = V::List({V::Int32(7)});
    self->items.push_back(self);  // refers back to itself
    auto value = V::Object({
        {"quote", V::String("say \"hi\"\\ \n\t\x01 end")},
        {"nan", V::Double(std::numeric_limits<double>::quiet_NaN())},
        {"inf", V::Float(std::numeric_limits<float>::infinity())},
        {"ninf", V::Double(-std::numeric_limits<double>::infinity())},
        {"big", V::Int64(9007199254740993LL)},
        {"end", V::Int32(1)},
        {"cycle", self},
        {"map",
         V::Dictionary(
             {{V::Double(1.5), V::String("f")}, {V::Nil(), V::Int32(1)}, {V::UInt32(4000000000u), V::Int32(2)}})},
    });
    std::string text = CS2Lua::Encode(value);
    platform::script::ScriptEnv env;
    env.SetGlobal("T", platform::script::Call<platform::script::LuaRef>(env.LoadString("return " + text)));
    auto eval = [&](const std::string& e) { return platform::script::Call<bool>(env.LoadString("return " + e)); };
    EXPECT_TRUE(eval("T.quote == 'say \"hi\"\\\\ \\n\\t\\1 end'")) << text;
    EXPECT_TRUE(eval("T.nan ~= T.nan and T.inf == math.huge and T.ninf == -math.huge")) << text;
    // 9007199254740993 is 2^53 + 1, which a double can't hold, so it must be written as an
    // integer. The reserved word end can't be a bare key.
    EXPECT_TRUE(eval("T.big == 9007199254740993 and T['end'] == 1")) << text;
    EXPECT_TRUE(eval("T.cycle[1] == 7 and T.cycle[2] == nil")) << text;
    // Lua refuses a nil table key, so the Nil entry must not stop the chunk from running.
    EXPECT_TRUE(eval("T.map[1.5] == 'f' and T.map[4000000000] == 2")) << text;
    self->items.clear();  // the test's own cycle
}

}  // namespace
