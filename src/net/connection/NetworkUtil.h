#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Reachability, the device identifier, IP literals and host-name resolution with fallback.
class NetworkUtil {
public:
    static constexpr const char* RandomMacAddressKey = "RandomMacAddress";

    // The plain (unencrypted) preference store that keeps "RandomMacAddress". By default the
    // engine's preference store (in memory while no engine runs); tests may replace it.
    struct PlainPrefs {
        std::function<std::optional<std::string>(const std::string& key)> get;
        std::function<void(const std::string& key, const std::string& value)> set;
    };
    static PlainPrefs& plainPrefs();
    static void ResetPlainPrefs();
    // The generator of the random part of the identifier (tests seed it).
    static void SeedRandom(uint64_t seed);

    static bool CheckNetwork();
    static bool NetworkError();
    static std::string GetMacAddress();
    static bool IsIPAddress(const std::string& text);
    // Blocks while resolving; never throws.
    static std::string GetIPFromDomain(const std::string& fullDomain, const std::string& defaultIP);
};
