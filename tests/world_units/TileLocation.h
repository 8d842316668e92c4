#pragma once
#include "world/map/Location.h"

namespace kdvtest {

// A tile of a walker's route, as the scripts' location tables give them.
class TileLocation : public Game::Location {
public:
    TileLocation(int x, int y) : x_(x), y_(y) {}
    int x() const override { return x_; }
    void SetX(int v) override { x_ = v; }
    int y() const override { return y_; }
    void SetY(int v) override { y_ = v; }

private:
    int x_, y_;
};

}  // namespace kdvtest
