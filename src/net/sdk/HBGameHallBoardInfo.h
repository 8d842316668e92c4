#pragma once
#include <cstdint>
#include <tuple>

#include "net/sdk/HBJson.h"

namespace hbsdk {

// Which game-hall board to show.
struct HBGameHallBoardInfo {
    int boardId = 0;

    static constexpr auto Members() { return std::make_tuple(Member("boardId", &HBGameHallBoardInfo::boardId)); }
};

}  // namespace hbsdk
