#pragma once
#include <string>

#include "platform/engine/scene/Object.h"

namespace platform::engine {

// Base of every asset the bundle layer loads: an engine object with the asset's name, so
// scripts hold it weakly and see it as none once it was unloaded.
class AssetObject : public Object {
public:
    explicit AssetObject(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    // The bundle layer calls this when it unloads the asset; Ref handles go dead.
    void MarkUnloaded() { destroyed_ = true; }

private:
    std::string name_;
};

}  // namespace platform::engine
