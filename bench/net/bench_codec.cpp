// Frame decode throughput beside its floor: zlib inflate of the same payload plus one byte
// loop over it (what unscrambling and the summary cost at the least).
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <vector>

#include "net/connection/NetworkAnalyze.h"
#include "net/connection/NetworkHelper.h"

namespace {

using namespace KDV::Network;
using Bytes = std::vector<uint8_t>;

class CountingChannel : public INetworkChannel {
public:
    size_t bytes = 0;
    void DispatchMessage(const std::string&, const Bytes& data) override { bytes += data.size(); }
    void DisConnect(DisconnectType) override {}
};

// Text-like payload, so gzip has something to do.
Bytes Payload(size_t size) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>("abcdefghij klmnop"[(i * 7 + i / 13) % 17]);
    return b;
}

// Frames of `size` bytes, encoded in order by one sender, so the receiver's counters match.
std::vector<Bytes> Frames(size_t size, size_t count) {
    CountingChannel ch;
    NetworkAnalyze sender(ch);
    std::vector<Bytes> frames;
    for (size_t i = 0; i < count; ++i) frames.push_back(sender.Encode("Bench.Frame", Payload(size)));
    return frames;
}

void BM_Decode(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    const auto frames = Frames(size, 256);
    CountingChannel ch;
    NetworkAnalyze receiver(ch);
    size_t next = 0;
    for (auto _ : state) {
        receiver.Decode(frames[next]);
        if (++next == frames.size()) {
            next = 0;
            receiver.Clear();
        }
    }
    benchmark::DoNotOptimize(ch.bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    state.SetLabel(size >= 4096 ? "scrambled, gzipped" : "scrambled");
}
BENCHMARK(BM_Decode)->Arg(1024)->Arg(64 * 1024);

// Floor: a copy of the wire payload, inflated when the codec would inflate it, and one pass
// adding and xoring every byte.
void BM_Floor_InflateAndByteLoop(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    const Bytes plain = Payload(size);
    const Bytes wire = size >= 4096 ? NetworkHelper::Compress(plain) : plain;
    Bytes out(size);
    for (auto _ : state) {
        Bytes copy(wire);
        uint8_t sum = 0;
        for (auto& b : copy) {
            b = static_cast<uint8_t>(b ^ 0x5A);
            sum = static_cast<uint8_t>(sum + b);
        }
        benchmark::DoNotOptimize(sum);
        if (size >= 4096) {
            z_stream z{};
            inflateInit2(&z, 15 + 16);
            z.next_in = const_cast<Bytef*>(wire.data());
            z.avail_in = static_cast<uInt>(wire.size());
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            inflate(&z, Z_FINISH);
            inflateEnd(&z);
        } else {
            std::copy(copy.begin(), copy.end(), out.begin());
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_Floor_InflateAndByteLoop)->Arg(1024)->Arg(64 * 1024);

}  // namespace
