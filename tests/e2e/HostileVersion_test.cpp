// Version answers a hostile resource host could send: only a short text of version
// characters is taken as the package version, and a long answer is cut off while it arrives.
#include <gtest/gtest.h>

#include "RemoteSupport.h"
#include "platform/bundles/PackageUpdateOperation.h"

using namespace kdvtest;
using platform::bundles::PackageUpdateOperation;

namespace {
// Binary mode and truncation make the served file hold exactly `text`, with no line-end change and
// nothing left from a longer earlier case. The stream closes at the end of the statement, before
// the next request.
void WriteVersionFile(const fs::path& serverFolder, const std::string& text) {
    std::ofstream(serverFolder / "R1.version", std::ios::binary | std::ios::trunc) << text;
}
}  // namespace

TEST(HostileVersion, OnlyAShortTextOfVersionCharactersIsTakenAsTheVersion) {
    RemoteFixture f;
    f.OpenPackage();
    // The first four fail the check of the text itself: too many characters, an inner space, a
    // semicolon, an inner line break. The last holds 3 << 20 = 3145728 bytes, so it ends with the
    // transport's error.
    const struct {
        std::string answer;
        std::string error;
    } cases[] = {
        {std::string(65, '1'), "invalid package version answer"},
        {"1.0 0", "invalid package version answer"},
        {"1.0.0;drop", "invalid package version answer"},
        {"1.0.0\n<html>", "invalid package version answer"},
        {std::string(3 << 20, '7'), "Response body exceeds the limit of 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.substr(0, 40));
        WriteVersionFile(f.server, c.answer);
        auto version = PackageUpdateOperation::UpdatePackageVersion(f.package, 60);
        ASSERT_TRUE(PumpUntil(f, [&] { return version->isDone(); }));
        EXPECT_FALSE(version->Succeeded());
        EXPECT_EQ(version->Error(), c.error);
        EXPECT_TRUE(version->PackageVersion().empty() || version->PackageVersion() == "1.0.0");
    }
    // Space and line break around the version are trimmed, while letters, hyphen and underscore
    // inside it are kept.
    WriteVersionFile(f.server, " 1.1.0-rc_2\n");
    auto good = PackageUpdateOperation::UpdatePackageVersion(f.package, 60);
    ASSERT_TRUE(PumpUntil(f, [&] { return good->isDone(); }));
    ASSERT_TRUE(good->Succeeded()) << good->Error();
    EXPECT_EQ(good->PackageVersion(), "1.1.0-rc_2");
}
