#pragma once
#include "platform/script/LuaRef.h"
#include "world/map/Location.h"

namespace Game {

// A script's location table {x =, y =} seen as a Location: reads and writes go to the table,
// so both sides see one value. A field that is not a number reads as 0.
class LuaLocation : public Location {
public:
    explicit LuaLocation(platform::script::LuaRef table) : table_(std::move(table)) {}
    int x() const override { return Read("x"); }
    void SetX(int value) override { Write("x", value); }
    int y() const override { return Read("y"); }
    void SetY(int value) override { Write("y", value); }
    const platform::script::LuaRef& table() const { return table_; }

private:
    int Read(const char* key) const;
    void Write(const char* key, int value);
    platform::script::LuaRef table_;
};

}  // namespace Game
