#pragma once
#include <string>

class MD5Utils {
public:
    // The MD5 digest of the text's UTF-8 bytes as 32 upper-case hexadecimal digits.
    static std::string Encrypt(const std::string& toE);
};
