/*
 * Helpers that act on a scene object passed by pointer: activation, hierarchy, placement,
 * components, legacy animation, video and tweens. Null and destroyed objects are filtered out
 * first, and such calls then do nothing or return null or a fixed fallback value. The animation
 * methods get their clip state from ClipOf and leave delayed callbacks to CallBackAfter, which
 * runs on the timer and not on the animation. The tween methods build a tween for one property and
 * pass it through Finish, which attaches the completion callback and the ease.
 */
#include "ui/objects/GameObjectExtention.h"

#include <mutex>
#include <vector>

#include "core/AutoDestroy.h"
#include "core/Debuger.h"
#include "core/timers/Timer.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/VideoPlayer.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SortingGroup.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/tween/PathTween.h"
#include "platform/tween/Tweens.h"
#include "platform/uikit/RectTransform.h"
#include "ui/UIGlobal.h"
#include "ui/effects/CameraShakeComponent.h"

using platform::engine::Animation;
using platform::engine::AnimationState;
using platform::engine::EngineLog;
using platform::uikit::RectTransform;
using Quaternion = platform::engine::Quaternion;

namespace {

// Used for every DOPath tween; callers have no parameter to change it.
constexpr int kPathResolution = 10;

// A pointer can be non-null and still refer to a destroyed object, so both are tested. The null
// test has to come first, as IsDestroyed is called through the pointer.
bool Usable(const platform::engine::SceneObject* obj) { return obj && !obj->IsDestroyed(); }

// Also null for a live object whose transform is of the plain kind, which is how the anchor
// methods skip objects that have no rectangle.
RectTransform* RectOf(platform::engine::SceneObject* obj) {
    return Usable(obj) ? dynamic_cast<RectTransform*>(&obj->transform()) : nullptr;
}

// Copies of interface objects must stay interface objects.
void RegisterCopyKinds() {
    // AddChild comes through here before each copy; the flag limits the registration to one, even
    // with concurrent callers.
    static std::once_flag once;
    std::call_once(once, [] { platform::engine::ObjectCopy::RegisterTransformKind<RectTransform>(); });
}

// The legacy animation component, or the engine error line and none.
Animation* AnimationOf(platform::engine::SceneObject* obj) {
    // An unusable object returns quietly. The error line is kept for live objects that lack the
    // component, since it needs the object's name.
    if (!Usable(obj)) return nullptr;
    auto* animation = obj->GetComponent<Animation>();
    if (!animation) EngineLog::Error("播放Animation失败 未找到该组件 " + obj->name());
    return animation;
}

// The object's legacy animation and the state of the named clip (the default clip when none is
// named); no state when the component (which logs its error line) or the clip is missing.
struct ClipState {
    // Null when the component is missing, and then state is null too. Callers can therefore test
    // state alone before using either pointer.
    Animation* animation = nullptr;
    AnimationState* state = nullptr;
};
ClipState ClipOf(platform::engine::SceneObject* obj, const std::optional<std::string>& clipName) {
    Animation* animation = AnimationOf(obj);
    if (!animation) return {};
    // Only an absent name selects the default clip. A name that is present but empty is looked up
    // as it stands.
    return {animation, animation->GetState(clipName ? *clipName : animation->clip())};
}

// One call of the callback after `seconds` of unscaled time, whatever the animation does.
void CallBackAfter(float seconds, const GameObjectExtention::Callback& callback) {
    // An empty callback registers no timer. Otherwise the lambda takes its own copy, because the
    // caller's function object may be gone by the time the timer fires.
    if (!callback) return;
    Timer::Instance()->Register(TimerCallBack::FromCallable([callback](const std::vector<EventArg>&) { callback(); }),
                                seconds, 0, true);
}

// Blends p0 with p1 and p1 with p2, then blends the two results, which equals u*u*p0 + 2*u*t*p1 +
// t*t*p2. With 0, 10 and 0 on one axis and t = 0.5, both inner values are 5 and so is the result.
// t is not clamped, so values outside 0 to 1 run past the end points.
platform::engine::Vector3 QuadraticBezier(const platform::engine::Vector3& p0, const platform::engine::Vector3& p1,
                                          const platform::engine::Vector3& p2, float t) {
    const float u = 1 - t;
    return u * (u * p0 + t * p1) + t * (u * p1 + t * p2);
}

// The handlers PlayVideo puts on a player, told apart from anyone else's by their type, so that
// the next call replaces them instead of adding a second set.
struct PlayWhenPrepared {
    void operator()(platform::engine::VideoPlayer* p) const { p->Play(); }
};
// Serves both the started and the loop point event. Since the type is the same, the two are kept
// apart only by being on different handler lists; putting both on one list would make the second
// replace the first.
struct RelayVideoEvent {
    GameObjectExtention::Callback callback;
    void operator()(platform::engine::VideoPlayer*) const {
        // Calling an empty std::function throws, and the relay is installed even when no callback
        // was given.
        if (callback) callback();
    }
};
struct RelayVideoError {
    GameObjectExtention::ErrorCallback callback;
    void operator()(platform::engine::VideoPlayer*, const std::string& message) const {
        if (callback) callback(message);
    }
};
template <class Relay, class Handlers>
void ReplaceRelay(Handlers& handlers, Relay relay) {
    // target returns a pointer only if the stored callable is exactly a Relay, so handlers of
    // other types stay. Erasing before adding leaves one Relay on the list.
    std::erase_if(handlers, [](const auto& h) { return h.template target<Relay>() != nullptr; });
    handlers.push_back(std::move(relay));
}

}  // namespace

