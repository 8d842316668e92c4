/*
 * Collects static helpers that take the scene object as their first argument, so nothing has to be
 * created or kept between calls. Most helpers come in plain-number forms, and a few names are
 * overloaded for vectors or transforms. A component type known only at run time travels as a
 * `ComponentType`, whose two functions stand in for the template argument that the compile-time
 * form uses. The tween shortcuts share a `TweenPtr` result, an optional completion callback and,
 * apart from the field-of-view one, an ease with a default.
 */
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/events/Delegate.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/PathMode.h"
#include "platform/tween/PathType.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/Tween.h"

namespace platform::engine {
// A forward declaration is enough because the class below only returns a pointer to it. Code that
// uses the returned collider, or converts it to a `Component*`, must include the collider header
// itself.
class BoxCollider;
}

// Everyday scene-object work shared by the host and the scripts: activation, parenting and
// child search, placement with plain numbers (a script passes three numbers instead of
// building a vector), get-or-add of components, sorting order, legacy animation with
// completion callbacks, video and tween shortcuts (baked-skinning playback is in the arena,
// beside its player: `GameObjectExtention_GPUSkinning`). Stateless; a missing object or
// component gives a neutral result. Main thread only.
class GameObjectExtention {
public:
    using GameObject = platform::engine::SceneObject;
    using Transform = platform::engine::Transform;
    using Component = platform::engine::Component;
    using Vector2 = platform::engine::Vector2;
    using Vector3 = platform::engine::Vector3;
    using Callback = Delegate<>;
    using ErrorCallback = Delegate<std::string>;
    using TweenPtr = platform::tween::TweenPtr;
    using Ease = platform::tween::Ease;

    // A component type chosen at run time (the scripts name it): how to find it on an object
    // and how to add it.
    struct ComponentType {
        // `typeid(void)` marks a descriptor that has not been filled in. Its `find` and `add` are
        // then empty functions, and calling an empty `std::function` throws, so fill all three
        // fields together, as `Of` does.
        std::type_index type = typeid(void);
        std::function<Component*(GameObject&)> find;
        std::function<Component*(GameObject&)> add;
        // Builds the descriptor for a type known at compile time. The lambdas capture nothing, so
        // the descriptor can be copied and kept for any length of time without tying it to an
        // object.
        template <class T>
        static ComponentType Of() {
            // The explicit return type turns the `T*` into a `Component*`, so `T` must derive from
            // `Component` and be fully defined where `Of<T>` is used. Whoever needs the concrete
            // type again has to cast back to the same `T`.
            return {typeid(T), [](GameObject& o) -> Component* { return o.GetComponent<T>(); },
                    [](GameObject& o) -> Component* { return o.AddComponent<T>(); }};
        }
    };

    // Activation and hierarchy.
    static void SetActiveEx(GameObject* obj, bool active);
    // This differs from the object form only in the pointer type, so a bare `nullptr` argument is
    // ambiguous and does not compile. Pass a typed pointer instead.
    static void SetActiveEx(Transform* transform, bool active);
    static void SetUIParent(GameObject* obj, bool worldPositionStays);
    static void SetParent(GameObject* obj, GameObject* parent, bool worldPositionStays);
    static Transform* GetParent(GameObject* obj);
    static GameObject* AddChild(GameObject* obj, GameObject* childObj, bool worldPositionStays);
    static GameObject* FindChild(GameObject* obj, const std::string& path);
    static GameObject* FindChildByName(GameObject* obj, const std::string& childName);
    // Both flags are plain bools next to each other, so swapping them compiles without complaint.
    // The script binding passes them in this same order.
    static void SetAllChildActive(GameObject* obj, bool active, bool isChilds);
    static void DestroyAllChild(GameObject* obj);

    // Placement (euler angles in degrees).
    static void ResetTransform(GameObject* obj);
    static void SetLocalPosition(GameObject* obj, float x, float y, float z);
    static void SetLocalEulerAngles(GameObject* obj, float x, float y, float z);
    static void SetLocalScale(GameObject* obj, float x, float y, float z);
    static void SetPosition(GameObject* obj, float x, float y, float z);
    // The vector form shares its name with the three-number form. Scripts reach both through one
    // method that looks at the argument type, so a further overload here also needs a branch
    // there.
    static void SetPosition(GameObject* obj, const Vector3& pos);
    static void SetEulerAngles(GameObject* obj, float x, float y, float z);
    static Vector3 GetLocalPosition(GameObject* obj);
    static Vector3 GetLocalEulerAngles(GameObject* obj);
    static Vector3 GetLocalScale(GameObject* obj);
    static Vector3 GetPosition(GameObject* obj);
    static Vector3 GetEulerAngles(GameObject* obj);
    static Vector3 GetLossyScale(Transform* transform);
    static void AddLocalPosition(GameObject* obj, float x, float y, float z);
    static void AddPosition(GameObject* obj, float x, float y, float z);
    static void SetPositionWithGameObject(GameObject* obj, GameObject* target);
    static void PasteTransformValues(GameObject* obj, GameObject* target);
    static void Rotate(GameObject* obj, float x, float y, float z);
    static void SetAnchorPosition(GameObject* obj, float x, float y);
    // (-1, -1) without an interface rectangle.
    static void GetAnchorPosition(GameObject* obj, float& x, float& y);
    static void SetForward(GameObject* obj, const Vector3& forward);
    // Takes two points where the form above takes one direction. The script binding tells the two
    // apart by counting table arguments, so the vector parameters must stay first in both.
    static void SetForward(GameObject* obj, const Vector3& begin, const Vector3& end);
    static void SetForward(GameObject* obj, float x, float y, float z);
    // `isWorld` and `isAngle` sit side by side as bools, so a swapped pair is accepted silently.
    // Keep the order in step with the script binding, which forwards them by position.
    static void SimpleBezier(GameObject* obj, const Vector3& p0, const Vector3& p1, const Vector3& p2, float t,
                             bool isWorld, bool isAngle);

