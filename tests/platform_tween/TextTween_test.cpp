#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "platform/tween/TextTween.h"

using platform::tween::TextTween;

// A character is a whole code point; a malformed byte is a character of its own and never
// takes the characters after it along.
TEST(TextTweenTest, RevealsWholeCodePointsAndMalformedBytesOneByOne) {
    kdvtest::EngineFixture f;
    const TextTween emoji({},
                          "a\xF0\x9F\x98\x80"
                          "b",
                          1, false);
    EXPECT_EQ(emoji.characterCount(), 3u);
    EXPECT_EQ(emoji.Revealed(2), "a\xF0\x9F\x98\x80");

    const TextTween cut({},
                        "\xE4\xB8"
                        "ab",
                        1, false);
    EXPECT_EQ(cut.characterCount(), 4u);
    EXPECT_EQ(cut.Revealed(1), "\xE4");
    EXPECT_EQ(cut.Revealed(3),
              "\xE4\xB8"
              "a");

    const TextTween tagged({}, "<b>\xC3\xA9</b>x", 1, true);
    EXPECT_EQ(tagged.characterCount(), 2u);
    EXPECT_EQ(tagged.Revealed(1), "<b>\xC3\xA9</b>");
}