// --- Activation and hierarchy ---

void GameObjectExtention::SetActiveEx(GameObject* obj, bool active) {
    // Skips SetActive when the object's own flag already has the wanted value.
    if (Usable(obj) && obj->activeSelf() != active) obj->SetActive(active);
}

void GameObjectExtention::SetActiveEx(Transform* transform, bool active) {
    if (!transform || transform->IsDestroyed()) return;
    SetActiveEx(transform->sceneObject(), active);
}

// Moves the object under the safe area held by UIGlobal. If there is no root or no safe area, the
// object keeps its present parent.
void GameObjectExtention::SetUIParent(GameObject* obj, bool worldPositionStays) {
    if (!Usable(obj)) return;
    UIGlobal* root = UIGlobal::Instance();
    RectTransform* safeArea = root ? root->safeAreaRectTransform.Get() : nullptr;
    if (!safeArea) return;
    obj->transform().SetParent(safeArea, worldPositionStays);
}

// A null or destroyed parent is passed on as null, so the object leaves the parent it had instead
// of staying there.
void GameObjectExtention::SetParent(GameObject* obj, GameObject* parent, bool worldPositionStays) {
    if (!Usable(obj)) return;
    obj->transform().SetParent(Usable(parent) ? &parent->transform() : nullptr, worldPositionStays);
}

GameObjectExtention::Transform* GameObjectExtention::GetParent(GameObject* obj) {
    return Usable(obj) ? obj->transform().parent() : nullptr;
}

// Copies childObj, places the copy under obj and returns it, or returns null if either object is
// refused. The source itself is not moved or changed.
GameObjectExtention::GameObject* GameObjectExtention::AddChild(GameObject* obj, GameObject* childObj,
                                                               bool worldPositionStays) {
    // A source whose destruction is already under way is refused too, though Usable alone would
    // still accept it.
    if (!Usable(childObj) || childObj->IsDestroying() || !Usable(obj)) return nullptr;
    RegisterCopyKinds();
    GameObject* copy = platform::engine::ObjectCopy::Instantiate(*childObj);
    // The copy becomes active even when the source is kept inactive as a template.
    copy->SetActive(true);
    Transform& t = copy->transform();
    t.SetParent(&obj->transform(), worldPositionStays);
    if (!worldPositionStays) {
        t.SetLocalPosition({0, 0, 0});
        // The quaternion is written with w first, so this is the identity rotation.
        t.SetLocalRotation(Quaternion{1, 0, 0, 0});
    }
    // Set in both cases and after SetParent, since keeping the world placement may alter the local
    // scale. The copy ends with the source's local scale, whatever the new parent's scale is.
    t.SetLocalScale(childObj->transform().localScale());
    return copy;
}