    // Components and rendering.
    static Component* GetOrAddComponent(GameObject* obj, const ComponentType& type);
    template <class T>
    static T* GetOrAddComponent(GameObject* obj) {
        // The null test comes first, so a missing object yields a null component and nothing is
        // added. Callers must test the result before using it.
        return obj ? obj->GetOrAddComponent<T>() : nullptr;
    }
    static void AddSortingGroupComponent(GameObject* obj, int order);
    // Both values are ints, with the layer first, so a swapped call still compiles.
    static void SetRendererOrder(GameObject* obj, int layer, int order);
    static platform::engine::BoxCollider* AddBoxCollider(GameObject* obj, float size_x, float size_y, float size_z,
                                                         float center_x, float center_y, float center_z);
    // The time is a whole number, so a fractional C++ argument loses its fraction: 1.5 arrives as
    // 1.
    static void AutoDestroy(GameObject* obj, int time);
    static void DoShake(GameObject* obj, float time, float shakeRange, int vibrato);

    // Legacy animation; an absent clip name means the component's default clip.
    static void PlayAnimation(GameObject* obj, const std::optional<std::string>& clipName, float speed, float time);
    static void PlayAnimationForward(GameObject* obj, const std::optional<std::string>& clipName, Callback callback);
    static void PlayAnimationReverse(GameObject* obj, const std::optional<std::string>& clipName, Callback callback);
    static void EndAnimation(GameObject* obj, const std::optional<std::string>& clipName);
    static void PauseAnimation(GameObject* obj, const std::optional<std::string>& clipName, Callback callback);
    static void ContinuePlayAnimation(GameObject* obj, const std::optional<std::string>& clipName, Callback callback);
    // 0 normal, 1 animate physics, 2 unscaled time.
    static void ChangeAnimatorUpdateMode(GameObject* obj, int mode);
    // The name is a plain string here, so unlike in the playback helpers above it cannot be left
    // out.
    static float GetAnimatorTimeWithClipName(GameObject* obj, const std::string& clipName);

    // Video: prepare, then play; the handlers stay subscribed.
    static void PlayVideo(GameObject* obj, Callback startCallback, Callback endCallback, ErrorCallback errorCallback);

    // Tween shortcuts; each returns the tween (none where the target is missing).
    static TweenPtr DOMove(GameObject* obj, float x, float y, float z, float duration, Callback complete = nullptr,
                           Ease easeType = platform::tween::DefaultEase);
    static TweenPtr DOLocalMove(GameObject* obj, float x, float y, float z, float duration, Callback complete = nullptr,
                                Ease easeType = platform::tween::DefaultEase);
    // Scripts do not get the `Fast` default from here, because their binding passes every argument
    // and supplies its own number for a missing mode.
    static TweenPtr DOLocalRotate(GameObject* obj, float x, float y, float z, float duration,
                                  Callback complete = nullptr, Ease easeType = platform::tween::DefaultEase,
                                  platform::tween::RotateMode rotateMode = platform::tween::RotateMode::Fast);
    // Takes three coordinates, while `DOAnchorPos` takes two. Dropping one number when switching
    // between them shifts the duration into another parameter.
    static TweenPtr DOAnchorMove(GameObject* obj, float x, float y, float z, float duration,
                                 Callback complete = nullptr, Ease easeType = platform::tween::DefaultEase);
    static TweenPtr DOScale(GameObject* obj, float x, float y, float z, float duration, Callback complete = nullptr,
                            Ease easeType = platform::tween::DefaultEase);
    static TweenPtr DOAnchorPos(GameObject* obj, float x, float y, float duration, Callback complete = nullptr,
                                Ease easeType = platform::tween::DefaultEase);
    static TweenPtr DOOrthoSize(GameObject* obj, float orthoSize, float duration, Callback complete = nullptr,
                                Ease easeType = platform::tween::DefaultEase);
    static TweenPtr DOPath(GameObject* obj, const std::vector<Vector3>& path, float duration,
                           Callback complete = nullptr, Ease easeType = platform::tween::DefaultEase,
                           platform::tween::PathType pathType = platform::tween::PathType::Linear,
                           platform::tween::PathMode pathMode = platform::tween::PathMode::Full3D);
    // The one shortcut without an ease parameter, so callers cannot choose the curve through it.
    static TweenPtr DOFieldOfView(GameObject* obj, float endValue, float duration, Callback complete = nullptr);

private:
    // The ease is optional here, unlike in the public signatures, so a tween can be finished
    // without naming one.
    static TweenPtr Finish(TweenPtr tween, Callback complete, std::optional<Ease> easeType);
};
