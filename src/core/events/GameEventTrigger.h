/*
 * Declares a component that turns physics and pointer events into calls on delegate fields. Each
 * handler hands its argument to Relay, which calls the matching field if it is set. The long press
 * is the one event made here: OnMouseDown stores the time and clears the flag, and OnMouseDrag
 * compares and sets it. DescribeFields lists the instance fields by name for the script binding.
 */
#pragma once
#include "core/events/Delegate.h"
#include "platform/engine/MouseEventReceiver.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/Collision2D.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {
// Forward declarations suffice, since this header uses these classes only through pointers.
class Collider;
class Collider2D;
class Transform;
}  // namespace platform::engine

// Relays the physics contacts and pointer events of its object to callbacks that the scripts
// set, and adds a long press: once per press, after s_LongPressTriggerTime seconds of
// unscaled time while the pointer stays pressed. Every callback may be absent.
class GameEventTrigger : public platform::engine::Component, public platform::engine::MouseEventReceiver {
public:
    using ColliderCallback = Delegate<platform::engine::Collider*>;
    using CollisionCallback = Delegate<platform::engine::Collision*>;
    using Collider2DCallback = Delegate<platform::engine::Collider2D*>;
    using Collision2DCallback = Delegate<platform::engine::Collision2D*>;
    using PointerCallback = Delegate<platform::engine::Vector3>;

    // Each field holds one delegate, not a chain, so assigning a new callback replaces the earlier
    // one.
    ColliderCallback onTriggerEnter, onTriggerStay, onTriggerExit;
    CollisionCallback onCollisionEnter, onCollisionStay, onCollisionExit;
    Collider2DCallback onTriggerEnter2D, onTriggerStay2D, onTriggerExit2D;
    Collision2DCallback onCollisionEnter2D, onCollisionStay2D, onCollisionExit2D;
    // These receive the mouse position as (x, y, 0), read again for each call.
    PointerCallback onMouseDown, onMouseDrag, onMouseOver, onMouseUp, onMouseLongPress;

    // True from the moment a long press is reported until the next OnMouseDown; the release does
    // not clear it.
    bool mIsTriggerLongPress = false;
    // Unscaled time of the latest press, in seconds, so a paused or slowed game does not stretch
    // the long press.
    float mLastPressTime = 0;
    // One limit for all triggers. It is read at each drag event, so a change also affects a press
    // already under way; at 0 the first drag reports the long press.
    static inline float s_LongPressTriggerTime = 0.6f;

    // Everything is the scripts': the callbacks stay with the original, a copy starts bare.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        using T = GameEventTrigger;
        // The name and the member pointer are paired by hand, so a new callback needs its own line
        // here to be described with the others.
        d.Field("onTriggerEnter", &T::onTriggerEnter, Script);
        d.Field("onTriggerStay", &T::onTriggerStay, Script);
        d.Field("onTriggerExit", &T::onTriggerExit, Script);
        d.Field("onCollisionEnter", &T::onCollisionEnter, Script);
        d.Field("onCollisionStay", &T::onCollisionStay, Script);
        d.Field("onCollisionExit", &T::onCollisionExit, Script);
        d.Field("onTriggerEnter2D", &T::onTriggerEnter2D, Script);
        d.Field("onTriggerStay2D", &T::onTriggerStay2D, Script);
        d.Field("onTriggerExit2D", &T::onTriggerExit2D, Script);
        d.Field("onCollisionEnter2D", &T::onCollisionEnter2D, Script);
        d.Field("onCollisionStay2D", &T::onCollisionStay2D, Script);
        d.Field("onCollisionExit2D", &T::onCollisionExit2D, Script);
        d.Field("onMouseDown", &T::onMouseDown, Script);
        d.Field("onMouseDrag", &T::onMouseDrag, Script);
        d.Field("onMouseOver", &T::onMouseOver, Script);
        d.Field("onMouseUp", &T::onMouseUp, Script);
        d.Field("onMouseLongPress", &T::onMouseLongPress, Script);
        // The two state fields are described as well. s_LongPressTriggerTime cannot be, because a
        // static has no member pointer; the binding code exposes it separately.
        d.Field("mIsTriggerLongPress", &T::mIsTriggerLongPress, Script);
        d.Field("mLastPressTime", &T::mLastPressTime, Script);
    }

    // The object's trigger, else a new one.
    static GameEventTrigger* Add(platform::engine::Transform* transform);

    // What the physics sends.
    void OnTriggerEnter(platform::engine::Collider* other) { Relay(onTriggerEnter, other); }
    // The contact handlers carry no `override`, unlike the pointer handlers below, so the compiler
    // will not point out a name or parameter that has drifted.
    void OnTriggerStay(platform::engine::Collider* other) { Relay(onTriggerStay, other); }
    void OnTriggerExit(platform::engine::Collider* other) { Relay(onTriggerExit, other); }
    void OnCollisionEnter(platform::engine::Collision* c) { Relay(onCollisionEnter, c); }
    void OnCollisionStay(platform::engine::Collision* c) { Relay(onCollisionStay, c); }
    void OnCollisionExit(platform::engine::Collision* c) { Relay(onCollisionExit, c); }
    // 2D contacts have their own callbacks and argument types and do not reach the 3D ones.
    void OnTriggerEnter2D(platform::engine::Collider2D* other) { Relay(onTriggerEnter2D, other); }
    void OnTriggerStay2D(platform::engine::Collider2D* other) { Relay(onTriggerStay2D, other); }
    void OnTriggerExit2D(platform::engine::Collider2D* other) { Relay(onTriggerExit2D, other); }
    void OnCollisionEnter2D(platform::engine::Collision2D* c) { Relay(onCollisionEnter2D, c); }
    void OnCollisionStay2D(platform::engine::Collision2D* c) { Relay(onCollisionStay2D, c); }
    void OnCollisionExit2D(platform::engine::Collision2D* c) { Relay(onCollisionExit2D, c); }

    // What the pointer sends.
    void OnMouseDown() override;
    // Besides relaying the drag this drives the long press, so one drag event can call two
    // callbacks: onMouseDrag first, then onMouseLongPress.
    void OnMouseDrag() override;
    void OnMouseOver() override;
    // Leaves mIsTriggerLongPress alone, so an onMouseUp callback can read it to tell a short click
    // from a long press.
    void OnMouseUp() override;

    void OnEnable() override;

private:
    // The check is required: calling an empty delegate would throw std::bad_function_call from its
    // std::function. Deducing both types lets one function serve every callback signature.
    template <class D, class A>
    static void Relay(const D& callback, A arg) {
        if (callback) callback(arg);
    }
    static platform::engine::Vector3 PointerPosition();
};
