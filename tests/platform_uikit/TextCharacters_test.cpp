#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/Text.h"

using namespace uitest;

namespace {

class TextCharactersTest : public ::testing::Test {
protected:
    kdvtest::EngineFixture f;
    Canvas* canvas = MakeOverlayCanvas();
    Text* text = Box("label", canvas->rectTransform(), {0, 0}, {400, 100})->sceneObject()->AddComponent<Text>();
};

}  // namespace

// A sequence cut short, an overlong form or a surrogate shows one replacement per byte, and
// the characters after it are drawn.
TEST_F(TextCharactersTest, MalformedBytesShowAsReplacementsAndTheRestOfTheTextStays) {
    constexpr char32_t R = 0xFFFD;
    const std::vector<std::pair<std::string, std::u32string>> cases = {
        {"\xE4\xB8"
         "ab",
         {R, R, U'a', U'b'}},
        {"x\xE4\xB8", {U'x', R, R}},
        {"\xC0\xAF"
         "c",
         {R, R, U'c'}},
        {"\xED\xA0\x80"
         "d",
         {R, R, R, U'd'}},
        {"\xF4\x90\x80\x80", {R, R, R, R}},
        {"\xE4\xB8\xAD"
         "e",
         {0x4E2D, U'e'}},
    };
    for (const auto& [bytes, characters] : cases) {
        text->SetText(bytes);
        EXPECT_EQ(text->Characters(), characters) << bytes;
    }
}

TEST_F(TextCharactersTest, AnInputFieldCountsAMalformedByteAsOneUnit) {
    EXPECT_EQ(InputField::Utf16Length("\xF8\x80\x80"), 3);  // no lead byte: three stray bytes
    EXPECT_EQ(InputField::Utf16Length("\xE4\xB8"
                                      "a"),
              3);
    EXPECT_EQ(InputField::Utf16Length("\xF0\x9F\x98\x80"), 2);
}
