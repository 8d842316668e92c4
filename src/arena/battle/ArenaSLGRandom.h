#pragma once
#include <cstdint>
#include <random>

namespace ArenaSLG {

// The battle's one pseudo-random generator (soldiers' random frames, units' variations, a
// formation's random live soldier). Seedable so a replay can be repeated.
class ArenaSLGRandom {
public:
    ArenaSLGRandom();
    void Seed(uint64_t seed) { engine_.seed(seed); }
    // A whole number in [minValue, maxValue); minValue when the range is empty.
    int Next(int minValue, int maxValue);
    // A whole number in [0, maxValue); 0 when maxValue is 0 or below.
    int Next(int maxValue) { return Next(0, maxValue); }
    // A number in [0, 1).
    double NextDouble();
    // A seed for a generator of its own (a baked player's time offset, a boss's idle draws), so
    // seeding this one seeds those too.
    uint32_t NextSeed();

private:
    std::mt19937_64 engine_;
};

}  // namespace ArenaSLG
