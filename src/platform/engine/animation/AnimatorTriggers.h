#pragma once
#include <set>
#include <string>

#include "platform/engine/scene/Component.h"

namespace platform::engine {

// The trigger parameters of the animator on the same scene object: a trigger stays set until
// a transition consumes it or it is reset.
class AnimatorTriggers : public Component {
public:
    void SetTrigger(const std::string& name) { set_.insert(name); }
    void ResetTrigger(const std::string& name) { set_.erase(name); }
    bool GetTrigger(const std::string& name) const { return set_.count(name) != 0; }

private:
    std::set<std::string> set_;
};

}  // namespace platform::engine
