/*
 * Scene-object helpers that accept a missing or destroyed object: each public function tests it
 * with is_nil first and then does nothing or returns null. The rotation tween receives its ease,
 * rotation mode and loop type as plain integers, and the helpers in the anonymous namespace turn
 * these into enum values, with a fallback for numbers out of range.
 */
#include "core/CRExtention.h"

#include "platform/engine/scene/SceneLayers.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopedTween.h"

using platform::engine::SceneObject;
using platform::tween::Ease;
using platform::tween::LoopType;
using platform::tween::RotateMode;

namespace {
Ease EaseOf(int value) {
    // Both ends are allowed; a number below Linear or above OutBounce takes the default ease
    // instead of being cast.
    if (value < static_cast<int>(Ease::Linear) || value > static_cast<int>(Ease::OutBounce))
        return platform::tween::DefaultEase;
    return static_cast<Ease>(value);
}
RotateMode RotateModeOf(int value) {
    if (value < 0 || value > static_cast<int>(RotateMode::LocalAxisAdd)) return RotateMode::Fast;
    return static_cast<RotateMode>(value);
}
LoopType LoopTypeOf(int value) {
    if (value < 0 || value > static_cast<int>(LoopType::Incremental)) return LoopType::Restart;
    return static_cast<LoopType>(value);
}
}  // namespace

void CRExtention::Destroy(SceneObject* obj) {
    if (!is_nil(obj)) SceneObject::Destroy(obj);
}

SceneObject* CRExtention::FindDirect(SceneObject* obj, const std::string& path) {
    if (is_nil(obj)) return nullptr;
    auto* found = obj->transform().Find(path);
    // A path that matches nothing gives null, so callers have to test the result.
    return found ? found->sceneObject() : nullptr;
}

void CRExtention::SetLayer(SceneObject* obj, int layer, bool allChildren) {
    if (is_nil(obj)) return;
    platform::engine::SceneLayers::SetLayer(obj, layer, allChildren);
}

platform::tween::TweenPtr CRExtention::DOLocalRotate(SceneObject* obj, float x, float y, float z, float duration,
                                                     Callback onComplete, int easeType, int rotateMode, int loopTimes,
                                                     int loopType) {
    // The caller gets no tween here, and onComplete will not run.
    if (is_nil(obj)) return nullptr;
    // Loop counts as the tweening library reads them: -1 forever, 0 and 1 a single run.
    const int loops = loopTimes < 0 ? -1 : (loopTimes == 0 ? 1 : loopTimes);
    // A loopTimes of -5 arrives here as -1, 0 as 1, and 3 stays 3.
    auto tween = platform::tween::LoopedTween::LocalRotate(&obj->transform(), {x, y, z}, duration, loops,
                                                           LoopTypeOf(loopType), RotateModeOf(rotateMode));
    tween->SetEase(EaseOf(easeType));
    // The lambda keeps its own copy of the callback, because the tween finishes after this call
    // has returned.
    if (onComplete) tween->OnComplete([onComplete] { onComplete(); });
    return tween;
}
