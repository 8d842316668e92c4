/*
 * Checks the life of the Lua environment held by LuaEntrance and the loader behind its Require. A
 * module name is turned into an asset name, the in-memory cache supplies and decrypts the text,
 * and Lua runs it under a chunk name. The cache's load counter and remaining entries show when the
 * package was read and whether the plain text was released. Script and decryption failures come
 * out of Require as LuaError.
 */
#include "lua/LuaEntrance.h"

#include <gtest/gtest.h>

#include "LuaTestSupport.h"
#include "lua/MD5Helper.h"

using platform::engine::LogType;
using platform::script::LuaError;

namespace {

// Returns the chunk's own source name, which lets a test see what the loader called it.
const char* kProbe = "return { src = debug.getinfo(1, 'S').source }";

// The name given to Require, the cache key it must be looked up under, and the chunk name expected
// in Lua's debug information.
struct NameCase {
    const char* module;
    const char* asset;
    const char* chunk;
};

TEST(LuaEntrance, LoaderNameTable) {
    const NameCase cases[] = {
        {"Logic.UI.LoginPanel", "Lua/Logic/UI/LoginPanel.lua.txt", "Lua/Logic/UI/LoginPanel.lua.txt"},
        {"Lua.Logic.Main", "Lua/Logic/Main.lua.txt", "Lua/Logic/Main.lua.txt"},
        {"Logic/Main.lua", "Lua/Logic/Main.lua.txt", "Lua/Logic/Main.lua.txt"},
        {"a.b.lua", "Lua/a/b.lua.txt", "Lua/a/b.lua.txt"},
        {"Lua/Logic/Main.lua.txt", "Lua/Logic/Main.lua.txt", "Lua/Logic/Main.lua.txt"},
        {"ScriptsLua/Logic/UI/Panel/Arena/SLG/ArenaSLGLuaUtils.lua.txt",
         "Lua/Logic/UI/Panel/Arena/SLG/ArenaSLGLuaUtils.lua.txt",
         "ScriptsLua/Logic/UI/Panel/Arena/SLG/ArenaSLGLuaUtils.lua.txt"},
        {"Main", "Lua/Main.lua.txt", "Lua/Main.lua.txt"},
    };
    for (const auto& c : cases) {
        luatest::LuaFixture lf;
        lf.AddScript(c.asset, kProbe);
        lf.entrance->Require(c.module);
        lf.env().SetGlobal("NAME", std::string(c.module));
        // Lua files the result under the name as passed, not the asset name. The @ is Lua's mark
        // for a source that is a file.
        EXPECT_EQ(lf.Eval<std::string>("package.loaded[NAME].src"), std::string("@") + c.chunk) << c.module;
        EXPECT_TRUE(lf.cache->entries.empty()) << c.module;  // released at once
    }
}

// Lua remembers modules by name string, so a repeated name never reaches the loader, while a
// second spelling runs the file again. The cache has released the text by then, so the package is
// read again too.
TEST(LuaEntrance, SameFileUnderTwoNamesLoadsTwiceAndSecondRequireSkipsLoader) {
    luatest::LuaFixture lf;
    lf.AddScript("Lua/Logic/Main.lua.txt", "count = (count or 0) + 1 return count");
    lf.entrance->Require("Logic.Main");
    lf.entrance->Require("Logic.Main");
    EXPECT_EQ(lf.cache->packageLoads, 1);
    lf.entrance->Require("Lua/Logic/Main.lua.txt");
    EXPECT_EQ(lf.cache->packageLoads, 2);
    EXPECT_EQ(lf.Eval<int>("count"), 2);
    EXPECT_TRUE(lf.cache->entries.empty());
}

TEST(LuaEntrance, KeptEntryIsNotDecryptedTwice) {
    luatest::LuaFixture lf;
    // Set after the fixture is built, because its constructor turns the switch on. When off, the
    // cache keeps the decrypted entry.
    ConfigData::UseEncryptedLua = false;
    lf.AddScript("Lua/Logic/Main.lua.txt", "count = (count or 0) + 1 return count");
    lf.entrance->Require("Logic.Main");
    ASSERT_EQ(lf.cache->entries.count("Lua/Logic/Main.lua.txt"), 1u);
    EXPECT_EQ(lf.cache->entries["Lua/Logic/Main.lua.txt"], "count = (count or 0) + 1 return count");
    lf.entrance->Require("Lua/Logic/Main.lua.txt");  // the plain entry is used as it is
    EXPECT_EQ(lf.Eval<int>("count"), 2);
    // The second name ran the chunk again, so count is 2, but the text came from the kept entry.
    EXPECT_EQ(lf.cache->packageLoads, 1);
}

TEST(LuaEntrance, BadTextsFailTheRequire) {
    luatest::LuaFixture lf;
    lf.cache->package["Lua/BadBase64.lua.txt"] = "@@not base64@@";
    lf.cache->package["Lua/WrongKey.lua.txt"] = luatest::Encrypt("return 1", "0123456789abcdef0123456789abcdeX");
    lf.cache->package["Lua/BadPadding.lua.txt"] = luatest::BadPadding();
    // Eight Base64 characters decode to 6 bytes, less than one 16-byte cipher block.
    lf.cache->package["Lua/Truncated.lua.txt"] = luatest::Encrypt("return 1").substr(0, 8);
    for (const char* name : {"BadBase64", "WrongKey", "BadPadding", "Truncated"}) {
        try {
            lf.entrance->Require(name);
            ADD_FAILURE() << name;
        } catch (const LuaError& e) {
            EXPECT_NE(e.message().find("MD5Helper.Decrypt"), std::string::npos) << name << ": " << e.message();
        }
    }
    // the key never appears in a log line
    for (const auto& entry : lf.fx.log.entries()) EXPECT_EQ(entry.text.find(luatest::ScriptKey()), std::string::npos);
}

TEST(LuaEntrance, MissingScriptAndHostileNames) {
    luatest::LuaFixture lf;
    EXPECT_THROW(lf.entrance->Require("Logic.Nope"), LuaError);
    EXPECT_TRUE(lf.fx.log.Contains(LogType::Error, "LuaLoader Error luaRequireName: Lua/Logic/Nope.lua.txt"));
    // a name is an argument of require, never statement text
    EXPECT_THROW(lf.entrance->Require("x') hacked = true --"), LuaError);
    EXPECT_TRUE(lf.Eval<bool>("hacked == nil"));
}

TEST(LuaEntrance, LifecycleAndStart) {
    luatest::LuaFixture lf(false);
    EXPECT_EQ(lf.entrance->GetLuaEnv(), nullptr);
    lf.entrance->FullGc();  // nothing happens
    lf.entrance->Init();
    auto* env = lf.entrance->GetLuaEnv();
    ASSERT_NE(env, nullptr);
    // A second Init logs an error and keeps the first environment, so pointers already handed out
    // stay valid.
    lf.entrance->Init();
    EXPECT_TRUE(lf.fx.log.Contains(LogType::Error, "luaenv is already init"));
    EXPECT_EQ(lf.entrance->GetLuaEnv(), env);
    lf.AddScript("Lua/Main.lua.txt", "function LuaStart() started = true end");
    lf.entrance->Require("Main");
    lf.entrance->StartGame();
    EXPECT_TRUE(lf.Eval<bool>("started"));
    EXPECT_TRUE(lf.Eval<bool>("require('pb') ~= nil and require('socket') ~= nil"));
    // StartGame looks LuaStart up when called, so the new definition is used. Its error reaches
    // the caller as LuaError.
    lf.env().DoString("function LuaStart() error('in start') end");
    EXPECT_THROW(lf.entrance->StartGame(), LuaError);
    lf.entrance->Dispose();
    EXPECT_EQ(lf.entrance->GetLuaEnv(), nullptr);
}

TEST(MD5Helper, DecryptsWhatTheKeyEncrypted) {
    std::string text = "print('héllo')\n";
    EXPECT_EQ(MD5Helper::Decrypt(luatest::Encrypt(text)), text);
    EXPECT_THROW(MD5Helper::Decrypt("abc"), MD5Helper::DecryptError);
    EXPECT_THROW(MD5Helper::Decrypt(""), MD5Helper::DecryptError);
}

}  // namespace
