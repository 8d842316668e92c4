/*
 * Checks that text sealed with a 32-byte key opens to the same bytes, and that wrong keys, cut or
 * extended texts and malformed base64 are refused. Encrypt reports a bad key by an empty result
 * while Decrypt throws Error, so the tests check the two differently.
 */
#include "platform/engine/io/ScriptCipher.h"

#include <gtest/gtest.h>

using platform::engine::ScriptCipher;

namespace {

const std::string kKey = "0123456789abcdef0123456789abcdef";

TEST(ScriptCipher, OpensWhatItSealedOfEveryLength) {
    for (size_t size : {0u, 1u, 15u, 16u, 17u, 1000u}) {
        std::string plain(size, 'a');
        // Cut to eight bits, i * 7 + 1 reaches zero and values above 127 in the longest case, so
        // embedded nulls must survive too.
        for (size_t i = 0; i < size; ++i) plain[i] = static_cast<char>(i * 7 + 1);
        const auto sealed = ScriptCipher::Encrypt(plain, kKey);
        ASSERT_TRUE(sealed) << size;
        EXPECT_EQ(sealed->size() % 4, 0u) << size;
        EXPECT_EQ(ScriptCipher::Decrypt(*sealed, kKey), plain) << size;
    }
}

TEST(ScriptCipher, RefusesKeysThatAreNot32Bytes) {
    EXPECT_FALSE(ScriptCipher::Encrypt("x", kKey.substr(1)));
    const auto sealed = ScriptCipher::Encrypt("x", kKey);
    ASSERT_TRUE(sealed);
    EXPECT_THROW(ScriptCipher::Decrypt(*sealed, kKey + "!"), ScriptCipher::Error);
}

TEST(ScriptCipher, RefusesTextsThatDoNotOpen) {
    const auto sealed = ScriptCipher::Encrypt("return 1", kKey).value();
    // Differs from kKey in its last character only.
    const std::string otherKey = "0123456789abcdef0123456789abcdeX";
    // Dropping the last four characters still leaves whole base64 groups, so that refusal has to
    // come from a check beyond the encoding.
    for (const std::string& text : {std::string(), std::string("@@"), sealed.substr(0, 8),
                                    sealed + "A===", std::string("QQ=A"), sealed.substr(0, sealed.size() - 4)}) {
        EXPECT_THROW(ScriptCipher::Decrypt(text, kKey), ScriptCipher::Error) << text;
    }
    EXPECT_THROW(ScriptCipher::Decrypt(sealed, otherKey), ScriptCipher::Error);
}

TEST(ScriptCipher, SealedTextsMayBreakLinesAndMustBeBase64) {
    const auto sealed = ScriptCipher::Encrypt("return 1", kKey).value();
    EXPECT_EQ(ScriptCipher::Decrypt(sealed.substr(0, 8) + "\r\n" + sealed.substr(8) + " ", kKey), "return 1");
    for (const std::string& text : {sealed.substr(0, sealed.size() - 1), std::string("aG=sbG8="), std::string("a===")})
        EXPECT_THROW(ScriptCipher::Decrypt(text, kKey), ScriptCipher::Error) << text;
}

}  // namespace
