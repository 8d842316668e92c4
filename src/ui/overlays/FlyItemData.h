#pragma once
#include <string>

// What one fly-to icon shows: 99 an item, 98 a soldier, else the caller's icon id.
struct FlyItemData {
    int itemIconID = 0;
    std::string itemID;
    int itemCount = 0;
};
