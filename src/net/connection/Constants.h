#pragma once
#include <cstdint>

namespace KDV::Network {

// Sizes of the game connection's frames and buffers.
struct Constants {
    static constexpr int MAX_RECEIVE_SIZE = 4096;
    // Upper bound of a frame's payload, on the wire and once inflated.
    static constexpr int DEFAULT_CACHE_BUFF_SIZE = 4194304;
    static constexpr int MAGIC_COUNT = 2;
    static constexpr int HEAD_COUNT = 1;
    static constexpr int SUMMARY_COUNT = 1;
    static constexpr int CMD_COUNT = 2;
    static constexpr int DATA_COUNT = 4;
    // The 16-bit command length field carries at most this many bytes.
    static constexpr int MAX_CMD_BYTES = 65535;
};

}  // namespace KDV::Network