// A miss is logged as a warning here, whereas FindChildByName returns null quietly.
GameObjectExtention::GameObject* GameObjectExtention::FindChild(GameObject* obj, const std::string& path) {
    if (!Usable(obj) || path.empty()) return nullptr;
    if (Transform* found = obj->transform().Find(path)) return found->sceneObject();
    Debuger::LogWarning("未找到子物体FindChild：" + path);
    return nullptr;
}

// Searches depth first: a match found directly from this object wins, then each child's whole
// subtree is tried in order. With children A and B, a match at A/x/name is therefore returned
// before one at B/name. The object itself is not compared with the name.
GameObjectExtention::GameObject* GameObjectExtention::FindChildByName(GameObject* obj, const std::string& childName) {
    if (!Usable(obj) || childName.empty()) return nullptr;
    if (Transform* direct = obj->transform().Find(childName)) return direct->sceneObject();
    for (Transform* child : obj->transform().children())
        if (GameObject* found = FindChildByName(child->sceneObject(), childName)) return found;
    return nullptr;
}

void GameObjectExtention::SetAllChildActive(GameObject* obj, bool active, bool isChilds) {
    if (!Usable(obj)) return;
    // obj keeps its own state; only the objects below it are switched. Without isChilds this stops
    // at the direct children.
    const auto children = obj->transform().children();
    for (Transform* child : children) {
        child->sceneObject()->SetActive(active);
        if (isChilds) SetAllChildActive(child->sceneObject(), active, true);
    }
}

void GameObjectExtention::DestroyAllChild(GameObject* obj) {
    if (!Usable(obj)) return;
    // The list is taken by value, because the last loop detaches the children while walking
    // through it.
    const auto children = obj->transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) GameObject::Destroy((*it)->sceneObject());
    // Detaching empties the parent's child list by the time this returns, without depending on
    // when the destruction is completed.
    for (Transform* child : children) child->SetParent(nullptr, true);
}

// --- Placement ---

