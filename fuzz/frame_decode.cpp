// Feeds arbitrary bytes to the frame codec, split into chunks by the first byte, and checks
// that nothing it dispatches exceeds the payload bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "net/connection/Constants.h"
#include "net/connection/NetworkAnalyze.h"
#include "platform/engine/EngineLog.h"

namespace {

class FuzzChannel : public KDV::Network::INetworkChannel {
public:
    void DispatchMessage(const std::string& cmd, const std::vector<uint8_t>& data) override {
        if (data.size() > static_cast<size_t>(KDV::Network::Constants::DEFAULT_CACHE_BUFF_SIZE) ||
            cmd.size() > 3 * 65535)
            std::abort();
    }
    void DisConnect(KDV::Network::DisconnectType) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int quiet = platform::engine::EngineLog::AddSink([](const platform::engine::LogEntry&) {});
    (void)quiet;
    if (size == 0) return 0;
    FuzzChannel channel;
    KDV::Network::NetworkAnalyze codec(channel);
    const size_t chunk = 1 + data[0] % 64;
    for (size_t at = 1; at < size; at += chunk) {
        const size_t n = std::min(chunk, size - at);
        codec.Decode(data + at, n);
    }
    return 0;
}
