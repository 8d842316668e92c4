#include "platform/engine/io/ScriptCipher.h"

#include <openssl/evp.h>

#include <memory>

#include "platform/engine/Settings.h"

namespace platform::engine {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext() { return CipherContext(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free); }

const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

int Base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(unsigned char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

std::optional<std::string> ScriptCipher::Key() { return Settings::Get(KeySetting); }

std::optional<std::string> ScriptCipher::Encrypt(const std::string& plain, const std::string& key) {
    if (key.size() != KeySize) return std::nullopt;
    auto ctx = NewContext();
    if (!ctx) return std::nullopt;
    std::string out(plain.size() + 32, '\0');
    int n1 = 0, n2 = 0;
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, Bytes(key), nullptr) != 1 ||
        EVP_EncryptUpdate(ctx.get(), Bytes(out), &n1, Bytes(plain), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), Bytes(out) + n1, &n2) != 1)
        return std::nullopt;
    out.resize(static_cast<size_t>(n1 + n2));
    return Base64Encode(out);
}

std::string ScriptCipher::Decrypt(const std::string& sealed, const std::string& key) {
    if (key.size() != KeySize) throw Error("the script key must be 32 bytes");
    const std::string data = Base64Decode(sealed);
    if (data.empty() || data.size() % 16 != 0) throw Error("the data does not decrypt under the key");
    auto ctx = NewContext();
    if (!ctx) throw Error("no cipher context");
    std::string out(data.size(), '\0');
    int n1 = 0, n2 = 0;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, Bytes(key), nullptr) != 1 ||
        EVP_DecryptUpdate(ctx.get(), Bytes(out), &n1, Bytes(data), static_cast<int>(data.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), Bytes(out) + n1, &n2) != 1)
        throw Error("the data does not decrypt under the key");
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}

std::string ScriptCipher::Base64Encode(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(Bytes(out), Bytes(bytes), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string ScriptCipher::Base64Decode(const std::string& text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    unsigned int acc = 0;
    int bits = 0, symbols = 0, padding = 0;
    for (unsigned char c : text) {
        if (IsSpace(c)) continue;
        if (c == '=') {
            ++padding;
            ++symbols;
            continue;
        }
        const int v = Base64Value(c);
        if (v < 0 || padding) throw Error("the text is not valid Base64");
        acc = (acc << 6) | static_cast<unsigned>(v);
        bits += 6;
        ++symbols;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    if (symbols % 4 != 0 || padding > 2) throw Error("the text is not valid Base64");
    return out;
}

}  // namespace platform::engine
