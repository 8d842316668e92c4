/*
 * Keeps position, rotation and scale relative to the parent and derives world values on demand by
 * walking up the parent chain, so no world state is cached. World setters convert into the
 * parent's space and end in the local setters, which notify this transform and everything below
 * it. Parent and child links are plain pointers kept in step on both sides: each change of parent_
 * goes with a change of the parent's children_ list.
 */
#include "platform/engine/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/scene/SceneObject.h"

namespace platform::engine {

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    NotifyChanged();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalizing keeps rounding errors from building up over repeated rotations, which would
    // otherwise leak scale into the matrix.
    localRotation_ = glm::normalize(q);
    NotifyChanged();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    NotifyChanged();
}
Vector3 Transform::localEulerAngles() const { return math::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& d) { SetLocalRotation(math::Euler(d)); }

Matrix4x4 Transform::localToWorldMatrix() const {
    // Applied to a point from right to left: scale, then rotate, then move. With position (10, 0,
    // 0), no rotation and scale 2, the local point (1, 0, 0) becomes (2, 0, 0) and then (12, 0, 0)
    // in the parent's space.
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(Matrix4x4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }
Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }
void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the local one is inverse(parent) * world; the order
    // matters because quaternion products do not commute.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
Vector3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& d) { SetRotation(math::Euler(d)); }
// Multiplies the scales axis by axis and leaves rotation out, so below a rotated parent with
// uneven scale the result is an approximation.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
// Directions take the rotation alone, so position and scale do not affect them and their length is
// kept.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

void Transform::LookAt(const Vector3& target) {
    const Vector3 dir = target - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    const Vector3 f = glm::normalize(dir);
    // Looking almost straight up or down makes the cross product with up nearly zero and its
    // normalization unstable; forward serves as the reference then.
    Vector3 upRef = std::fabs(glm::dot(f, math::up)) > 0.9999f ? math::forward : math::up;
    const Vector3 r = glm::normalize(glm::cross(upRef, f));
    const Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    SetRotation(glm::quat_cast(basis));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
    // World values have to be taken before the links change, since they are computed through the
    // old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        // The fields are written directly rather than through the setters, so listeners are told
        // once, at the end, when position, rotation and scale all fit the new parent.
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * worldRot : worldRot;
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
        // Example: world scale 6 under a parent of scale 2 becomes local scale 3. An axis on which
        // the parent has scale 0 cannot be divided and gets 0.
        localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                              ps.z != 0 ? worldScale.z / ps.z : 0);
    }
    if (auto* obj = sceneObject()) obj->OnParentChanged();
    parentChangeKeptWorld_ = keepWorld;
    OnParentChanged();
    NotifyChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index counts the remaining siblings: moving A to 2 in A,
    // B, C leaves B, C, and inserting at 2 gives B, C, A. SetAsLastSibling passes 3 here and
    // relies on the clamp to 2.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" and "/a/b" both mean "a/b", and an empty path yields
        // this transform itself.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        // The first child of that name is taken for good: when the rest of the path fails below
        // it, a later sibling of the same name is not tried.
        for (Transform* child : current->children_) {
            if (child->name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Copies the local values only; the parent and children stay, and no change notification is sent.
void Transform::CopyFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
}

void Transform::NotifyChanged() {
    OnTransformChanged();
    // Parents are told before their children. The walk uses the live list, so an
    // OnTransformChanged override must not add or remove siblings meanwhile.
    for (Transform* child : children_) child->NotifyChanged();
}

}  // namespace platform::engine
