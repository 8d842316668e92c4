#pragma once
#include <string_view>
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"

namespace platform::engine {

// Position, rotation and scale of a scene object in its parent's space, with the ordered
// children. Every scene object has exactly one; the interface toolkit replaces it with a
// rect transform.
class Transform : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    Vector3 lossyScale() const;

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 forward() const { return rotation() * math::forward; }
    Vector3 up() const { return rotation() * math::up; }
    Vector3 right() const { return rotation() * math::right; }
    void Translate(const Vector3& delta) { SetLocalPosition(localPosition_ + delta); }
    void LookAt(const Vector3& worldTarget);

    Transform* parent() const { return parent_; }
    // Moves this transform under `parent` (nullptr: scene root). With keepWorld the world
    // position, rotation and scale stay as they were.
    void SetParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by a "/"-separated path of child names.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();

    // Called after this transform or an ancestor moved or was re-parented.
    virtual void OnTransformChanged() {}
    virtual void OnParentChanged() {}
    // During OnParentChanged: whether the re-parenting kept the world position.
    bool parentChangeKeptWorld() const { return parentChangeKeptWorld_; }
    // Copies the spatial state of another transform (used when one kind replaces another).
    virtual void CopyFrom(const Transform& other);

private:
    friend class SceneObject;
    friend class Engine;
    void DetachFromParent();
    void NotifyChanged();

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    bool parentChangeKeptWorld_ = true;
    std::vector<Transform*> children_;
};

}  // namespace platform::engine
