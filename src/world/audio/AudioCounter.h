#pragma once
#include <cstdint>

// Live sounds of one sound row and the frame the last of them started in.
class AudioCounter {
public:
    int Count = 0;
    int64_t FrameCount = 0;
};
