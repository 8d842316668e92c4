#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {

// Sorts its object's renderers and those below it as one unit.
class SortingGroup : public Component {
public:
    int sortingLayerID = 0;
    int sortingOrder = 0;

    template <class D>
    static void DescribeFields(D& d) {
        d.Field("sortingLayerID", &SortingGroup::sortingLayerID, FieldUse::Template | FieldUse::Copy);
        d.Field("sortingOrder", &SortingGroup::sortingOrder, FieldUse::Template | FieldUse::Copy);
    }
};

}  // namespace platform::engine
