/*
 * Maps each disconnect reason to a string literal, so callers have nothing to free; the switch has
 * no default, which lets a compiler warn when a new enumerator lacks a case.
 */
#include "net/connection/DisconnectType.h"

namespace KDV::Network {

const char* DisconnectTypeName(DisconnectType type) {
    switch (type) {
        case DisconnectType::None: return "None";
        case DisconnectType::Initiative: return "Initiative";
        case DisconnectType::SendMessage: return "SendMessage";
        case DisconnectType::ReceiveMessage: return "ReceiveMessage";
        case DisconnectType::PingTimeout: return "PingTimeout";
        case DisconnectType::Summary: return "Summary";
    }
    return "Unknown";
}

}  // namespace KDV::Network
