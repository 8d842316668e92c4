/*
 * Tells whether a network is reachable, supplies a lasting device identifier and turns host names
 * into IP addresses with a fallback. One State, built at first use, holds the preference
 * callbacks, the in-memory map behind them and the random generator. The identifier is read and
 * written through those callbacks, so its store can be swapped, and a failed resolution is logged
 * and reported instead of thrown.
 */
#include "net/connection/NetworkUtil.h"

#include <cstdio>
#include <map>
#include <random>

#include "core/Debuger.h"
#include "net/telemetry/LogPointEvent.h"
#include "net/telemetry/LogPointManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/io/HostResolver.h"
#include "platform/engine/io/PrefStore.h"

using platform::engine::Engine;
using platform::engine::HostResolver;

namespace {
struct State {
    NetworkUtil::PlainPrefs prefs;
    std::map<std::string, std::string> memory;  // default store only
    std::mt19937_64 random{std::random_device{}()};
};
State& S() {
    static State s;
    return s;
}

// The engine's preference store, plain text; in memory while no engine runs.
NetworkUtil::PlainPrefs EnginePrefs() {
    using platform::engine::PrefStore;
    NetworkUtil::PlainPrefs p;
    // The engine is looked up on each call, not when the callbacks are built. The same PlainPrefs
    // therefore moves from the map to the engine's store once an engine runs; values already in
    // the map are not carried over.
    p.get = [](const std::string& key) -> std::optional<std::string> {
        if (Engine::HasCurrent()) return PrefStore::Current().GetString(key);
        auto it = S().memory.find(key);
        if (it == S().memory.end()) return std::nullopt;
        return it->second;
    };
    p.set = [](const std::string& key, const std::string& value) {
        if (Engine::HasCurrent()) PrefStore::Current().SetString(key, value);
        else S().memory[key] = value;
    };
    return p;
}

void RemoveAll(std::string& text, const std::string& what) {
    // The search restarts at the front after each erase, so a match formed by the closing gap goes
    // too: removing "ab" from "aabb" leaves nothing. The pattern must not be empty, as an empty
    // one is found forever.
    for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what)) text.erase(pos, what.size());
}

// The engine's default culture writes a date and time as "MM/dd/yyyy HH:mm:ss".
std::string LocalDateTimeText() {
    const auto t = platform::engine::WallClock::Now();
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hours, t.minutes,
                  t.seconds);
    return text;
}
}  // namespace

NetworkUtil::PlainPrefs& NetworkUtil::plainPrefs() {
    auto& p = S().prefs;
    // An empty get marks a store that is not set up yet. A replacement must supply get, otherwise
    // the next call puts both default callbacks back.
    if (!p.get) p = EnginePrefs();
    return p;
}

void NetworkUtil::ResetPlainPrefs() {
    S().prefs = EnginePrefs();
    S().memory.clear();
}

void NetworkUtil::SeedRandom(uint64_t seed) { S().random.seed(seed); }

bool NetworkUtil::CheckNetwork() {
    // Without an engine the network counts as unreachable, so NetworkError answers true then.
    if (!Engine::HasCurrent()) return false;
    using R = platform::engine::NetworkReachability;
    const auto r = Engine::Current().application().internetReachability;
    return r == R::ReachableViaCarrierDataNetwork || r == R::ReachableViaLocalAreaNetwork;
}

bool NetworkUtil::NetworkError() { return !CheckNetwork(); }

// Prefers the engine's device identifier. Failing that, it makes one up from the local time and a
// random number and stores it under a fixed key, so later calls find the same text as long as the
// store keeps it.
std::string NetworkUtil::GetMacAddress() {
    if (Engine::HasCurrent() && !Engine::Current().device().deviceUniqueIdentifier.empty())
        return Engine::Current().device().deviceUniqueIdentifier;
    auto& prefs = plainPrefs();
    if (!prefs.get(RandomMacAddressKey)) {
        // Both bounds are included, so the number has six digits. SeedRandom fixes this part only;
        // the time in front still varies.
        std::uniform_int_distribution<int> digits(100000, 999998);
        prefs.set(RandomMacAddressKey, LocalDateTimeText() + std::to_string(digits(S().random)));
    }
    return prefs.get(RandomMacAddressKey).value_or("");
}

bool NetworkUtil::IsIPAddress(const std::string& text) { return HostResolver::IsIPAddress(text); }

std::string NetworkUtil::GetIPFromDomain(const std::string& fullDomain, const std::string& defaultIP) {
    try {
        std::string name = fullDomain;
        RemoveAll(name, "http://");
        RemoveAll(name, "https://");
        const auto addresses = HostResolver::Resolve(name);
        std::string chosen = addresses.front();
        // The first IPv4 address wins even behind IPv6 ones; if there is none, the first address
        // of the list stays chosen.
        for (const auto& a : addresses)
            if (HostResolver::IsIPv4Address(a)) {
                chosen = a;
                break;
            }
        platform::engine::EngineLog::Log("域名：" + fullDomain + " 转IP：" + chosen);
        return chosen;
    } catch (const std::exception& e) {
        const std::string error = std::string("SocketException: ") + e.what();
        Debuger::LogError("域名转IP失败 " + fullDomain + " 备选IP：" + defaultIP + " 错误：" + error);
        // The report has its own try because an exception thrown inside this handler would leave
        // the function, and the caller would not get defaultIP.
        try {
            StringDictionary content{{"fullDomain", fullDomain}, {"defaultIP", defaultIP}, {"error", error}};
            LogPointManager::Instance().SendLogPoint(LogPointEvent::Network_GetIPError, content);
        } catch (const std::exception&) {
        }
        return defaultIP;
    }
}
