/*
 * Resets transforms, measures paths, rounds to two decimals and places an object before a target,
 * keeping no state between calls. The object overloads of the resets pass through Of to the
 * transform overloads, which do the work.
 */
#include "world/map/LevelEditorTools.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

using platform::engine::Quaternion;

namespace {
// Null passes through, so the Transform overloads hold the null check for both forms.
platform::engine::Transform* Of(platform::engine::SceneObject* obj) { return obj ? &obj->transform() : nullptr; }
}  // namespace

void LevelEditorTools::ResetLocalTransform(SceneObject* obj) { ResetLocalTransform(Of(obj)); }
void LevelEditorTools::ResetLocalTransform(Transform* t) {
    if (!t) return;
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    t->SetLocalRotation(Quaternion(1, 0, 0, 0));
}

void LevelEditorTools::ResetLocalTransformExceptScale(SceneObject* obj) { ResetLocalTransformExceptScale(Of(obj)); }
void LevelEditorTools::ResetLocalTransformExceptScale(Transform* t) {
    if (!t) return;
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(Quaternion(1, 0, 0, 0));
}

void LevelEditorTools::ResetLocalTransformExceptPosition(SceneObject* obj) {
    ResetLocalTransformExceptPosition(Of(obj));
}
void LevelEditorTools::ResetLocalTransformExceptPosition(Transform* t) {
    if (!t) return;
    t->SetLocalScale({1, 1, 1});
    t->SetLocalRotation(Quaternion(1, 0, 0, 0));
}

float LevelEditorTools::V3GroupPathLength(const std::vector<Vector3>* points) {
    if (!points || points->size() < 2) return 0;
    float length = 0;
    for (size_t i = 1; i < points->size(); ++i) length += glm::distance((*points)[i - 1], (*points)[i]);
    return length;
}

float LevelEditorTools::RoundToFloat(float v) {
    const float scaled = v * 100;
    const float lower = std::floor(scaled);
    const float diff = scaled - lower;
    float n = lower;
    // 0.125 scales to 12.5 and stays at the even 12, giving 0.12; 0.375 scales to 37.5 and goes up
    // to 38, giving 0.38. For a negative odd value fmod returns -1, hence the test against 0.
    if (diff > 0.5f || (diff == 0.5f && std::fmod(lower, 2.0f) != 0)) n = lower + 1;
    return n * 0.01f;
}

void LevelEditorTools::SetTransformByTarget(SceneObject* obj, const Vector3& targetPos, float distance,
                                            float rotation) {
    if (!obj) return;
    Transform& t = obj->transform();
    t.SetPosition(targetPos);
    t.SetRotation(platform::engine::math::Euler({rotation, 0, 0}));
    // forward() must be read after the rotation is set: stepping back along it leaves the target
    // straight ahead.
    t.SetPosition(t.position() - t.forward() * distance);
}
