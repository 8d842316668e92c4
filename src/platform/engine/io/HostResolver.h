#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform::engine {

// The system resolver, as the engine's platform offers it. Blocking.
class HostResolver {
public:
    using Lookup = std::function<std::vector<std::string>(const std::string& name)>;
    // Every address of `name` as text, in the resolver's order; throws std::runtime_error
    // with the resolver's message when the name cannot be resolved or has no address.
    static std::vector<std::string> Resolve(const std::string& name);
    // True for an IPv4 or IPv6 address literal.
    static bool IsIPAddress(const std::string& text);
    static bool IsIPv4Address(const std::string& text);
    // Test hook: answers in place of the system resolver (it may throw); empty restores it.
    static void SetLookupOverride(Lookup lookup);
};

}  // namespace platform::engine
