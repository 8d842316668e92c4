/*
 * Turns the scramble setting into a checked record and keeps it for the whole process. SplitPairs
 * cuts the text into named numbers, and Parse then checks names and ranges before it narrows the
 * values into the small fields. Current does this at first use only, so a setting changed later
 * has no effect on a running process.
 */
#include "net/connection/ScrambleConfig.h"

#include <charconv>
#include <map>
#include <sstream>

#include "platform/engine/EngineLog.h"
#include "platform/engine/Settings.h"

namespace KDV::Network {
namespace {

// The whole text has to be a decimal integer: "12" gives 12, while "12x", "+5", " 5" and empty
// text give nullopt. Negative numbers pass here and are refused by the ranges in Parse.
std::optional<int64_t> ToNumber(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<std::map<std::string, int64_t>> SplitPairs(const std::string& text) {
    std::map<std::string, int64_t> pairs;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ';')) {
        // Tolerates a trailing or doubled ';'.
        if (item.empty()) continue;
        const auto eq = item.find('=');
        if (eq == std::string::npos) return std::nullopt;
        auto number = ToNumber(item.substr(eq + 1));
        if (!number) return std::nullopt;
        // A repeated name overwrites the earlier value, so "add=1;add=2" counts as one pair with
        // value 2.
        pairs[item.substr(0, eq)] = *number;
    }
    return pairs;
}

ScrambleConfig LoadFromSettings() {
    const auto text = platform::engine::Settings::Get("KDV_NET_SCRAMBLE");
    if (text)
        if (auto parsed = ScrambleConfig::Parse(*text)) return *parsed;
    platform::engine::EngineLog::Error("KDV_NET_SCRAMBLE is missing or malformed; payloads go unscrambled");
    // With multiplier, addend and rotation at 0 every frame key is 0, and EncryptByte returns its
    // input unchanged.
    return ScrambleConfig{};
}

}  // namespace

std::optional<ScrambleConfig> ScrambleConfig::Parse(const std::string& text) {
    auto pairs = SplitPairs(text);
    // Exactly four pairs together with the four names below also rules out unknown names.
    if (!pairs || pairs->size() != 4) return std::nullopt;
    for (const char* key : {"wrap", "mul", "add", "rot"})
        if (!pairs->count(key)) return std::nullopt;
    const int64_t wrap = (*pairs)["wrap"], mul = (*pairs)["mul"], add = (*pairs)["add"], rot = (*pairs)["rot"];
    // The ranges must be checked before the casts: mul=256 would otherwise shrink to 0 in a
    // uint8_t.
    if (wrap < 1 || wrap > INT32_MAX || mul < 0 || mul > 255 || add < 0 || add > 255 || rot < 0 || rot > 7)
        return std::nullopt;
    ScrambleConfig c;
    c.wrapMaximum = static_cast<int32_t>(wrap);
    c.keyMultiplier = static_cast<uint8_t>(mul);
    c.keyAddend = static_cast<uint8_t>(add);
    c.rotation = static_cast<uint8_t>(rot);
    return c;
}

const ScrambleConfig& ScrambleConfig::Current() {
    static const ScrambleConfig current = LoadFromSettings();
    return current;
}

}  // namespace KDV::Network
