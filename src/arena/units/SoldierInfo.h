#pragma once
#include <string>

namespace ArenaSLG {

// One formation of the preview layout.
struct SoldierInfo {
    int side = 0;         // ETeam
    int soldierType = 0;  // ESolider
    int soldierCount = 0;
    int x = 0;
    int y = 0;
    int colNum = 0;
    float spaceNum = 0;
    std::string path;  // soldier model asset
};

}  // namespace ArenaSLG
