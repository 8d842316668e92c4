#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BundleTestSupport.h"
#include "platform/bundles/PackageManifest.h"

using platform::bundles::PackageManifest;

namespace {
std::string Manifest(const std::string& bundleFile, const std::string& assetName, const std::string& extra = "") {
    return R"({"package":"P","version":"1","bundles":[{"name":"b","file":")" + bundleFile +
           R"(","size":3,"sha256":"0000000000000000000000000000000000000000000000000000000000000000"}],"assets":[{"name":")" +
           assetName + R"(","bundle":"b","kind":"text"})" + extra + "]}";
}
}  // namespace

TEST(PackageManifest, ThePackedManifestReadsBack) {
    std::ifstream in(kdvtest::PackedFixture() / "buildin" / "T1_1.2.3.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto m = PackageManifest::Parse(text.str(), &error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->packageName, "T1");
    ASSERT_TRUE(m->FindBundle("ui"));
    EXPECT_EQ(m->FindBundle("ui")->dependencies, std::vector<std::string>{"art"});
    EXPECT_NE(m->FindBundle("ui")->fileName.find(m->FindBundle("ui")->sha256.substr(0, 16)), std::string::npos);
    auto again = PackageManifest::Parse(m->ToJson());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->assets.size(), m->assets.size());
}

TEST(PackageManifest, RefusesUnsafeOrInconsistentManifests) {
    struct Case {
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        {Manifest("ok.bundle", "A/x.txt"), nullptr},
        {Manifest("../up.bundle", "A/x.txt"), "unsafe bundle file name"},
        {Manifest("sub/dir.bundle", "A/x.txt"), "unsafe bundle file name"},
        {Manifest("/abs.bundle", "A/x.txt"), "unsafe bundle file name"},
        {Manifest("ok.bundle", "../x.txt"), "unsafe asset name"},
        {Manifest("ok.bundle", "A/x.txt", R"(,{"name":"A/x.txt","bundle":"b","kind":"text"})"), "asset named twice"},
        {Manifest("ok.bundle", "A/x.txt", R"(,{"name":"B","bundle":"zz","kind":"text"})"), "unknown bundle"},
        {Manifest("ok.bundle", "A/x.txt", R"(,{"name":"B","bundle":"b","kind":"video"})"), "unknown asset kind"},
        {"[1,2]", "not an object"},
        {"{", "unreadable"},
        {R"({"package":"P","version":"1","bundles":[{"name":"b","file":"f","size":3,"sha256":"xyz"}],"assets":[]})", "bad sha256"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto m = PackageManifest::Parse(c.text, &error);
        if (!c.why) {
            EXPECT_TRUE(m) << error;
            continue;
        }
        EXPECT_FALSE(m) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}
