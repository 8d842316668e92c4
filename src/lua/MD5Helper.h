#pragma once
#include <stdexcept>
#include <string>

// Decryption of the script and protocol texts with the shared script cipher under the script
// key (setting KDV_SCRIPT_KEY, 32 characters).
class MD5Helper {
public:
    class DecryptError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // Throws DecryptError for text that is not Base64, a missing key, or data that does not
    // decrypt under the key (wrong key, damaged text, bad padding).
    static std::string Decrypt(const std::string& toD);
    // The same with a given key (tests, tools).
    static std::string DecryptWithKey(const std::string& toD, const std::string& key);
};
