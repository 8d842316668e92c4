#pragma once
#include <optional>
#include <stdexcept>
#include <string>

namespace platform::engine {

// Script and protocol texts as packages carry them: Base64 of AES-256-ECB with PKCS#7 padding
// under the 32-byte script key. The packer seals with it, the loader and the asset process open
// with it; the key is the setting KDV_SCRIPT_KEY, never a literal.
class ScriptCipher {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    static constexpr const char* KeySetting = "KDV_SCRIPT_KEY";
    static constexpr size_t KeySize = 32;

    // The configured key; none while the setting is missing.
    static std::optional<std::string> Key();
    // Nothing when the key is not 32 bytes.
    static std::optional<std::string> Encrypt(const std::string& plain, const std::string& key);
    // Throws Error for text that is not Base64, a key that is not 32 bytes, or data that does
    // not decrypt under the key (wrong key, damaged text, bad padding).
    static std::string Decrypt(const std::string& sealed, const std::string& key);
};

}  // namespace platform::engine
