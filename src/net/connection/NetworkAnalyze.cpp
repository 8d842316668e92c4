/*
 * Builds outgoing frames and cuts the received byte stream back into messages. Encode gzips a
 * large payload, scrambles it and writes the header around it; Decode buffers chunks and lets
 * DecodeOneFrame undo those steps in reverse, then passes the message to the channel. The send and
 * receive counters each step once per frame, empty payloads included, so frames must go out in the
 * order they were encoded and be parsed in the order they arrived. Clear puts both back to 0 and
 * has to run between connections.
 */
#include "net/connection/NetworkAnalyze.h"

#include <cstdio>
#include <exception>

#include "core/Debuger.h"
#include "net/connection/Constants.h"
#include "net/connection/NetworkHelper.h"
#include "platform/engine/io/Utf8.h"

namespace KDV::Network {
namespace {

// High byte first: 0x1D 0xEF gives 29 * 256 + 239 = 7663, the frame magic.
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
int32_t ReadI32(const uint8_t* p) {
    // Widened to unsigned before shifting, because a top byte of 128 or more would not fit a
    // signed int.
    const uint32_t v = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    return static_cast<int32_t>(v);
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}
void PutI32(std::vector<uint8_t>& out, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

}  // namespace

NetworkAnalyze::NetworkAnalyze(INetworkChannel& channel, ScrambleConfig config) : channel_(channel), config_(config) {}

std::vector<uint8_t> NetworkAnalyze::Encode(const std::string& cmd, const std::vector<uint8_t>& data) {
    if (cmd.size() > static_cast<size_t>(Constants::MAX_CMD_BYTES))
        throw FrameError("command name of " + std::to_string(cmd.size()) + " bytes exceeds 65535");
    if (data.size() > static_cast<size_t>(Constants::DEFAULT_CACHE_BUFF_SIZE))
        throw FrameError("payload of " + std::to_string(data.size()) + " bytes exceeds " +
                         std::to_string(Constants::DEFAULT_CACHE_BUFF_SIZE));
    const bool compress = NetworkHelper::NeedCompress(static_cast<int64_t>(data.size()));
    std::vector<uint8_t> payload = compress ? NetworkHelper::Compress(data) : data;
    // Gzip can enlarge data that does not compress, so the limit is checked again, still ahead of
    // Encrypt so that a throw leaves sndKey_ where it was.
    if (payload.size() > static_cast<size_t>(Constants::DEFAULT_CACHE_BUFF_SIZE))
        throw FrameError("compressed payload exceeds " + std::to_string(Constants::DEFAULT_CACHE_BUFF_SIZE));
    const uint8_t summary = Encrypt(payload);

    std::vector<uint8_t> frame;
    frame.reserve(fixedByteCount + cmd.size() + payload.size());
    PutU16(frame, FRAME_MAGIC);
    frame.push_back(compress ? 1 : 0);
    frame.push_back(summary);
    PutU16(frame, static_cast<uint16_t>(cmd.size()));
    frame.insert(frame.end(), cmd.begin(), cmd.end());
    PutI32(frame, static_cast<int32_t>(payload.size()));
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

// Consumes whole frames by moving readPos_ and erases them in one go at the end; a callback that
// clears the codec leaves nothing buffered, which ends the loop.
void NetworkAnalyze::Decode(const uint8_t* chunk, size_t size) {
    if (size > 0) remainBytes_.insert(remainBytes_.end(), chunk, chunk + size);
    while (bufferedByteCount() >= static_cast<size_t>(fixedByteCount)) {
        if (DecodeOneFrame() != Step::Dispatched) break;
    }
    CompactBuffer();
}

NetworkAnalyze::Step NetworkAnalyze::DecodeOneFrame() {
    const uint8_t* p = remainBytes_.data() + readPos_;
    const size_t buffered = bufferedByteCount();
    const uint16_t magic = ReadU16(p);
    if (magic != FRAME_MAGIC) {
        Debuger::LogWarning("Close channel because of magic not match: 0x" + Hex(magic));
        CloseChannel(DisconnectType::ReceiveMessage);
        return Step::Closed;
    }
    const uint8_t head = p[2];
    const uint8_t summary = p[3];
    cmdByteCount_ = ReadU16(p + 4);
    const size_t n = static_cast<size_t>(cmdByteCount_);
    // The length field sits after the command, so a 4-byte command needs 14 bytes here before L
    // can be read. Waiting leaves readPos_ alone, and the next chunk restarts the frame from its
    // magic.
    if (buffered < n + fixedByteCount) return Step::Wait;
    dataLength_ = ReadI32(p + 6 + n);
    // Tested while still signed, since a negative length cast to size_t would turn into a huge
    // one.
    if (dataLength_ < 0 || dataLength_ > Constants::DEFAULT_CACHE_BUFF_SIZE) {
        Debuger::LogWarning("Close channel because of invalid data length:" + std::to_string(dataLength_));
        CloseChannel(DisconnectType::ReceiveMessage);
        return Step::Closed;
    }
    const size_t length = static_cast<size_t>(dataLength_);
    const size_t frameSize = n + fixedByteCount + length;
    if (buffered < frameSize) return Step::Wait;

    // The command name as UTF-8, each malformed byte replaced.
    std::string cmd = platform::engine::Utf8::Sanitized(std::string_view(reinterpret_cast<const char*>(p + 6), n));
    const uint8_t* body = p + fixedByteCount + n;
    std::vector<uint8_t> payload(body, body + length);
    // Decrypt steps rcvKey_, so it must run once per frame and only after both Wait exits are
    // behind.
    if (!Decrypt(summary, payload)) {
        CloseChannel(DisconnectType::Summary);
        Debuger::LogWarning("Close channel because of invalid summary:" + std::to_string(summary));
        return Step::Closed;
    }
    if (head == 1) {
        try {
            payload = NetworkHelper::Decompress(payload);
        } catch (const std::exception& e) {
            Debuger::LogWarning(std::string("Close channel because of invalid compressed data:") + e.what());
            CloseChannel(DisconnectType::ReceiveMessage);
            return Step::Closed;
        }
    }
    // The frame is consumed before dispatch: the callback may disconnect and run Clear, and adding
    // frameSize afterwards would push readPos_ past the emptied buffer and wrap bufferedByteCount.
    readPos_ += frameSize;
    cmdByteCount_ = -1;
    dataLength_ = -1;
    try {
        channel_.DispatchMessage(cmd, payload);
    } catch (const std::exception& e) {
        Debuger::LogError(std::string("DispatchMessage ") + cmd + " failed: " + e.what());
    } catch (...) {
        Debuger::LogError("DispatchMessage " + cmd + " failed: unknown exception");
    }
    return Step::Dispatched;
}

void NetworkAnalyze::CloseChannel(DisconnectType type) {
    // Cleared first: the bad bytes are never parsed again, and a channel that reconnects
    // inside its disconnected callback keeps the counters of its new connection.
    Clear();
    channel_.DisConnect(type);
}

void NetworkAnalyze::CompactBuffer() {
    if (readPos_ == 0) return;
    remainBytes_.erase(remainBytes_.begin(), remainBytes_.begin() + static_cast<std::ptrdiff_t>(readPos_));
    readPos_ = 0;
}

void NetworkAnalyze::Clear() {
    remainBytes_.clear();
    remainBytes_.shrink_to_fit();
    readPos_ = 0;
    sndKey_ = 0;
    rcvKey_ = 0;
    cmdByteCount_ = -1;
    dataLength_ = -1;
}

// The sum covers the bytes before scrambling, modulo 256, and is then scrambled with the same key:
// 200 and 100 add up to 300, kept as 44. An empty payload still steps the counter, to stay level
// with what Decrypt does, and has summary 0.
uint8_t NetworkAnalyze::Encrypt(std::vector<uint8_t>& bytes) {
    sndKey_ = config_.Advance(sndKey_);
    if (bytes.empty()) return 0;
    // A local copy: byte stores could alias the member, which would keep the loop scalar.
    const ScrambleConfig config = config_;
    const uint8_t key = config.FrameKey(sndKey_);
    uint8_t sum = 0;
    for (uint8_t *b = bytes.data(), *end = b + bytes.size(); b != end; ++b) {
        sum = static_cast<uint8_t>(sum + *b);
        *b = config.EncryptByte(*b, key);
    }
    return config.EncryptByte(sum, key);
}

// Sums each byte after unscrambling it, mirroring Encrypt. For an empty payload the summary byte
// is not looked at.
bool NetworkAnalyze::Decrypt(uint8_t summary, std::vector<uint8_t>& bytes) {
    rcvKey_ = config_.Advance(rcvKey_);
    if (bytes.empty()) return true;
    const ScrambleConfig config = config_;
    const uint8_t key = config.FrameKey(rcvKey_);
    uint8_t sum = 0;
    for (uint8_t *b = bytes.data(), *end = b + bytes.size(); b != end; ++b) {
        *b = config.DecryptByte(*b, key);
        sum = static_cast<uint8_t>(sum + *b);
    }
    return config.DecryptByte(summary, key) == sum;
}

}  // namespace KDV::Network
