/*
 * Draws the battle's random numbers from one 64-bit Mersenne Twister, started from
 * std::random_device and restarted by Seed.
 */
#include "arena/battle/ArenaSLGRandom.h"

namespace ArenaSLG {

ArenaSLGRandom::ArenaSLGRandom() : engine_(std::random_device{}()) {}

int ArenaSLGRandom::Next(int minValue, int maxValue) {
    if (maxValue <= minValue) return minValue;
    // The distribution includes both ends, hence the - 1: Next(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> pick(minValue, maxValue - 1);
    return pick(engine_);
}

uint32_t ArenaSLGRandom::NextSeed() {
    std::uniform_int_distribution<uint32_t> pick(1, 0x7fffffffu);
    return pick(engine_);
}

double ArenaSLGRandom::NextDouble() {
    std::uniform_real_distribution<double> pick(0.0, 1.0);
    return pick(engine_);
}

}  // namespace ArenaSLG
