// A Lua function's several results read at once; missing ones read as none.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/script/LuaCall.h"
#include "platform/script/ScriptEnv.h"

using platform::script::CallResults;
using platform::script::LuaError;
using platform::script::ScriptEnv;

TEST(CallResults, ReadsEveryResultAndMissingOnesAsNone) {
    ScriptEnv env;
    // The chunk runs once and hands back the inner function, which is kept as a reference; the
    // calls below go to that function, not to the chunk.
    auto fn = platform::script::Call<platform::script::LuaRef>(
        env.LoadString("return function(id) return 'Hero_' .. id, { 1, 0.5, 2 } end"));
    // The number 101 is joined to the text by Lua's own `..`, giving "Hero_101".
    auto [path, scale] = CallResults<std::string, std::vector<float>>(fn, 101);
    EXPECT_EQ(path, "Hero_101");
    EXPECT_EQ(scale, (std::vector<float>{1, 0.5f, 2}));

    auto one = platform::script::Call<platform::script::LuaRef>(env.LoadString("return function() return 'only' end"));
    // One value comes back for two requested types, so the second needs a type that can be empty.
    auto [first, second] = CallResults<std::optional<std::string>, std::optional<std::vector<float>>>(one);
    EXPECT_EQ(first, "only");
    EXPECT_FALSE(second.has_value());

    auto failing =
        platform::script::Call<platform::script::LuaRef>(env.LoadString("return function() error('no') end"));
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_THROW((CallResults<std::string, int>(failing)), LuaError);
}
