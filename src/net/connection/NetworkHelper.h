#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/connection/Constants.h"

namespace KDV::Network {

// A payload that cannot be framed, or a compressed payload that cannot be inflated.
class FrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Compression decision, gzip and the network log lines of the whole connection.
class NetworkHelper {
public:
    static constexpr const char* TAG = "<color=#BA58FF>网络</color>：";

    // 4096 bytes or more are always compressed.
    static bool NeedCompress(int64_t length) { return length > 4095; }
    // gzip of the whole array at the default level; an empty array is returned unchanged.
    static std::vector<uint8_t> Compress(const std::vector<uint8_t>& data);
    // Inflates one whole gzip stream; an empty array is returned unchanged. Throws FrameError
    // for a damaged stream or one that would inflate to more than `limit` bytes.
    static std::vector<uint8_t> Decompress(const std::vector<uint8_t>& data,
                                           size_t limit = Constants::DEFAULT_CACHE_BUFF_SIZE);

    // Tagged lines through the logger; Log and LogWarning only while the network log is on.
    static void Log(const std::string& text);
    static void LogWarning(const std::string& text);
    static void LogError(const std::string& text);
};

}  // namespace KDV::Network
