#pragma once
#include "platform/engine/scene/Component.h"

// Marks the root of the fly-to icon template "UI_Item/FlyItem.prefab"; no state of its own.
class FlyItem : public platform::engine::Component {
public:
    template <class D>
    static void DescribeFields(D&) {}
};
