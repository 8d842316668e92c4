#pragma once
#include "platform/engine/scene/Component.h"

namespace Core::Utils::Extension {

// A marker that templates put on mesh renderers; it does nothing itself.
class MeshRendererExtend : public platform::engine::Component {
public:
    template <class D>
    static void DescribeFields(D&) {}
};

}  // namespace Core::Utils::Extension
