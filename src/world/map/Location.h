#pragma once

namespace Game {

// A tile location as the map components read and write it; the scripts' own location tables
// are adapted to it (LuaLocation).
class Location {
public:
    virtual ~Location() = default;
    virtual int x() const = 0;
    virtual void SetX(int value) = 0;
    virtual int y() const = 0;
    virtual void SetY(int value) = 0;
};

}  // namespace Game
