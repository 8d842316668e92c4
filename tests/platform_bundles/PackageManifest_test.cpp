/*
 * Checks what the manifest parser accepts and what it refuses, with one manifest read from the
 * packed fixture and many built as text. The tables pair an input with a piece of the expected
 * message, or with a marker for inputs that must parse. One helper writes a manifest with a single
 * bundle, where a bad name or an extra asset can be slipped in; the other writes chains of
 * dependencies that can be closed into a loop. A refusal shows in two places, an empty result and
 * the error string, and the tests look at both.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "BundleTestSupport.h"
#include "platform/bundles/PackageManifest.h"

using platform::bundles::PackageManifest;

namespace {
// The arguments go into the JSON text as they are, without escaping, so they must be valid inside
// a JSON string. `extra` lands right after the first asset and has to begin with a comma unless it
// is empty.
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
    // A packed file name carries the first 16 hex digits of the bundle's sha256, so changed
    // content gets another file name.
    EXPECT_NE(m->FindBundle("ui")->fileName.find(m->FindBundle("ui")->sha256.substr(0, 16)), std::string::npos);
    // Writing the manifest and parsing it again must lose no asset. The error argument can be left
    // out.
    auto again = PackageManifest::Parse(m->ToJson());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->assets.size(), m->assets.size());
}

TEST(PackageManifest, RefusesUnsafeOrInconsistentManifests) {
    struct Case {
        std::string text;
        const char* why;
    };
    // The first row is the control: the same helper with good names has to parse, so a refusal in
    // the helper's other rows comes from the one part that was changed.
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
        {R"({"package":"P","version":"1","bundles":[{"name":"b","file":"f","size":3,"sha256":"xyz"}],"assets":[]})",
         "bad sha256"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto m = PackageManifest::Parse(c.text, &error);
        if (!c.why) {
            EXPECT_TRUE(m) << error;
            continue;
        }
        EXPECT_FALSE(m) << c.text;
        // Matches a part of the message, so the text around it may change without breaking the
        // test.
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

namespace {
// A manifest of bundles "c0".."c<n-1>" where each depends on the next; `last` is what the last one depends on.
std::string ChainManifest(int n, const std::string& last = "") {
    nlohmann::json root{
        {"package", "P"}, {"version", "1"}, {"bundles", nlohmann::json::array()}, {"assets", nlohmann::json::array()}};
    for (int i = 0; i < n; ++i) {
        const std::string name = "c" + std::to_string(i);
        nlohmann::json deps = nlohmann::json::array();
        // With n = 3 and no `last`, c0 needs c1, c1 needs c2 and c2 needs nothing. With n = 2 and
        // `last` = "c0", c1 points back and closes a loop.
        if (i + 1 < n) deps.push_back("c" + std::to_string(i + 1));
        else if (!last.empty()) deps.push_back(last);
        root["bundles"].push_back({{"name", name},
                                   {"file", name + ".bundle"},
                                   {"size", 1},
                                   {"sha256", std::string(64, '0')},
                                   {"dependencies", deps}});
    }
    return root.dump();
}
}  // namespace

TEST(PackageManifest, SizesMustBeWholeNumbersInRange) {
    struct Case {
        const char* size;
        int64_t read;  // -1: refused
    };
    // The value has to be whole, not its spelling: "182.0" reads as 182. INT64_MAX is the largest
    // size; one more is refused instead of wrapping to a negative number, and "-0.5" must not be
    // cut down to 0.
    const Case cases[] = {
        {"0", 0},        {"182", 182}, {"182.0", 182}, {"9223372036854775807", INT64_MAX}, {"182.5", -1},
        {"1e100", -1},   {"-1", -1},   {"-0.5", -1},   {"9223372036854775808", -1},        {"18446744073709551615", -1},
        {"\"182\"", -1}, {"null", -1},
    };
    for (const auto& c : cases) {
        // The size is inserted as a raw JSON token, so the table can also hold a quoted string,
        // null or a number too large for int64.
        const std::string text = R"({"package":"P","version":"1","bundles":[{"name":"a","file":"a.bundle","size":)" +
                                 std::string(c.size) + R"(,"sha256":")" + std::string(64, '0') + R"("}],"assets":[]})";
        std::string error;
        auto m = PackageManifest::Parse(text, &error);
        // -1 can mark a refusal because no accepted size is negative.
        ASSERT_EQ(m.has_value(), c.read >= 0) << c.size << ": " << error;
        if (m) {
            EXPECT_EQ(m->bundles[0].fileSize, c.read) << c.size;
        } else {
            EXPECT_NE(error.find("not a whole number of bytes"), std::string::npos) << c.size << ": " << error;
        }
    }
}

TEST(PackageManifest, DependencyCyclesAndUnknownDependenciesRefuseTheManifest) {
    struct Case {
        std::string text;
        const char* why;
    };
    // In the long case c1500 to c2999 form a loop of 1500 bundles and c0 to c1499 lead into it. A
    // check that only asks whether the walk returns to its starting bundle would not end when
    // started at c0.
    const Case cases[] = {
        {ChainManifest(3), nullptr},
        {ChainManifest(1, "c0"), "dependency cycle"},        // itself
        {ChainManifest(2, "c0"), "dependency cycle"},        // a pair
        {ChainManifest(3000, "c1500"), "dependency cycle"},  // a long loop behind a tail
        {ChainManifest(3, "nowhere"), "depends on unknown nowhere"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto m = PackageManifest::Parse(c.text, &error);
        if (!c.why) {
            ASSERT_TRUE(m) << error;
            continue;
        }
        EXPECT_FALSE(m);
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}
