/*
 * Shrinks and restores payloads as gzip through zlib and writes the tagged network log lines. Each
 * compression or inflation opens its own stream through ZStream, which frees zlib's memory on
 * every way out, exceptions included. NetworkAnalyze calls Compress before scrambling and
 * Decompress after unscrambling, and failures reach it as FrameError.
 */
#include "net/connection/NetworkHelper.h"

#include <zlib.h>

#include "core/Debuger.h"
#include "core/tables/ConfigData.h"

namespace KDV::Network {
namespace {

// 15 is zlib's largest window; adding 16 selects the gzip wrapper instead of the zlib one.
constexpr int kGzipWindowBits = 15 + 16;
constexpr size_t kInflateStep = 64 * 1024;

// Owns a z_stream for one inflate or deflate pass.
class ZStream {
public:
    explicit ZStream(bool inflating) : inflating_(inflating) {}
    // The End call is made only after a successful Open, as there is nothing to free before that.
    ~ZStream() {
        if (!ready_) return;
        if (inflating_) inflateEnd(&stream_);
        else deflateEnd(&stream_);
    }
    ZStream(const ZStream&) = delete;
    ZStream& operator=(const ZStream&) = delete;
    z_stream* Open() {
        const int rc = inflating_ ? inflateInit2(&stream_, kGzipWindowBits)
                                  : deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8,
                                                 Z_DEFAULT_STRATEGY);
        if (rc != Z_OK) throw FrameError("zlib init failed");
        ready_ = true;
        return &stream_;
    }

private:
    bool inflating_;
    bool ready_ = false;
    z_stream stream_{};
};

}  // namespace

std::vector<uint8_t> NetworkHelper::Compress(const std::vector<uint8_t>& data) {
    if (data.empty()) return data;
    ZStream owner(false);
    z_stream* z = owner.Open();
    // Sized for the worst case, so that one deflate call with Z_FINISH can complete the stream;
    // any other result counts as failure.
    std::vector<uint8_t> out(deflateBound(z, static_cast<uLong>(data.size())) + 32);
    z->next_in = const_cast<Bytef*>(data.data());
    z->avail_in = static_cast<uInt>(data.size());
    z->next_out = out.data();
    z->avail_out = static_cast<uInt>(out.size());
    if (deflate(z, Z_FINISH) != Z_STREAM_END) throw FrameError("gzip compression failed");
    out.resize(z->total_out);
    return out;
}

std::vector<uint8_t> NetworkHelper::Decompress(const std::vector<uint8_t>& data, size_t limit) {
    if (data.empty()) return data;
    ZStream owner(true);
    z_stream* z = owner.Open();
    z->next_in = const_cast<Bytef*>(data.data());
    z->avail_in = static_cast<uInt>(data.size());
    std::vector<uint8_t> out;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        const size_t used = z->total_out;
        // One byte beyond the limit is enough to prove the overrun: with 4194304 the buffer grows
        // by at most 65536 at a time and stops at 4194305.
        if (used >= limit + 1) throw FrameError("inflated payload larger than " + std::to_string(limit) + " bytes");
        // Grow by steps, never past limit + 1, so an oversized stream is noticed without
        // inflating it all.
        out.resize(std::min(used + kInflateStep, limit + 1));
        z->next_out = out.data() + used;
        z->avail_out = static_cast<uInt>(out.size() - used);
        rc = inflate(z, Z_NO_FLUSH);
        if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR)
            throw FrameError(std::string("invalid gzip data: ") + (z->msg ? z->msg : "error"));
        // No progress with no input left means the data stops before the gzip stream does.
        if (rc == Z_BUF_ERROR && z->avail_in == 0) throw FrameError("invalid gzip data: truncated stream");
    }
    // A stream can finish in the same call that fills the extra byte, which the test inside the
    // loop would miss.
    if (z->total_out > limit) throw FrameError("inflated payload larger than " + std::to_string(limit) + " bytes");
    out.resize(z->total_out);
    return out;
}

void NetworkHelper::Log(const std::string& text) {
    if (ConfigData::NetworkLogEnabled) Debuger::Log(TAG, text);
}

void NetworkHelper::LogWarning(const std::string& text) {
    if (ConfigData::NetworkLogEnabled) Debuger::LogWarning(TAG, text);
}

void NetworkHelper::LogError(const std::string& text) { Debuger::LogError(TAG, text); }

}  // namespace KDV::Network
