#pragma once
#include "platform/engine/scene/Component.h"

namespace platform::engine {

// Sorts its object's renderers and those below it as one unit.
class SortingGroup : public Component {
public:
    int sortingLayerID = 0;
    int sortingOrder = 0;
};

}  // namespace platform::engine
