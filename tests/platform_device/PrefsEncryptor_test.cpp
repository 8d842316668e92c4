/*
 * Encrypts preference values and checks that they return exactly, that altered, cut or mistyped
 * text raises PrefsCryptoError, and that the key follows the setting. FlipBit damages stored text
 * beneath its base64 layer, while ScopedKey swaps the key for one block. Both work from outside,
 * through the stored string and the environment, so the encryptor itself needs no test hooks.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/device/PrefsEncryptor.h"
#include "platform/engine/Settings.h"

using platform::device::PrefsCryptoError;
using platform::device::PrefsEncryptor;

namespace {

// Decodes the stored text, flips the lowest bit of one byte and encodes it again. The result is
// still well-formed base64, so a refusal has to come from the content check. The index wraps at
// the decoded size; the text must hold at least one full base64 block.
std::string FlipBit(const std::string& stored, size_t byteIndex) {
    std::vector<unsigned char> raw(stored.size());
    const int n = EVP_DecodeBlock(raw.data(), reinterpret_cast<const unsigned char*>(stored.data()),
                                  static_cast<int>(stored.size()));
    // EVP_DecodeBlock counts padding as zero bytes, so each '=' is taken off: 8 characters ending
    // in "==" decode to 6 bytes, of which 4 are data.
    size_t size = static_cast<size_t>(n) - (stored.back() == '=') - (stored[stored.size() - 2] == '=');
    raw.resize(size);
    raw[byteIndex % size] ^= 0x01;
    // Every started group of 3 bytes takes 4 characters: 40 bytes make 14 groups and 56
    // characters. EVP_EncodeBlock adds a NUL, which lands on the string's own terminator.
    std::string out(4 * ((raw.size() + 2) / 3), '\0');
    out.resize(static_cast<size_t>(
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), raw.data(), static_cast<int>(raw.size()))));
    return out;
}

// Sets the key setting for the test's scope.
struct ScopedKey {
    // The reload has to follow the change of the variable, so that calls inside the scope work
    // with the new key.
    explicit ScopedKey(const char* value) {
        setenv("KDV_PREFS_KEY", value, 1);
        platform::engine::Settings::Reload();
    }
    ~ScopedKey() {
        // Leaves the variable unset whatever it held before, so these scopes follow one another
        // and do not nest.
        unsetenv("KDV_PREFS_KEY");
        platform::engine::Settings::Reload();
    }
};

}  // namespace

TEST(PrefsEncryptorTest, EveryTypeReadsBackUnchangedAndNothingIsInClear) {
    for (const std::string& text : {std::string(), std::string("1.00.00"), std::string("中文 ✓"), std::string(300, 'x'),
                                    std::string("a\0b", 3)}) {
        const std::string stored = PrefsEncryptor::EncryptString(text);
        EXPECT_EQ(PrefsEncryptor::DecryptString(stored), text);
        // Very short texts are left out: three characters could turn up in base64 by chance, and
        // an empty text is found in any string.
        if (text.size() > 3) {
            EXPECT_EQ(stored.find(text), std::string::npos);
        }
    }
    for (bool b : {true, false}) EXPECT_EQ(PrefsEncryptor::DecryptBool(PrefsEncryptor::EncryptBool(b)), b);
    for (int i : {0, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        EXPECT_EQ(PrefsEncryptor::DecryptInt(PrefsEncryptor::EncryptInt(i)), i);
    for (float v : {0.f, -0.f, 0.1f, -3.5e-7f, 1e38f, std::numeric_limits<float>::denorm_min(),
                    std::numeric_limits<float>::infinity()}) {
        const float back = PrefsEncryptor::DecryptFloat(PrefsEncryptor::EncryptFloat(v));
        EXPECT_EQ(back, v);
        // 0 and -0 compare equal, so a lost sign would only show here.
        EXPECT_EQ(std::signbit(back), std::signbit(v));
    }
    EXPECT_NE(PrefsEncryptor::EncryptInt(5), PrefsEncryptor::EncryptInt(5));  // a fresh nonce each time
}

TEST(PrefsEncryptorTest, AnyDamageFailsInsteadOfGivingOtherContent) {
    const std::string stored = PrefsEncryptor::EncryptString("common value");
    // Tries 40 separate single-bit changes. A longer sample text needs a higher bound, or its last
    // bytes go untested.
    for (size_t i = 0; i < 12 + 12 + 16; ++i)
        EXPECT_THROW(PrefsEncryptor::DecryptString(FlipBit(stored, i)), PrefsCryptoError) << "byte " << i;
    // Mixes text that does not decode with base64 that decodes but is cut short: the 16-character
    // piece holds 12 bytes, "AAAA" only 3.
    for (const std::string& bad : {std::string(), std::string("abc"), std::string("!!!!"), stored.substr(0, 16),
                                   stored.substr(0, stored.size() - 4), std::string("AAAA")})
        EXPECT_THROW(PrefsEncryptor::DecryptString(bad), PrefsCryptoError) << bad;
    // Right text, wrong type.
    EXPECT_THROW(PrefsEncryptor::DecryptInt(PrefsEncryptor::EncryptString("12x")), PrefsCryptoError);
    // The integer decrypts without trouble, so the refusal comes from reading its content as a
    // bool.
    EXPECT_THROW(PrefsEncryptor::DecryptBool(PrefsEncryptor::EncryptInt(1)), PrefsCryptoError);
    EXPECT_THROW(PrefsEncryptor::DecryptFloat(PrefsEncryptor::EncryptString("")), PrefsCryptoError);
}

TEST(PrefsEncryptorTest, TheKeyComesFromTheSettingAndAnotherKeyCannotRead) {
    std::string stored;
    {
        ScopedKey key("first key for this test");
        stored = PrefsEncryptor::EncryptString("secret");
        EXPECT_EQ(PrefsEncryptor::DecryptString(stored), "secret");
    }
    {
        // The text written under the first key must throw here, not come back as garbage.
        ScopedKey key("second key for this test");
        EXPECT_THROW(PrefsEncryptor::DecryptString(stored), PrefsCryptoError);
    }
    {
        ScopedKey key("");
        EXPECT_THROW(PrefsEncryptor::EncryptString("x"), PrefsCryptoError);
    }
}
