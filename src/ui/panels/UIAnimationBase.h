#pragma once
#include <functional>

#include "platform/engine/scene/Component.h"

namespace KDV::UI {

// An authored entering and exiting animation of a panel; each calls its callback once when done.
class UIAnimationBase : public platform::engine::Component {
public:
    using Callback = std::function<void()>;
    virtual void DoEnterAnimation(Callback callback) = 0;
    virtual void DoExitAnimation(Callback callback) = 0;
};

}  // namespace KDV::UI
