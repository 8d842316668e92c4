#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace KDV::Network {

// The payload scramble shared with the game server: how far the frame counters run before
// they wrap, how a counter becomes an 8-bit frame key, and the keyed byte transform.
// Both sides must hold the same record; it comes from the setting "KDV_NET_SCRAMBLE"
// (text "wrap=<n>;mul=<n>;add=<n>;rot=<0..7>"), whose default the build supplies.
struct ScrambleConfig {
    int32_t wrapMaximum = INT32_MAX;  // a counter above this value wraps to 0
    uint8_t keyMultiplier = 0;        // frame key = counter * keyMultiplier + keyAddend (mod 256)
    uint8_t keyAddend = 0;
    uint8_t rotation = 0;  // bits the xored byte is rotated left by

    uint8_t FrameKey(int32_t counter) const {
        return static_cast<uint8_t>(static_cast<uint32_t>(counter) * keyMultiplier + keyAddend);
    }
    uint8_t EncryptByte(uint8_t value, uint8_t key) const {
        const uint8_t x = static_cast<uint8_t>(value ^ key);
        return static_cast<uint8_t>(RotateLeft(x, rotation) + key);
    }
    uint8_t DecryptByte(uint8_t value, uint8_t key) const {
        const uint8_t x = static_cast<uint8_t>(value - key);
        return static_cast<uint8_t>(RotateLeft(x, static_cast<uint8_t>((8 - rotation) & 7)) ^ key);
    }
    int32_t Advance(int32_t counter) const { return counter >= wrapMaximum ? 0 : counter + 1; }

    // nullopt for text that is not of the form above.
    static std::optional<ScrambleConfig> Parse(const std::string& text);
    // The record of the setting, read once; a missing or malformed setting is logged as an
    // error and leaves the payload unscrambled (the summary still checks it).
    static const ScrambleConfig& Current();

private:
    static uint8_t RotateLeft(uint8_t v, uint8_t bits) {
        bits &= 7;
        return bits == 0 ? v : static_cast<uint8_t>((v << bits) | (v >> (8 - bits)));
    }
};

}  // namespace KDV::Network
