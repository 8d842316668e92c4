/*
 * Drives the one CustomAvatarManager from scripts and from C++ in turn, showing that settings,
 * path checks and a picture saved natively all look the same through the binding.
 */
#include "net/avatar/CustomAvatarManager_lua.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "net/avatar/CustomAvatarManager.h"
#include "platform/script/ScriptEnv.h"

TEST(CustomAvatarManagerLua, ScriptsStoreAndReadAvatarBytes) {
    kdvtest::EngineFixture fx;
    CustomAvatarManager::ResetForTests();
    platform::script::ScriptEnv env;
    BindCustomAvatarManager(env);
    env.DoString(R"(
        local m = CustomAvatarManager.Instance()
        m.avatarSize = 8
        m.timedOut = 3
        assert(m.avatarSize == 8 and m.timedOut == 3)
        assert(m:CheckPath("lua/p.jpg"))
        assert(not m:CheckPath("../out.jpg"))
        assert(not m:IsFileExists("lua/p.jpg"))
    )");
    // The first script found no such file, so the bytes read next can only come from this save.
    auto tex = std::make_shared<platform::engine::Texture2D>(4, 4);
    CustomAvatarManager::Instance()->SaveInFile("lua/p.jpg", *tex);
    // Locals end with their chunk, so the instance is fetched again. Bytes arrive as a table
    // counted from 1, and a failed read gives an empty table, not nil.
    env.DoString(R"(
        local m = CustomAvatarManager.Instance()
        assert(m:IsFileExists("lua/p.jpg"))
        local bytes = m:GetFileData("lua/p.jpg")
        assert(bytes[1] == 255 and bytes[2] == 216, "JPEG start marker")
        assert(#m:GetFileData("../nowhere.jpg") == 0)
    )");
    CustomAvatarManager::ResetForTests();
}
