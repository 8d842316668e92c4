#pragma once
#include "platform/engine/scene/Component.h"

// Marks its scene object to survive scene loads (the start scene puts it on the global root).
class DontDestroy : public platform::engine::Component {
public:
    void Awake() override;
};
