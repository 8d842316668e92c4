/*
 * Seals text by encrypting it with AES-256 in ECB mode and encoding the result as Base64, and
 * opens it by reversing the two steps. Both directions check the key length first, because OpenSSL
 * receives the key as a bare pointer and reads the full 32 bytes. Encrypting reports failure with
 * an empty optional, decrypting by throwing Error. Each call uses its own cipher context, released
 * on every exit path.
 */
#include "platform/engine/io/ScriptCipher.h"

#include <openssl/evp.h>

#include <memory>

#include "platform/engine/Settings.h"
#include "platform/engine/io/Base64.h"

namespace platform::engine {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext() { return CipherContext(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free); }

const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

}  // namespace

std::optional<std::string> ScriptCipher::Key() { return Settings::Get(KeySetting); }

std::optional<std::string> ScriptCipher::Encrypt(const std::string& plain, const std::string& key) {
    if (key.size() != KeySize) return std::nullopt;
    auto ctx = NewContext();
    if (!ctx) return std::nullopt;
    // Padding adds 1 to 16 bytes, so 32 spare bytes are enough: 5 bytes become 16, and 16 become
    // 32. The resize below cuts the buffer to what was written.
    std::string out(plain.size() + 32, '\0');
    int n1 = 0, n2 = 0;
    // ECB uses no initialization vector, hence the final null. The last call writes the padded
    // block right after the n1 bytes already produced.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, Bytes(key), nullptr) != 1 ||
        EVP_EncryptUpdate(ctx.get(), Bytes(out), &n1, Bytes(plain), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), Bytes(out) + n1, &n2) != 1)
        return std::nullopt;
    out.resize(static_cast<size_t>(n1 + n2));
    return Base64::Encode(out);
}

std::string ScriptCipher::Decrypt(const std::string& sealed, const std::string& key) {
    if (key.size() != KeySize) throw Error("the script key must be 32 bytes");
    const std::optional<std::string> decoded = Base64::Decode(sealed);
    if (!decoded) throw Error("the text is not valid Base64");
    const std::string& data = *decoded;
    // Padding is added even to empty text, so sealed data is a nonzero multiple of 16 bytes.
    if (data.empty() || data.size() % 16 != 0) throw Error("the data does not decrypt under the key");
    auto ctx = NewContext();
    if (!ctx) throw Error("no cipher context");
    std::string out(data.size(), '\0');
    int n1 = 0, n2 = 0;
    // The final call checks and strips the padding: a block holding "hello" ends in 11 padding
    // bytes, leaving n1 + n2 = 5.
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, Bytes(key), nullptr) != 1 ||
        EVP_DecryptUpdate(ctx.get(), Bytes(out), &n1, Bytes(data), static_cast<int>(data.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), Bytes(out) + n1, &n2) != 1)
        throw Error("the data does not decrypt under the key");
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}

}  // namespace platform::engine
