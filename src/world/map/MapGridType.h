#pragma once

namespace KDV::Tile2D {

// The kinds of tile grid (informative: no operation reads it).
enum class MapGridType : int { Square = 0, Hexagonal = 1, Isometric = 2 };

}  // namespace KDV::Tile2D
