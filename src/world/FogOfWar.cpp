/*
 * Keeps a tile map's fog as one row-major colour buffer, where alpha alone carries the state.
 * InitMap must run first, since before it every cell counts as outside the map.
 */
#include "world/FogOfWar.h"

#include <stdexcept>
#include <string>

namespace Game {

void FogOfWar::InitMap(int _mapWidth, int _mapHeight, int _validWidth, int _validHeight) {
    if (_mapWidth <= 0 || _mapHeight <= 0) throw std::invalid_argument("FogOfWar: map size must be positive");
    mapWidth = _mapWidth;
    mapHeight = _mapHeight;
    colorBuffer.assign(static_cast<size_t>(mapWidth) * static_cast<size_t>(mapHeight), {0, 0, 0, kLocked});
    // Centres the visible area using integer halves: a width of 10 with 4 visible starts at 5 - 2
    // = 3 and covers columns 3 to 6.
    const int x0 = mapWidth / 2 - _validWidth / 2;
    const int y0 = mapHeight / 2 - _validHeight / 2;
    // An area larger than the map is clipped, because Index answers -1 for cells beyond the edge.
    for (int y = y0; y < y0 + _validHeight; ++y)
        for (int x = x0; x < x0 + _validWidth; ++x)
            if (const int i = Index(x, y); i >= 0) colorBuffer[static_cast<size_t>(i)].a = kInitialVisible;
}

int FogOfWar::Index(int x, int y) const {
    if (x < 0 || y < 0 || x >= mapWidth || y >= mapHeight) return -1;
    return x + y * mapWidth;
}

void FogOfWar::SetFog(int x, int y, std::uint8_t alpha) {
    const int i = Index(x, y);
    if (i < 0 || static_cast<size_t>(i) >= colorBuffer.size())
        throw std::out_of_range("FogOfWar: cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside the map");
    colorBuffer[static_cast<size_t>(i)].a = alpha;
}

void FogOfWar::UnlockFog(int x, int y) { SetFog(x, y, kUnlocked); }
void FogOfWar::LockFog(int x, int y) { SetFog(x, y, kLocked); }

}  // namespace Game
