#pragma once
#include <vector>

#include "platform/engine/Color32.h"

namespace Game {

// The fog of war of a tile map: one cell per map tile whose alpha is the fog (255 locked,
// 235 the initial visible area, 0 unlocked). Main thread only.
class FogOfWar {
public:
    static constexpr std::uint8_t kLocked = 255;
    static constexpr std::uint8_t kInitialVisible = 235;
    static constexpr std::uint8_t kUnlocked = 0;

    void InitMap(int _mapWidth, int _mapHeight, int _validWidth, int _validHeight);
    // -1 outside the map.
    int Index(int x, int y) const;
    // Both throw std::out_of_range for a cell outside the map and change nothing.
    void UnlockFog(int x, int y);
    void LockFog(int x, int y);

    int mapWidth = 0;
    int mapHeight = 0;
    std::vector<platform::engine::Color32> colorBuffer;

private:
    void SetFog(int x, int y, std::uint8_t alpha);
};

}  // namespace Game
