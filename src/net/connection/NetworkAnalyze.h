#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/connection/INetworkChannel.h"
#include "net/connection/ScrambleConfig.h"

namespace KDV::Network {

// The frame codec of one connection: frames requests, and turns the received byte stream
// back into verified messages (reassembly, magic, unscramble, summary, inflation).
// Frame: magic(2) head(1) summary(1) N(2) command(N) L(4, signed) payload(L), big-endian.
// Main thread only.
class NetworkAnalyze {
public:
    static constexpr uint16_t FRAME_MAGIC = 7663;
    static constexpr int frameMagicByteCount = 2;
    static constexpr int headByteCount = 1;
    static constexpr int summaryByteCount = 1;
    static constexpr int cmdLengthByteCount = 2;
    static constexpr int dataLengthByteCount = 4;
    static constexpr int fixedByteCount = 10;

    explicit NetworkAnalyze(INetworkChannel& channel, ScrambleConfig config = ScrambleConfig::Current());

    // The whole frame; advances the send counter. Throws FrameError for a command name longer
    // than 65535 bytes or a payload larger than DEFAULT_CACHE_BUFF_SIZE (nothing advances).
    std::vector<uint8_t> Encode(const std::string& cmd, const std::vector<uint8_t>& data);
    // Appends a received chunk and dispatches every complete frame it finishes.
    void Decode(const uint8_t* chunk, size_t size);
    void Decode(const std::vector<uint8_t>& chunk) { Decode(chunk.data(), chunk.size()); }
    // Empties the buffer and resets both counters.
    void Clear();

    // Scrambles the payload in place with the next send key; returns the summary byte.
    uint8_t Encrypt(std::vector<uint8_t>& bytes);
    // Unscrambles in place with the next receive key; true when the summary matches.
    bool Decrypt(uint8_t summary, std::vector<uint8_t>& bytes);
    uint8_t EncryptByte(uint8_t value, uint8_t key) const { return config_.EncryptByte(value, key); }
    uint8_t DecryptByte(uint8_t value, uint8_t key) const { return config_.DecryptByte(value, key); }

    int sndKey() const { return sndKey_; }
    int rcvKey() const { return rcvKey_; }
    size_t bufferedByteCount() const { return remainBytes_.size() - readPos_; }

private:
    enum class Step { Dispatched, Wait, Closed };
    Step DecodeOneFrame();
    void CloseChannel(DisconnectType type);
    void CompactBuffer();

    INetworkChannel& channel_;
    ScrambleConfig config_;
    std::vector<uint8_t> remainBytes_;
    size_t readPos_ = 0;  // bytes before it are consumed frames
    int sndKey_ = 0;
    int rcvKey_ = 0;
    int cmdByteCount_ = -1;
    int dataLength_ = -1;
};

}  // namespace KDV::Network
