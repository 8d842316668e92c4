/*
 * Checks decoding, UTF-16 measuring, cleaning and encoding of UTF-8 against tables of bytes.
 * Decoding gives one code point for each well-formed character and a one-byte U+FFFD for each
 * malformed byte. The expectations for Utf16Length and Sanitized rest on the same rule, so a
 * change in how malformed bytes are grouped shows up in several tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/io/Utf8.h"

using platform::engine::Utf8;

namespace {

struct Decoded {
    std::u32string values;
    std::vector<size_t> lengths;
};

// Splits the code points into parallel lists, so a test can compare a whole text in two checks.
Decoded DecodeAll(const std::string& text) {
    Decoded d;
    for (const Utf8::CodePoint& point : Utf8::Decode(text)) {
        d.values.push_back(point.value);
        d.lengths.push_back(point.length);
    }
    return d;
}

}  // namespace

TEST(Utf8, WellFormedCharactersKeepTheirValueOffsetAndUnits) {
    // The literal is split before b because a hex escape takes in every hex digit that follows it,
    // and b is one.
    const auto points = Utf8::Decode(
        "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"
        "b");
    // Must stop the test on a mismatch, since the loop indexes arrays of five entries.
    ASSERT_EQ(points.size(), 5u);
    const char32_t values[] = {U'a', 0xE9, 0x4E2D, 0x1F600, U'b'};
    // Each offset is the sum of the lengths before it: 1, 2, 3 and 4 bytes put the last character
    // at 10. Only 0x1F600 lies above 0xFFFF, so it alone takes two UTF-16 units.
    const size_t offsets[] = {0, 1, 3, 6, 10};
    const size_t lengths[] = {1, 2, 3, 4, 1};
    const int units[] = {1, 1, 1, 2, 1};
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].value, values[i]) << i;
        EXPECT_EQ(points[i].offset, offsets[i]) << i;
        EXPECT_EQ(points[i].length, lengths[i]) << i;
        EXPECT_EQ(points[i].utf16Units, units[i]) << i;
    }
}

// Each byte of a malformed form is one replacement character of one byte, and the character
// after it is read whole.
TEST(Utf8, MalformedFormsReadAsReplacementsWithoutSwallowingWhatFollows) {
    constexpr char32_t R = 0xFFFD;
    struct Case {
        const char* what;
        std::string text;
        std::u32string values;
        std::vector<size_t> lengths;
    };
    const std::vector<Case> cases = {
        {"stray continuation",
         "\x80"
         "a",
         {R, U'a'},
         {1, 1}},
        {"byte that leads nothing",
         "\xFF"
         "a",
         {R, U'a'},
         {1, 1}},
        {"lead past four bytes", "\xF8\x88\x80\x80\x80", {R, R, R, R, R}, {1, 1, 1, 1, 1}},
        {"two-byte overlong", "\xC0\xAF", {R, R}, {1, 1}},
        {"three-byte overlong", "\xE0\x80\xAF", {R, R, R}, {1, 1, 1}},
        {"four-byte overlong", "\xF0\x80\x80\xAF", {R, R, R, R}, {1, 1, 1, 1}},
        {"high surrogate", "\xED\xA0\x80", {R, R, R}, {1, 1, 1}},
        {"low surrogate", "\xED\xBF\xBF", {R, R, R}, {1, 1, 1}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, {1, 1, 1, 1}},
        {"cut at the end", "a\xE4\xB8", {U'a', R, R}, {1, 1, 1}},
        {"cut before ASCII",
         "\xE4\xB8"
         "ab",
         {R, R, U'a', U'b'},
         {1, 1, 1, 1}},
        {"cut before a whole character", "\xF0\x9F\xC3\xA9", {R, R, 0xE9}, {1, 1, 2}},
        {"largest value", "\xF4\x8F\xBF\xBF", {0x10FFFF}, {4}},
        {"first after the surrogates", "\xEE\x80\x80", {0xE000}, {3}},
        {"shortest three-byte", "\xE0\xA0\x80", {0x800}, {3}},
    };
    // Lengths matter as well as values. In "cut before a whole character", 1, 1, 2 shows that two
    // bytes were replaced singly and the next character was still read whole.
    for (const Case& c : cases) {
        const Decoded d = DecodeAll(c.text);
        EXPECT_EQ(d.values, c.values) << c.what;
        EXPECT_EQ(d.lengths, c.lengths) << c.what;
    }
}

TEST(Utf8, Utf16LengthCountsTwoUnitsOutsideTheBasicPlaneAndOneAMalformedByte) {
    const std::vector<std::pair<std::string, size_t>> cases = {
        {"", 0},
        {"abc", 3},
        {"\xE4\xB8\xAD", 1},
        {"a\xF0\x9F\x98\x80", 3},
        {"\xF0\x80\x80\xAF", 4},  // an overlong form: four malformed bytes
        {"\xF0\x9F\x98", 3},      // cut short
    };
    // The cut-short form counts 3, one for each byte, although the complete character counts only
    // 2.
    for (const auto& [text, units] : cases) EXPECT_EQ(Utf8::Utf16Length(text), units) << text;
}

TEST(Utf8, SanitizedReplacesOnlyMalformedBytes) {
    EXPECT_EQ(Utf8::Sanitized("ok\xC3\xA9\xEF\xBF\xBD"), "ok\xC3\xA9\xEF\xBF\xBD");
    // The replacement takes three bytes, so each bad byte makes the text two longer: five bytes
    // with three bad ones become eleven.
    EXPECT_EQ(Utf8::Sanitized(std::string("a\xFF\xC0\xAF"
                                          "b",
                                          5)),
              "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
              "b");
    // The explicit length is needed because a plain C string would end at the leading null, which
    // is a valid character and is kept.
    EXPECT_EQ(Utf8::Sanitized(std::string("\0x", 2)), std::string("\0x", 2));
}

TEST(Utf8, AppendEncodesScalarValuesAndReplacesTheRest) {
    // The values sit on both sides of each change in encoded length: 0x7F and 0x80, 0x7FF and
    // 0x800, 0xFFFF and 0x10000. Surrogates and values past 0x10FFFF become the replacement
    // character.
    const std::vector<std::pair<char32_t, std::string>> cases = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const auto& [value, bytes] : cases) {
        // Starts non-empty to show that Append adds to the string and keeps what it held.
        std::string out = "x";
        Utf8::Append(out, value);
        EXPECT_EQ(out, "x" + bytes) << std::hex << static_cast<unsigned>(value);
    }
}
