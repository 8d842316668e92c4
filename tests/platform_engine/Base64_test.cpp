/*
 * Checks encoding against known pairs and decoding in reverse, with white space skipped. Decode
 * answers nullopt for malformed text, which keeps a refusal apart from the valid empty result of
 * an empty text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/io/Base64.h"

using platform::engine::Base64;

TEST(Base64, EncodesWithPaddingAndDecodesBack) {
    // The lengths cover both kinds of padding and none. The bytes 00 FF FE split into the six-bit
    // values 0, 15, 63 and 62, giving "AP/+", which exercises the alphabet's last two symbols.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xFF\xFE", 3), "AP/+"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes) << text;
    }
}

TEST(Base64, WhiteSpaceBetweenSymbolsIsSkipped) {
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy\n"), "foobar");
    EXPECT_EQ(Base64::Decode(" Zm 8=\t"), "fo");
}

TEST(Base64, TextThatIsNotBase64IsRefused) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"one symbol short", "Zm9"},
        {"padding short", "Zg="},
        {"lone symbol", "Z"},
        {"symbol outside the alphabet", "Zm9v!A=="},
        {"the other alphabet", "Zm-_"},
        {"symbol after the padding", "Zg=a"},
        {"block after the padding", "Zg==Zm9v"},
        {"three padding symbols", "Z==="},
        {"padding only", "===="},
        {"a NUL inside", std::string("Zm\0v", 4)},
        {"a byte above ASCII", "Zm9\xC3\xA9"},
    };
    for (const auto& [what, text] : cases) EXPECT_EQ(Base64::Decode(text), std::nullopt) << what;
}
