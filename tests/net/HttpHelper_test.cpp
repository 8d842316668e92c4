/*
 * Checks the HTTP helper against a local server: how a dictionary becomes a JSON body, and how
 * each call reports success, a refused request or a lost connection. Requests finish while the
 * engine is being stepped, so each networked test starts its calls first and then pumps frames
 * until the results are in.
 */
#include "net/http/HttpHelper.h"

#include <gtest/gtest.h>

#include "DevServer.h"
#include "PumpUntil.h"

using platform::engine::LogType;

// Entries keep the order they were given in, and a missing value becomes null. Non-ASCII text is
// escaped as UTF-16 units with upper-case hex digits: U+1F600 lies above U+FFFF and becomes the
// pair D83D, DE00. Malformed UTF-8 becomes FFFD, and a forward slash is left alone.
TEST(HttpHelperBody, SerialisationTable) {
    const std::vector<std::pair<StringDictionary, std::string>> rows = {
        {{}, "{}"},
        {{{"k", "\xE6\x8A\x80\xE8\x83\xBD"}}, R"({"k":"\u6280\u80FD"})"},
        {{{"Ab09", "plain text"}}, R"({"Ab09":"plain text"})"},
        {{{"q", "say \"hi\" \\ /"}}, R"({"q":"say \"hi\" \\ /"})"},
        {{{"c", "\b\f\n\r\t"}}, R"({"c":"\b\f\n\r\t"})"},
        {{{"ctl", std::string("\x01\x7F", 2)}}, R"({"ctl":"\u0001\u007F"})"},
        {{{"emoji", "\xF0\x9F\x98\x80"}}, R"({"emoji":"\uD83D\uDE00"})"},
        {{{"broken", "\xC3"}}, R"({"broken":"\uFFFD"})"},
        {{{"n", std::nullopt}, {"a", "1"}}, R"({"n":null,"a":"1"})"},
        {{{"z", "1"}, {"a", "2"}, {"m", "3"}}, R"({"z":"1","a":"2","m":"3"})"},
    };
    for (const auto& [dict, json] : rows) EXPECT_EQ(HttpHelper::SerializeDictionary(dict), json);
}

namespace {
struct HttpHelperTest : ::testing::Test {
    kdvtest::EngineFixture f;
    DevServer server;
    void SetUp() override { ASSERT_TRUE(server.Start()); }
};
}  // namespace

TEST_F(HttpHelperTest, PostGivesBodyNullOrFailure) {
    server.SetLogReplyForNext(1, "");
    auto empty = HttpHelper::Post(server.baseUrl() + "/log", {{"a", "1"}});
    auto missing = HttpHelper::Post(server.baseUrl() + "/missing", {});
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return empty->isDone() && missing->isDone(); }));
    // An empty reply is still a body; only a refused request gives null.
    ASSERT_TRUE(empty->body());
    EXPECT_EQ(*empty->body(), "");
    EXPECT_FALSE(empty->failed());
    EXPECT_FALSE(missing->body());
    // An error status is not a failure: the server answered, so the result is a null body and a
    // logged warning.
    EXPECT_FALSE(missing->failed());
    EXPECT_TRUE(f.log.Contains(LogType::Warning, "[Post] " + server.baseUrl() + "/missing Failed:NotFound"));
    ASSERT_EQ(server.logAttempts().size(), 1u);
    EXPECT_EQ(server.logAttempts()[0], R"({"a":"1"})");
}

TEST_F(HttpHelperTest, CallbackFormsAndTransportFailure) {
    std::vector<std::optional<std::string>> got;
    HttpHelper::PostAsync(server.baseUrl() + "/log", StringDictionary{{"x", "y"}},
                          [&](const std::optional<std::string>& b) { got.push_back(b); });
    HttpHelper::PostAsync(server.baseUrl() + "/log", std::string(R"({"raw":1})"),
                          [&](const std::optional<std::string>& b) { got.push_back(b); });
    HttpHelper::PostAsync(server.baseUrl() + "/missing", std::string("{}"),
                          [&](const std::optional<std::string>& b) { got.push_back(b); });
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return got.size() == 3; }));
    // Counted instead of compared in order, because the replies may arrive in any order.
    EXPECT_EQ(std::count(got.begin(), got.end(), std::optional<std::string>("success")), 2);
    EXPECT_EQ(std::count(got.begin(), got.end(), std::nullopt), 1);

    // The address is read while the server still runs; stopping it then turns the next calls into
    // connection failures.
    const auto url = server.baseUrl() + "/log";
    server.Stop();
    bool called = false;
    auto failed = HttpHelper::Post(url, {});
    HttpHelper::PostAsync(url, StringDictionary{}, [&](const std::optional<std::string>&) { called = true; });
    HttpHelper::PostAsync(url, std::string("{}"), [&](const std::optional<std::string>&) { called = true; });
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return failed->isDone() && f.log.Count(LogType::Exception) == 1; }));
    // Extra frames give a late callback the chance to show up before the check that none was
    // called.
    f.Step(5);
    EXPECT_TRUE(failed->failed());
    EXPECT_FALSE(called);
}

TEST_F(HttpHelperTest, GetHandsTheBodyOverWhateverTheStatus) {
    server.SetStrategyAnswer(R"({"ok":true})");
    std::vector<std::string> bodies;
    HttpHelper::Get(server.baseUrl() + "/strategy", [&](const std::string& b) { bodies.push_back(b); });
    HttpHelper::Get(server.baseUrl() + "/missing", [&](const std::string& b) { bodies.push_back(b); });
    // Get has no null result: the missing page also reaches its callback, with whatever body came
    // back, so two bodies are expected.
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return bodies.size() == 2; }));
    EXPECT_EQ(std::count(bodies.begin(), bodies.end(), R"({"ok":true})"), 1);
}
