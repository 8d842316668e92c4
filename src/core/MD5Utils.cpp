/*
 * Hashes the string's bytes through OpenSSL's one-shot digest call and spells the result in
 * hexadecimal; a failed digest throws.
 */
#include "core/MD5Utils.h"

#include <openssl/evp.h>

#include <stdexcept>

std::string MD5Utils::Encrypt(const std::string& toE) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(toE.data(), toE.size(), digest, &size, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High half first, so the byte 0x0A becomes "0A" and keeps its zero.
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0xF]);
    }
    return out;
}
