/*
 * Turns preference values into encrypted text and back. Each Encrypt method writes its value as
 * plain text and passes it to Seal; each Decrypt method gets that text from Open and parses it
 * strictly. Both directions load the key anew on every call, so no state is kept between calls.
 * Every failure detected here surfaces as PrefsCryptoError, never as a default value.
 */
#include "platform/device/PrefsEncryptor.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <charconv>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Settings.h"
#include "platform/engine/io/Base64.h"

namespace platform::device {
namespace {

constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
using Key = std::array<unsigned char, 32>;
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Hashing brings a setting of whatever length to the 32 bytes AES-256 needs. Changing the setting
// makes all texts stored under the old one unreadable.
Key LoadKey() {
    auto setting = platform::engine::Settings::Get("KDV_PREFS_KEY");
    if (!setting || setting->empty()) throw PrefsCryptoError("preference key KDV_PREFS_KEY is not set");
    Key key{};
    SHA256(reinterpret_cast<const unsigned char*>(setting->data()), setting->size(), key.data());
    return key;
}

std::vector<unsigned char> FromBase64(const std::string& text) {
    // Empty text is rejected here, so a blank entry is an error and not an empty value.
    const std::optional<std::string> bytes = text.empty() ? std::nullopt : platform::engine::Base64::Decode(text);
    if (!bytes) throw PrefsCryptoError("stored preference is not Base64");
    return std::vector<unsigned char>(bytes->begin(), bytes->end());
}

CipherCtx NewContext() {
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw PrefsCryptoError("cipher context unavailable");
    return ctx;
}

std::string Seal(const std::string& plain) {
    const Key key = LoadKey();
    // GCM ciphertext is as long as its plain text, so the size is known beforehand: "True" takes
    // 12 + 4 + 16 = 32 bytes before Base64.
    std::vector<unsigned char> out(kNonceSize + plain.size() + kTagSize);
    // The nonce goes straight into the output because Open needs it again. Repeating one under the
    // same key would break GCM's protection, so a failed generator must stop the encryption.
    if (RAND_bytes(out.data(), kNonceSize) != 1) throw PrefsCryptoError("no random nonce available");
    CipherCtx ctx = NewContext();
    int len = 0;
    // The order matters: the cipher is chosen first, then the nonce length, and only then are key
    // and nonce loaded. The && chain stops at the first failing step.
    bool ok =
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), out.data()) == 1 &&
        EVP_EncryptUpdate(ctx.get(), out.data() + kNonceSize, &len,
                          reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) == 1;
    int tail = 0;
    // The tag exists only after the final step, which adds no bytes of its own in GCM.
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), out.data() + kNonceSize + len, &tail) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, out.data() + kNonceSize + plain.size()) == 1;
    if (!ok) throw PrefsCryptoError("preference encryption failed");
    return platform::engine::Base64::Encode(std::string_view(reinterpret_cast<const char*>(out.data()), out.size()));
}

std::string Open(const std::string& stored) {
    const std::vector<unsigned char> bytes = FromBase64(stored);
    // An empty value still occupies 28 bytes, so that is the minimum. Without this test the
    // unsigned subtraction below would wrap round to a huge size.
    if (bytes.size() < kNonceSize + kTagSize) throw PrefsCryptoError("stored preference is too short");
    const Key key = LoadKey();
    const size_t cipherSize = bytes.size() - kNonceSize - kTagSize;
    std::string plain(cipherSize, '\0');
    std::array<unsigned char, kTagSize> tag{};
    std::copy(bytes.end() - kTagSize, bytes.end(), tag.begin());
    CipherCtx ctx = NewContext();
    int len = 0;
    int tail = 0;
    // Decrypted bytes reach plain before they are verified. The tag has to be set before the final
    // call, which does the comparison, and plain must not be used unless that call succeeds.
    const bool ok = EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
                    EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), bytes.data()) == 1 &&
                    EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len,
                                      bytes.data() + kNonceSize, static_cast<int>(cipherSize)) == 1 &&
                    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
                    EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + len, &tail) == 1;
    if (!ok) throw PrefsCryptoError("stored preference failed its integrity check");
    return plain;
}

template <class T>
T ParseNumber(const std::string& text, const char* what) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "12a" fails although 12 was parsed. Leading spaces, a
    // plus sign and out-of-range values such as 3000000000 for an int are refused too.
    if (ec != std::errc() || ptr != end || text.empty())
        throw PrefsCryptoError(std::string("stored preference is not ") + what);
    return value;
}

template <class T>
std::string FormatNumber(T value) {
    // The longest int, -2147483648, needs 11 characters, and a float's shortest form also fits
    // easily. That form parses back to the same float, regardless of locale.
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ptr);
}

}  // namespace

std::string PrefsEncryptor::EncryptString(const std::string& value) { return Seal(value); }
std::string PrefsEncryptor::DecryptString(const std::string& stored) { return Open(stored); }

std::string PrefsEncryptor::EncryptBool(bool value) { return Seal(value ? "True" : "False"); }
bool PrefsEncryptor::DecryptBool(const std::string& stored) {
    const std::string plain = Open(stored);
    // The match is exact, so "true" or "1" throws.
    if (plain == "True") return true;
    if (plain == "False") return false;
    throw PrefsCryptoError("stored preference is not a flag");
}

std::string PrefsEncryptor::EncryptInt(int value) { return Seal(FormatNumber(value)); }
int PrefsEncryptor::DecryptInt(const std::string& stored) { return ParseNumber<int>(Open(stored), "an integer"); }

std::string PrefsEncryptor::EncryptFloat(float value) { return Seal(FormatNumber(value)); }
float PrefsEncryptor::DecryptFloat(const std::string& stored) { return ParseNumber<float>(Open(stored), "a number"); }

}  // namespace platform::device
