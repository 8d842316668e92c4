/*
 * Checks that typed preferences are read back from disk, that the shared store lies in the
 * engine's persistent folder, and that a failed open throws. Reopening or closing between writing
 * and reading makes the reads depend on the file and not on the open store.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/io/PrefStore.h"

using namespace platform::engine;

TEST(PrefStoreTest, ValuesOfEveryTypeAreReadAfterReopen) {
    kdvtest::TempDir dir;
    PrefStore store((dir.path() / "prefs.db").string());
    // The explicit length carries the text past its NUL, which must not cut the stored value.
    store.SetString("text", std::string("héllo\0world", 11));
    store.SetInt("int", -42);
    store.SetFloat("float", 0.1f);
    store.SetString("gone", "x");
    store.DeleteKey("gone");
    store.ReopenForTests();
    EXPECT_EQ(store.GetString("text").value_or(""), std::string("héllo\0world", 11));
    EXPECT_EQ(store.GetInt("int").value_or(0), -42);
    EXPECT_EQ(store.GetFloat("float").value_or(0), 0.1f);
    EXPECT_FALSE(store.HasKey("gone"));
    // Another type under the key answers none.
    EXPECT_FALSE(store.GetInt("text"));
    EXPECT_EQ(store.GetInt("missing", 7), 7);

    // Opens the same file while the first store still has it open.
    PrefStore second((dir.path() / "prefs.db").string());
    EXPECT_EQ(second.GetInt("int").value_or(0), -42);
    store.DeleteAll();
    store.ReopenForTests();
    EXPECT_FALSE(store.HasKey("int"));
}

TEST(PrefStoreTest, CurrentStoreLivesInThePersistentFolderOfTheEngine) {
    kdvtest::EngineFixture f;
    PrefStore::Current().SetInt("k", 3);
    EXPECT_TRUE(std::filesystem::exists(f.dir.path() / "persistent" / PrefStore::kFileName));
    // Drops the shared store, so the next Current() opens the file anew.
    PrefStore::CloseCurrentForTests();
    EXPECT_EQ(PrefStore::Current().GetInt("k").value_or(0), 3);
    // The shared store outlives the test otherwise, still tied to this fixture's temporary folder.
    PrefStore::CloseCurrentForTests();
}

TEST(PrefStoreTest, AStoreThatCannotBeOpenedThrowsItsError) {
    kdvtest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "prefs.db");  // a folder where the file should be
    EXPECT_THROW(PrefStore((dir.path() / "prefs.db").string()), PrefStoreError);
}
