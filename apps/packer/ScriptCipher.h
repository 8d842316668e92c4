#pragma once
#include <optional>
#include <string>

// Script and protocol texts as the package carries them: Base64 of AES-256-ECB with PKCS#7
// padding under the 32-byte script key.
class ScriptCipher {
public:
    // Nothing when the key is not 32 bytes.
    static std::optional<std::string> Encrypt(const std::string& plain, const std::string& key);
};
