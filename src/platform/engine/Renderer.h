#pragma once
#include "platform/engine/Component.h"

namespace platform::engine {

// Something drawn: where it sorts among the others (sorting layer id, then order).
class Renderer : public Component {
public:
    int sortingLayerID = 0;
    int sortingOrder = 0;
};

}  // namespace platform::engine
