#pragma once
#include "platform/engine/scene/Component.h"

namespace platform::engine {

// The ear of the scene. Nothing is heard here; only its enabled state is kept.
class AudioListener : public Component {
public:
    template <class D>
    static void DescribeFields(D&) {}
};

}  // namespace platform::engine
