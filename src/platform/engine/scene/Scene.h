#pragma once
#include <string>
#include <vector>

namespace platform::engine {

class SceneObject;

// A loaded scene: its name and the root objects that belong to it.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    std::vector<SceneObject*> GetRootObjects() const;

private:
    friend class Engine;
    friend class SceneObject;
    std::string name_;
    bool loaded_ = true;
};

}  // namespace platform::engine
