#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/connection/DisconnectType.h"

namespace KDV::Network {

// What a frame codec needs of the connection it belongs to: somewhere to hand each verified
// message, and a way to close the connection when the stream goes bad.
class INetworkChannel {
public:
    virtual ~INetworkChannel() = default;
    virtual void DispatchMessage(const std::string& cmd, const std::vector<uint8_t>& data) = 0;
    virtual void DisConnect(DisconnectType type) = 0;
};

}  // namespace KDV::Network
