#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform::engine {

// Base of everything the engine can destroy: scene objects and components. Ownership stays
// with the engine; host code keeps Ref<T> handles that go dead with the object.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int64_t GetInstanceID() const { return instanceId_; }
    // True once the object was destroyed for good (after the end of the frame it was
    // destroyed in); a destroyed object compares equal to none.
    bool IsDestroyed() const { return destroyed_; }
    // True from the Destroy call on, before the deferred destruction runs.
    bool IsDestroying() const { return destroying_; }

protected:
    friend class Engine;
    friend class SceneObject;
    bool destroyed_ = false;
    bool destroying_ = false;

private:
    int64_t instanceId_;
};

}  // namespace platform::engine
