/*
 * Tests the static entry point that lets code ask for a prompt box without knowing the panel,
 * using a recording service in place of a real one. Requests go to whichever service is registered
 * and are refused while a box exists, even from inside that box's own action.
 */
#include <gtest/gtest.h>

#include "core/PromptBoxService.h"
#include "platform/engine/EngineLog.h"

namespace {
// Registers for the length of a scope, so a failed assertion cannot leave a pointer to a destroyed
// service.
struct Registered {
    RecordingPromptBoxService service;
    Registered() { PromptBoxService::Register(&service); }
    ~Registered() { PromptBoxService::Unregister(&service); }
};
}  // namespace

TEST(PromptBoxService, WithoutAServiceAPromptIsDroppedWithAnError) {
    platform::engine::LogCapture log;
    EXPECT_FALSE(PromptBoxService::Open(PromptBoxRequest::OneButton("", "lost", "OK", [] {})));
    EXPECT_FALSE(PromptBoxService::IsOpened());
    PromptBoxService::Close();  // harmless
    EXPECT_TRUE(log.Contains(platform::engine::LogType::Error, "no prompt box registered"));
}

TEST(PromptBoxService, OneBoxAtATimeAndAnActionCannotOpenTheNextBox) {
    Registered r;
    int confirmed = 0;
    bool nestedAccepted = true;
    ASSERT_TRUE(PromptBoxService::Open(PromptBoxRequest::OneButton("", "retry?", "OK", [&] {
        ++confirmed;
        nestedAccepted = PromptBoxService::Open(PromptBoxRequest::OneButton("", "again", "OK", nullptr));
    })));
    EXPECT_TRUE(PromptBoxService::IsOpened());
    EXPECT_FALSE(PromptBoxService::Open(PromptBoxRequest::OneButton("", "second", "OK", nullptr)));
    // The nested request comes later, so only the second one has been refused so far.
    EXPECT_EQ(r.service.refusedCount(), 1);
    EXPECT_TRUE(r.service.PressButton1());
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(nestedAccepted);  // the old box still existed while its action ran
    EXPECT_FALSE(PromptBoxService::IsOpened());
    // Refused requests are counted but not recorded.
    EXPECT_EQ(r.service.requests().size(), 1u);
}

TEST(PromptBoxService, SecondActionWithoutSecondTextIsIgnored) {
    Registered r;
    bool cancelled = false;
    ASSERT_TRUE(PromptBoxService::Open({"", "text", "OK", nullptr, "", [&] { cancelled = true; }, true}));
    // An empty second text means there is no second button to press.
    EXPECT_FALSE(r.service.PressButton2());
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(r.service.requests().back().button2Action);
}

TEST(PromptBoxService, UnregisterOnlyClearsTheCurrentService) {
    RecordingPromptBoxService a, b;
    PromptBoxService::Register(&a);
    // Unregistering b must not remove a, so a service that goes away late cannot disconnect its
    // successor.
    PromptBoxService::Unregister(&b);
    EXPECT_EQ(PromptBoxService::Current(), &a);
    PromptBoxService::Unregister(&a);
    EXPECT_EQ(PromptBoxService::Current(), nullptr);
}