void GameObjectExtention::ResetTransform(GameObject* obj) {
    if (!Usable(obj)) return;
    // All three values are local, so the object ends up with the placement of its parent.
    Transform& t = obj->transform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalEulerAngles({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
}

void GameObjectExtention::SetLocalPosition(GameObject* obj, float x, float y, float z) {
    if (Usable(obj)) obj->transform().SetLocalPosition({x, y, z});
}
void GameObjectExtention::SetLocalEulerAngles(GameObject* obj, float x, float y, float z) {
    if (Usable(obj)) obj->transform().SetLocalEulerAngles({x, y, z});
}
void GameObjectExtention::SetLocalScale(GameObject* obj, float x, float y, float z) {
    if (Usable(obj)) obj->transform().SetLocalScale({x, y, z});
}
void GameObjectExtention::SetPosition(GameObject* obj, float x, float y, float z) {
    if (Usable(obj)) obj->transform().SetPosition({x, y, z});
}
void GameObjectExtention::SetPosition(GameObject* obj, const Vector3& pos) {
    if (Usable(obj)) obj->transform().SetPosition(pos);
}
void GameObjectExtention::SetEulerAngles(GameObject* obj, float x, float y, float z) {
    if (Usable(obj)) obj->transform().SetEulerAngles({x, y, z});
}

// The zero for an unusable object looks the same as a real position at the origin, so callers that
// must tell them apart need their own check. The other getters below work alike.
GameObjectExtention::Vector3 GameObjectExtention::GetLocalPosition(GameObject* obj) {
    return Usable(obj) ? obj->transform().localPosition() : Vector3{0, 0, 0};
}
GameObjectExtention::Vector3 GameObjectExtention::GetLocalEulerAngles(GameObject* obj) {
    return Usable(obj) ? obj->transform().localEulerAngles() : Vector3{0, 0, 0};
}
// The fallback is a scale of zero, not of one.
GameObjectExtention::Vector3 GameObjectExtention::GetLocalScale(GameObject* obj) {
    return Usable(obj) ? obj->transform().localScale() : Vector3{0, 0, 0};
}
GameObjectExtention::Vector3 GameObjectExtention::GetPosition(GameObject* obj) {
    return Usable(obj) ? obj->transform().position() : Vector3{0, 0, 0};
}
GameObjectExtention::Vector3 GameObjectExtention::GetEulerAngles(GameObject* obj) {
    return Usable(obj) ? obj->transform().eulerAngles() : Vector3{0, 0, 0};
}
GameObjectExtention::Vector3 GameObjectExtention::GetLossyScale(Transform* transform) {
    return transform && !transform->IsDestroyed() ? transform->lossyScale() : Vector3{0, 0, 0};
}

// The offset is added to the local position, so it runs along the parent's axes; the object's own
// rotation does not turn it.
void GameObjectExtention::AddLocalPosition(GameObject* obj, float x, float y, float z) {
    if (Usable(obj)) obj->transform().SetLocalPosition(obj->transform().localPosition() + Vector3{x, y, z});
}
// Here the offset runs along the world axes.
void GameObjectExtention::AddPosition(GameObject* obj, float x, float y, float z) {
    if (Usable(obj)) obj->transform().SetPosition(obj->transform().position() + Vector3{x, y, z});
}

void GameObjectExtention::SetPositionWithGameObject(GameObject* obj, GameObject* target) {
    if (Usable(obj) && Usable(target)) obj->transform().SetPosition(target->transform().position());
}

void GameObjectExtention::PasteTransformValues(GameObject* obj, GameObject* target) {
    if (!Usable(obj) || !Usable(target)) return;
    Transform& t = obj->transform();
    // Position and rotation are matched in world space, but the scale is copied as a local value.
    // Under parents of different scale the two objects can therefore differ in world size.
    const Transform& from = target->transform();
    t.SetPosition(from.position());
    t.SetRotation(from.rotation());
    t.SetLocalScale(from.localScale());
}

void GameObjectExtention::Rotate(GameObject* obj, float x, float y, float z) {
    if (!Usable(obj)) return;
    Transform& t = obj->transform();
    // Multiplying on the right adds the turn about the object's own axes, on top of the rotation
    // it already has.
    t.SetLocalRotation(t.localRotation() * platform::engine::math::Euler({x, y, z}));
}

void GameObjectExtention::SetAnchorPosition(GameObject* obj, float x, float y) {
    if (RectTransform* rect = RectOf(obj)) rect->SetAnchoredPosition({x, y});
}

void GameObjectExtention::GetAnchorPosition(GameObject* obj, float& x, float& y) {
    // Both values stay -1 when there is no rectangle. An anchored position can also be (-1, -1),
    // so the result alone does not prove failure.
    x = y = -1;
    if (RectTransform* rect = RectOf(obj)) {
        x = rect->anchoredPosition().x;
        y = rect->anchoredPosition().y;
    }
}

void GameObjectExtention::SetForward(GameObject* obj, const Vector3& forward) {
    // A zero vector has no direction and normalising it would divide by zero, so the rotation is
    // left as it is.
    if (!Usable(obj) || glm::dot(forward, forward) <= 0) return;
    Transform& t = obj->transform();
    // LookAt takes a point, not a direction, so the unit vector is added to the position. A
    // forward of (0, 0, 5) therefore aims at the same point as (0, 0, 1), one unit ahead.
    t.LookAt(t.position() + glm::normalize(forward));
}

// Faces along the line from begin to end. Equal points give a zero vector, which the overload
// above ignores.
void GameObjectExtention::SetForward(GameObject* obj, const Vector3& begin, const Vector3& end) {
    SetForward(obj, end - begin);
}

void GameObjectExtention::SetForward(GameObject* obj, float x, float y, float z) {
    using platform::engine::math::Approximately;
    // Components that are only nearly zero are ignored as well, a wider test than the exact one in
    // the vector overload.
    if (Approximately(x, 0) && Approximately(y, 0) && Approximately(z, 0)) return;
    SetForward(obj, Vector3{x, y, z});
}

// Sets one point of the curve per call; the caller produces the motion by calling again with a
// changing t. With isAngle the control points are Euler angles blended as plain numbers: 350, 180
// and 10 at t = 0.5 give 180, not the short way through 0.
void GameObjectExtention::SimpleBezier(GameObject* obj, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                       float t, bool isWorld, bool isAngle) {
    if (!Usable(obj)) return;
    const Vector3 b = QuadraticBezier(p0, p1, p2, t);
    Transform& tr = obj->transform();
    if (isAngle) {
        if (isWorld) tr.SetEulerAngles(b);
        else tr.SetLocalEulerAngles(b);
    } else {
        if (isWorld) tr.SetPosition(b);
        else tr.SetLocalPosition(b);
    }
}

// --- Components and rendering ---

GameObjectExtention::Component* GameObjectExtention::GetOrAddComponent(GameObject* obj, const ComponentType& type) {
    // The type is described by two callables, one that finds the component and one that adds it,
    // and both must be set. Finding comes first, so a second call returns the existing component.
    if (!Usable(obj) || !type.find || !type.add) return nullptr;
    if (Component* existing = type.find(*obj)) return existing;
    return type.add(*obj);
}

void GameObjectExtention::AddSortingGroupComponent(GameObject* obj, int order) {
    // An unusable object is handed on as null, so the result has to be tested before the order is
    // written.
    if (auto* group = GetOrAddComponent<platform::engine::SortingGroup>(Usable(obj) ? obj : nullptr))
        group->sortingOrder = order;
}

void GameObjectExtention::SetRendererOrder(GameObject* obj, int layer, int order) {
    if (!Usable(obj)) return;
    // All renderers returned get the same layer and order, so any differences in order between
    // them are overwritten.
    for (auto* renderer : obj->GetComponentsInChildren<platform::engine::Renderer>()) {
        renderer->sortingLayerID = layer;
        renderer->sortingOrder = order;
    }
}

platform::engine::BoxCollider* GameObjectExtention::AddBoxCollider(GameObject* obj, float size_x, float size_y,
                                                                   float size_z, float center_x, float center_y,
                                                                   float center_z) {
    if (!Usable(obj)) return nullptr;
    // Adds without looking for an existing collider, so a second call adds another box.
    auto* collider = obj->AddComponent<platform::engine::BoxCollider>();
    collider->size = {size_x, size_y, size_z};
    collider->center = {center_x, center_y, center_z};
    return collider;
}

void GameObjectExtention::AutoDestroy(GameObject* obj, int time) {
    // The leading :: names the component class; without it the name would resolve to this method.
    if (auto* component = GetOrAddComponent<::AutoDestroy>(Usable(obj) ? obj : nullptr))
        component->time = static_cast<float>(time);
}

void GameObjectExtention::DoShake(GameObject* obj, float time, float shakeRange, int vibrato) {
    if (auto* shake = GetOrAddComponent<CameraShakeComponent>(Usable(obj) ? obj : nullptr))
        shake->PlayShake(time, shakeRange, vibrato);
}

// --- Legacy animation ---

void GameObjectExtention::PlayAnimation(GameObject* obj, const std::optional<std::string>& clipName, float speed,
                                        float time) {
    auto [animation, state] = ClipOf(obj, clipName);
    if (!state) return;
    // Speed and time are written to the clip's state before Play, which is then given the state's
    // own name, so a default clip is also started by name.
    state->speed = speed;
    state->time = time;
    animation->Play(state->name);
}

void GameObjectExtention::PlayAnimationForward(GameObject* obj, const std::optional<std::string>& clipName,
                                               Callback callback) {
    auto [animation, state] = ClipOf(obj, clipName);
    if (!state) return;
    state->speed = 1;
    state->time = 0;
    animation->Play(state->name);
    // At speed 1 the clip's length is also its playing time, so a clip of 2 seconds calls back 2
    // seconds from now.
    CallBackAfter(state->length, callback);
}

void GameObjectExtention::PlayAnimationReverse(GameObject* obj, const std::optional<std::string>& clipName,
                                               Callback callback) {
    auto [animation, state] = ClipOf(obj, clipName);
    if (!state) return;
    state->speed = -1;
    // Backward playback has to start from the end; from time 0 at speed -1 nothing would be left
    // to play. A clip of 2 seconds starts at 2 and runs down to 0.
    state->time = state->length;
    animation->Play(state->name);
    CallBackAfter(state->length, callback);
}

void GameObjectExtention::EndAnimation(GameObject* obj, const std::optional<std::string>& clipName) {
    // Moves the clip to its end and leaves its speed alone. Callbacks scheduled by earlier calls
    // are not cancelled.
    if (AnimationState* state = ClipOf(obj, clipName).state) state->time = state->length;
}

void GameObjectExtention::PauseAnimation(GameObject* obj, const std::optional<std::string>& clipName,
                                         Callback callback) {
    auto [animation, state] = ClipOf(obj, clipName);
    if (!state) return;
    // Speed 0 holds the clip at its current time, which is where ContinuePlayAnimation picks it
    // up.
    state->speed = 0;
    CallBackAfter(state->length, callback);
}

void GameObjectExtention::ContinuePlayAnimation(GameObject* obj, const std::optional<std::string>& clipName,
                                                Callback callback) {
    auto [animation, state] = ClipOf(obj, clipName);
    if (!state) return;
    // The time is not touched, so the clip goes on from where it stands. It runs forward even if
    // it was playing in reverse before.
    state->speed = 1;
    CallBackAfter(state->length, callback);
}

void GameObjectExtention::ChangeAnimatorUpdateMode(GameObject* obj, int mode) {
    if (!Usable(obj)) return;
    auto* animator = obj->GetComponent<platform::engine::Animator>();
    if (!animator) {
        EngineLog::Error("未找到该组件" + obj->name());
        return;
    }
    // Casting an arbitrary int to the enum would compile, so the range is checked first and only
    // 0, 1 and 2 reach the animator.
    if (mode < 0 || mode > 2) {
        EngineLog::Error("ChangeAnimatorUpdateMode: unknown update mode " + std::to_string(mode));
        return;
    }
    animator->SetUpdateMode(static_cast<platform::engine::AnimatorUpdateMode>(mode));
}

// Returns the length of the first clip with this name. A result of 0 covers a missing object,
// animator, controller or clip, and cannot be told from a clip of zero length.
float GameObjectExtention::GetAnimatorTimeWithClipName(GameObject* obj, const std::string& clipName) {
    if (!Usable(obj)) return 0;
    auto* animator = obj->GetComponent<platform::engine::Animator>();
    if (!animator || !animator->runtimeAnimatorController()) return 0;
    for (const auto& clip : animator->runtimeAnimatorController()->animationClips)
        if (clip.name == clipName) return clip.length;
    return 0;
}

// --- Video ---

void GameObjectExtention::PlayVideo(GameObject* obj, Callback startCallback, Callback endCallback,
                                    ErrorCallback errorCallback) {
    if (!Usable(obj)) return;
    auto* player = obj->GetComponent<platform::engine::VideoPlayer>();
    if (!player) return;
    // All handlers are in place before Prepare, so events raised by it find them. The relays are
    // replaced even when the new callbacks are empty, so that callbacks from an earlier call do
    // not fire for this one.
    ReplaceRelay(player->prepareCompleted, PlayWhenPrepared{});
    ReplaceRelay(player->started, RelayVideoEvent{std::move(startCallback)});
    ReplaceRelay(player->loopPointReached, RelayVideoEvent{std::move(endCallback)});
    ReplaceRelay(player->errorReceived, RelayVideoError{std::move(errorCallback)});
    // Only prepares the player; playback begins in PlayWhenPrepared when the player reports that
    // it is ready.
    player->Prepare();
}

// --- Tween shortcuts ---

GameObjectExtention::TweenPtr GameObjectExtention::Finish(TweenPtr tween, Callback complete,
                                                          std::optional<Ease> easeType) {
    // Passes a null tween through, so the callers can hand over whatever they were given.
    if (!tween) return nullptr;
    if (complete) tween->OnComplete([complete] { complete(); });
    // Without a value the tween keeps the ease it was created with.
    if (easeType) tween->SetEase(*easeType);
    return tween;
}

GameObjectExtention::TweenPtr GameObjectExtention::DOMove(GameObject* obj, float x, float y, float z, float duration,
                                                          Callback complete, Ease easeType) {
    if (!Usable(obj)) return nullptr;
    // Moves in world space through a getter and a setter, where DOLocalMove works on the local
    // position. Both lambdas hold a plain pointer, which does not keep the transform alive.
    Transform* t = &obj->transform();
    auto tween = platform::tween::Tweens::To([t] { return t->position(); },
                                             [t](const Vector3& v) { t->SetPosition(v); }, Vector3{x, y, z}, duration);
    tween->SetTarget(t);
    return Finish(tween, std::move(complete), easeType);
}

GameObjectExtention::TweenPtr GameObjectExtention::DOLocalMove(GameObject* obj, float x, float y, float z,
                                                               float duration, Callback complete, Ease easeType) {
    if (!Usable(obj)) return nullptr;
    return Finish(platform::tween::Tweens::LocalMove(&obj->transform(), {x, y, z}, duration), std::move(complete),
                  easeType);
}

// Tweens a progress value from 0 to 1 and works out the rotation from it at each step, because the
// four modes combine start and end in different ways. x, y and z are a target in the two Fast
// modes and an amount to add in the two Add modes.
GameObjectExtention::TweenPtr GameObjectExtention::DOLocalRotate(GameObject* obj, float x, float y, float z,
                                                                 float duration, Callback complete, Ease easeType,
                                                                 platform::tween::RotateMode rotateMode) {
    if (!Usable(obj)) return nullptr;
    using platform::engine::math::Euler;
    using platform::tween::RotateMode;
    struct Start {
        Vector3 euler{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
    };
    // Shared by both lambdas: read fills it and apply uses it afterwards. Separate copies would
    // leave apply with the initial values, and a reference to a local would dangle once this
    // method returns.
    auto start = std::make_shared<Start>();
    Transform* t = &obj->transform();
    const Vector3 end{x, y, z};
    // The progress tween reads its start value once, when it begins: that is when the start
    // rotation is taken.
    auto read = [t, start] {
        start->euler = t->localEulerAngles();
        start->rotation = t->localRotation();
        // The value returned is the starting progress, not an angle.
        return 0.0f;
    };
    auto apply = [t, start, end, rotateMode](const float& p) {
        switch (rotateMode) {
            // Slerp takes the shorter way round, so going from 0 to 270 about one axis turns back
            // by 90.
            case RotateMode::Fast: t->SetLocalRotation(glm::slerp(start->rotation, Euler(end), p)); break;
            // Blends the angles as plain numbers, so full turns are kept: from 0 to 720, p = 0.5
            // gives 360, one turn done and one to go.
            case RotateMode::FastBeyond360: t->SetLocalEulerAngles(start->euler + (end - start->euler) * p); break;
            // Multiplied on the left, the added turn runs about the axes of the parent, as the
            // result is a local rotation. With end (0, 90, 0) and p = 0.5 the addition is Euler(0,
            // 45, 0).
            case RotateMode::WorldAxisAdd: t->SetLocalRotation(Euler(end * p) * start->rotation); break;
            // Multiplied on the right, the same addition runs about the object's own starting
            // axes.
            case RotateMode::LocalAxisAdd: t->SetLocalRotation(start->rotation * Euler(end * p)); break;
        }
    };
    auto tween = platform::tween::Tweens::To(std::function<float()>(read), std::function<void(const float&)>(apply),
                                             1.0f, duration);
    tween->SetTarget(t);
    return Finish(tween, std::move(complete), easeType);
}

GameObjectExtention::TweenPtr GameObjectExtention::DOAnchorMove(GameObject* obj, float x, float y, float /*z*/,
                                                                float duration, Callback complete, Ease easeType) {
    // z has no effect, since an anchored position has two components; the tween is the same as
    // DOAnchorPos makes.
    RectTransform* rect = RectOf(obj);
    if (!rect) return nullptr;
    return Finish(platform::tween::Tweens::AnchorPos(rect, {x, y}, duration), std::move(complete), easeType);
}

GameObjectExtention::TweenPtr GameObjectExtention::DOScale(GameObject* obj, float x, float y, float z, float duration,
                                                           Callback complete, Ease easeType) {
    if (!Usable(obj)) return nullptr;
    return Finish(platform::tween::Tweens::Scale(&obj->transform(), Vector3{x, y, z}, duration), std::move(complete),
                  easeType);
}

GameObjectExtention::TweenPtr GameObjectExtention::DOAnchorPos(GameObject* obj, float x, float y, float duration,
                                                               Callback complete, Ease easeType) {
    RectTransform* rect = RectOf(obj);
    if (!rect) return nullptr;
    return Finish(platform::tween::Tweens::AnchorPos(rect, {x, y}, duration), std::move(complete), easeType);
}

GameObjectExtention::TweenPtr GameObjectExtention::DOOrthoSize(GameObject* obj, float orthoSize, float duration,
                                                               Callback complete, Ease easeType) {
    auto* camera = Usable(obj) ? obj->GetComponent<platform::engine::Camera>() : nullptr;
    // An unusable object and a missing camera both end here, with an error line and a null result.
    // DOFieldOfView returns null without logging.
    if (!camera) {
        Debuger::LogError("相机获取失败，Tween无法播放");
        return nullptr;
    }
    auto tween = platform::tween::Tweens::To(
        std::function<float()>([camera] { return camera->orthographicSize(); }),
        std::function<void(const float&)>([camera](const float& v) { camera->SetOrthographicSize(v); }), orthoSize,
        duration);
    // The target is the camera component, not the transform that DOMove and DOLocalRotate name.
    tween->SetTarget(camera);
    return Finish(tween, std::move(complete), easeType);
}

GameObjectExtention::TweenPtr GameObjectExtention::DOPath(GameObject* obj, const std::vector<Vector3>& path,
                                                          float duration, Callback complete, Ease easeType,
                                                          platform::tween::PathType pathType,
                                                          platform::tween::PathMode pathMode) {
    if (!Usable(obj)) return nullptr;
    // The path type and mode are passed on unchanged; only the resolution is fixed here.
    return Finish(
        platform::tween::PathTween::Path(&obj->transform(), path, duration, pathType, pathMode, kPathResolution),
        std::move(complete), easeType);
}

GameObjectExtention::TweenPtr GameObjectExtention::DOFieldOfView(GameObject* obj, float endValue, float duration,
                                                                 Callback complete) {
    auto* camera = Usable(obj) ? obj->GetComponent<platform::engine::Camera>() : nullptr;
    if (!camera) return nullptr;
    auto tween = platform::tween::Tweens::To(
        std::function<float()>([camera] { return camera->fieldOfView(); }),
        std::function<void(const float&)>([camera](const float& v) { camera->SetFieldOfView(v); }), endValue, duration);
    tween->SetTarget(camera);
    // This method takes no ease, so Finish is told to leave the tween's own in place.
    return Finish(tween, std::move(complete), std::nullopt);
}
