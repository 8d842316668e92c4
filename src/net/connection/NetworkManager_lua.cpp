/*
 * Opens the connection manager, its disconnect reasons and three log functions to Lua scripts.
 * RegisterNetworkManagerBindings hands BindNetworkManager to the script layer, and from then on a
 * script call lands in a small lambda that converts its arguments and forwards them to the
 * NetworkManager object. Payloads change between Lua strings and byte vectors on the way, and
 * script callbacks are wrapped in the delegate types the manager expects.
 */
#include "net/connection/NetworkManager_lua.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/connection/NetworkHelper.h"
#include "net/connection/NetworkManager.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Network {
namespace {

using Bytes = std::vector<uint8_t>;
template <class... A>
using LuaFn = std::optional<std::function<void(A...)>>;

// Payloads cross to the scripts as byte strings.
Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }
// Copies by length rather than up to a terminator, so zero bytes inside a payload survive in both
// directions.
std::string ToText(const Bytes& b) { return std::string(b.begin(), b.end()); }

// A callback can be absent in two ways, as an empty optional or as an optional holding an empty
// std::function. Both become a null delegate, because calling an empty std::function would throw.
// D is named by the caller, while F follows from the argument.
template <class D, class F>
D ToDelegate(const std::optional<F>& fn) {
    if (!fn || !*fn) return nullptr;
    return D::FromCallable(*fn);
}

}  // namespace

void BindNetworkManager(platform::script::ScriptEnv& env) {
    // Scripts refer to the reasons by these strings, so changing one breaks the scripts that use
    // it although the C++ still compiles.
    env.BindEnum<DisconnectType>("KDV.Network.DisconnectType", {{"None", DisconnectType::None},
                                                                {"Initiative", DisconnectType::Initiative},
                                                                {"SendMessage", DisconnectType::SendMessage},
                                                                {"ReceiveMessage", DisconnectType::ReceiveMessage},
                                                                {"PingTimeout", DisconnectType::PingTimeout},
                                                                {"Summary", DisconnectType::Summary}});
    // IP and Port get a getter only, so scripts can read them but change them just through
    // Connect; the two state flags have a setter as well.
    env.BindClass<NetworkManager>("KDV.Network.NetworkManager")
        .StaticFunction("Instance", [] { return NetworkManager::Instance(); })
        .Property("IP", &NetworkManager::IP)
        .Property("Port", &NetworkManager::Port)
        .Property("isRunning", &NetworkManager::isRunning, &NetworkManager::SetisRunning)
        .Property("isConnecting", &NetworkManager::isConnecting, &NetworkManager::SetisConnecting)
        .Method("RegisterEvent",
                [](NetworkManager* self, LuaFn<> connected, LuaFn<bool> failed, LuaFn<DisconnectType> disconnected,
                   LuaFn<std::string, std::string> message) {
                    // This callback cannot go through ToDelegate, since the script function takes
                    // the payload as a string while the delegate delivers Bytes. The lambda
                    // converts on each message and keeps its own copy of the function, which
                    // outlives the arguments of this call.
                    NetworkManager::ReceiveMessage onMessage = nullptr;
                    if (message && *message)
                        onMessage = NetworkManager::ReceiveMessage::FromCallable(
                            [fn = *message](const std::string& cmd, const Bytes& data) { fn(cmd, ToText(data)); });
                    self->RegisterEvent(ToDelegate<NetworkManager::ConnectSuccessed>(connected),
                                        ToDelegate<NetworkManager::ConnectFailed>(failed),
                                        ToDelegate<NetworkManager::Disconnected>(disconnected), onMessage);
                })
        .Method("Connect", [](NetworkManager* self, std::string ip, int port) { self->Connect(ip, port); })
        .Method("SendMessage",
                [](NetworkManager* self, std::string cmd, std::string data) { self->SendMessage(cmd, ToBytes(data)); })
        .Method("DisConnect", [](NetworkManager* self, DisconnectType type) { self->DisConnect(type); })
        .Method("DisConnect_Editor", [](NetworkManager* self, DisconnectType type) { self->DisConnect_Editor(type); });
    env.BindFunction("KDV.Network.NetworkHelper.Log", [](std::string text) { NetworkHelper::Log(text); });
    env.BindFunction("KDV.Network.NetworkHelper.LogWarning", [](std::string text) { NetworkHelper::LogWarning(text); });
    env.BindFunction("KDV.Network.NetworkHelper.LogError", [](std::string text) { NetworkHelper::LogError(text); });
}

void RegisterNetworkManagerBindings() {
    // The initializer of a function-local static runs once, even with several threads calling, so
    // a repeated call adds no second binding set.
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindNetworkManager);
        return true;
    }();
    (void)registered;
}

}  // namespace KDV::Network
