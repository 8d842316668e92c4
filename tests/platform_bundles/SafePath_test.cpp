/*
 * Tests two stages of keeping bundle files inside a folder: a check on the name's text alone, then
 * joining it to a root and testing the result.
 */
#include <gtest/gtest.h>

#include "platform/bundles/SafePath.h"

using platform::bundles::SafePath;

TEST(SafePath, NamesThatStayInsideTheirRoot) {
    struct Case {
        const char* name;
        bool safe;
    };
    const Case cases[] = {
        {"Lua/Main.lua.txt", true},
        {"a", true},
        {"a/b/c.bin", true},
        {"a..b/c", true},
        {"", false},
        {"..", false},
        {"../x", false},
        {"a/../../x", false},
        {"a/..", false},
        {"/etc/passwd", false},
        {"C:/x", false},
        {"c:x", false},
        {"a\\..\\x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SafePath::IsSafeName(c.name), c.safe) << c.name;
    // The explicit length of 7 keeps the NUL and the climb after it. Built as a plain C string,
    // the name would end at "a" and pass.
    EXPECT_FALSE(SafePath::IsSafeName(std::string("a\0/../b", 7)));
}

TEST(SafePath, ResolveKeepsTargetsUnderTheRoot) {
    const std::filesystem::path root = "/tmp/kdv-root";
    auto ok = SafePath::Resolve(root, "x/./y.txt");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->string(), "/tmp/kdv-root/x/y.txt");
    EXPECT_FALSE(SafePath::Resolve(root, "x/../../y"));
    EXPECT_FALSE(SafePath::Resolve(root, "."));  // the root itself is no file
    EXPECT_TRUE(SafePath::IsUnder(root, "/tmp/kdv-root/a"));
    // This path begins with the root's characters but lies in a sibling folder, so a bare string
    // prefix comparison would wrongly accept it.
    EXPECT_FALSE(SafePath::IsUnder(root, "/tmp/kdv-rootother/a"));
    EXPECT_FALSE(SafePath::IsUnder(root, "/tmp/kdv-root/../x"));
}
