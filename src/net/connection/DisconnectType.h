#pragma once

namespace KDV::Network {

// Why the game connection was closed; passed to DisConnect and to the disconnected callback.
enum class DisconnectType {
    None = 0,
    Initiative = 1,
    SendMessage = 2,
    ReceiveMessage = 3,
    PingTimeout = 4,
    Summary = 5,
};

// "Initiative", "SendMessage", ...; "Unknown" for a value outside the enumeration.
const char* DisconnectTypeName(DisconnectType type);

}  // namespace KDV::Network
