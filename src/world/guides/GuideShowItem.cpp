/*
 * Drives the visible parts of a guide: a finger that can point or slide, a ring, a short burst on
 * the ring and a set of arrows. Awake hides them all and records the hand's rest pose, which each
 * slide pass later starts from. A mask calls ApplyShowItemData to bring finger, ring and tip in
 * line with its data, while MoveCursor starts a tween sequence that runs on by itself between
 * those calls. The slide and the ring tip each keep one handle, so that a new start or OnDestroy
 * can end the old run first.
 */
#include "world/guides/GuideShowItem.h"

#include <cmath>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/HotPatch.h"
#include "platform/tween/Tweens.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RectTransform.h"
#include "world/guides/CursorDirection.h"
#include "world/guides/GuideShowItemData.h"

namespace KDV::UI {

namespace {
using platform::engine::Object;
using platform::engine::Vector2;
using platform::engine::Vector3;
using platform::tween::Ease;
using platform::tween::Tweens;
using platform::uikit::RectTransform;

// Seconds spent on the hand's entry, its exit and the rest between passes. With a hand and a slide
// of 1 second, one pass takes 0.3 + 1 + 0.5 + 0.5 = 2.3 seconds.
constexpr float kHandInTime = 0.3f;
constexpr float kHandOutTime = 0.5f;
constexpr float kLoopPause = 0.5f;

// A const void* carries no type, so the pointer is converted to its Object base first; with
// several base classes the two addresses could differ and a lookup by address would miss.
const void* TweenKey(RectTransform* rect) { return static_cast<const Object*>(rect); }

// An empty reference counts as inactive, and only the object's own flag is read, not that of its
// parents.
bool IsActive(const GuideShowItem::RectRef& rect) { return rect && rect->sceneObject()->activeSelf(); }

void SetActive(const GuideShowItem::RectRef& rect, bool active) {
    if (rect) rect->sceneObject()->SetActive(active);
}

// Euler angles in (-180, 180], so a tween toward a small negative angle turns the short way.
Vector3 SignedAngles(Vector3 e) {
    // For example 350 becomes -10, so a turn to -10 starts at its goal instead of sweeping 360
    // degrees; exactly 180 stays as it is.
    for (int i = 0; i < 3; ++i) e[i] = e[i] > 180.0f ? e[i] - 360.0f : e[i];
    return e;
}

// Tweens the local Euler angles through a getter and setter that hold a Ref, so a tween that
// outlasts its rect reads zero and writes nothing. The end angles are used as given and should be
// in the signed range too. The rect is set as target so that a kill by TweenKey can reach the
// tween.
platform::tween::ValueTweenPtr<Vector3> LocalRotate(RectTransform* t, Vector3 end, float duration) {
    platform::engine::Ref<RectTransform> ref = t;
    auto tween = Tweens::To(
        [ref] {
            return ref ? SignedAngles(ref->localEulerAngles()) : Vector3{0, 0, 0};
        },
        [ref](const Vector3& v) {
            if (ref) ref->SetLocalEulerAngles(v);
        },
        end, duration);
    tween->SetTarget(t);
    return tween;
}

// The same as LocalRotate but on world angles, so the parents' rotation counts in the result.
platform::tween::ValueTweenPtr<Vector3> WorldRotate(RectTransform* t, Vector3 end, float duration) {
    platform::engine::Ref<RectTransform> ref = t;
    auto tween = Tweens::To(
        [ref] {
            return ref ? SignedAngles(ref->eulerAngles()) : Vector3{0, 0, 0};
        },
        [ref](const Vector3& v) {
            if (ref) ref->SetEulerAngles(v);
        },
        end, duration);
    tween->SetTarget(t);
    return tween;
}

Vector3 DirectionAngles(int direction) {
    switch (static_cast<CursorDirection>(direction)) {
        case CursorDirection::TOP_LEFT: return {0, 0, 180};
        case CursorDirection::TOP_RIGHT: return {0, 0, 60};
        case CursorDirection::BOTTOM_LEFT: return {0, 0, 240};
        case CursorDirection::BOTTOM_RIGHT: return {0, 0, 0};
    }
    // Reached when the int matches none of the four directions, since the cast does not check it.
    return {1, 1, 1};
}
}  // namespace

// The cursor is hidden, and its animation stopped, before the rest pose is read. The hand must be
// the cursor's first child and a RectTransform; otherwise handContainer stays empty and a slide
// moves the cursor without the hand's entry, exit and fade.
void GuideShowItem::Awake() {
    HideCursor();
    HideRing();
    HideArrow();
    HideRingTip();
    if (cursor && cursor->childCount() > 0) handContainer = dynamic_cast<RectTransform*>(cursor->GetChild(0));
    if (handContainer) {
        startPos = handContainer->anchoredPosition();
        startRotation = handContainer->localEulerAngles();
    }
}

void GuideShowItem::OnDestroy() {
    KillCursorSequence();
    KillRingTipCall();
}

void GuideShowItem::ShowCursor() {
    KDV_HOTPATCH(void, GuideShowItem, ShowCursor);
    if (cursor && !cursor->sceneObject()->activeSelf()) SetActive(cursor, true);
}

// Does nothing on an inactive cursor, which keeps the repeated calls from ApplyShowItemData cheap.
// The slide sequence is not ended here; MoveCursor and OnDestroy do that.
void GuideShowItem::HideCursor() {
    KDV_HOTPATCH(void, GuideShowItem, HideCursor);
    if (!IsActive(cursor)) return;
    StopCursorAnim();
    SetActive(cursor, false);
}

void GuideShowItem::ShowCursorAt(Vector2 uguiPos) {
    KDV_HOTPATCH(void, GuideShowItem, ShowCursorAt, uguiPos);
    if (!cursor) return;
    ShowCursor();
    cursor->SetAnchoredPosition(uguiPos);
}

void GuideShowItem::ChangeCursorDirection(int direction) {
    KDV_HOTPATCH(void, GuideShowItem, ChangeCursorDirection, direction);
    // The cursor has to be shown first, or the new direction is dropped; ApplyShowItemData keeps
    // that order.
    if (!IsActive(cursor)) return;
    cursor->SetLocalScale({1, 1, 1});
    cursor->SetLocalEulerAngles(DirectionAngles(direction));
}

// Replaces any running slide with a new one. A repeatTime of 3 plays three passes, 1 plays a
// single pass and a negative value repeats until killed.
void GuideShowItem::MoveCursor(Vector2 startUguiPos, Vector2 endUguiPos, float duringTime, int repeatTime) {
    KDV_HOTPATCH(void, GuideShowItem, MoveCursor, startUguiPos, endUguiPos, duringTime, repeatTime);
    if (!cursor) return;
    StopAnim(cursor.Get());
    KillCursorSequence();
    // Reaches tweens that target the cursor without being held in cursorSequence_, which would
    // otherwise compete for its position.
    Tweens::Kill(TweenKey(cursor.Get()));
    BuildCursorLoop(startUguiPos, endUguiPos, duringTime, repeatTime);
}

// One pass of the slide; on its end the next pass is built afresh, so every pass starts from
// the first values (the hand back at full alpha). loopsLeft < 0 loops until killed.
void GuideShowItem::BuildCursorLoop(Vector2 start, Vector2 end, float duringTime, int loopsLeft) {
    // Checked again here because later passes come from OnComplete, when the cursor may have gone
    // since MoveCursor.
    if (!cursor) return;
    cursor->SetAnchoredPosition(start);
    auto sequence = Tweens::MakeSequence();
    sequence->SetTarget(cursor.Get());
    platform::uikit::Image* handImage = nullptr;
    if (handContainer) {
        // A leftover tween on the hand, such as the turn from OnCursorMoveComplete, would
        // overwrite the pose restored below.
        Tweens::Kill(TweenKey(handContainer.Get()));
        handContainer->SetAnchoredPosition(startPos);
        handContainer->SetLocalEulerAngles(startRotation);
        handImage = handContainer->sceneObject()->GetComponentInChildren<platform::uikit::Image>(true);
        if (handImage) {
            auto c = handImage->color();
            c.a = 1;
            handImage->SetColor(c);
        }
        // The goal is read just after the reset, so it is startPos: the hand comes in from (-80,
        // 60) to its rest position.
        auto in = Tweens::AnchorPos(handContainer.Get(), handContainer->anchoredPosition(), kHandInTime);
        in->From({kCursorMoveStart[0], kCursorMoveStart[1]});
        in->SetEase(Ease::InQuad);
        sequence->Append(in);
        auto turnIn = LocalRotate(handContainer.Get(), {0, 0, 10}, kHandInTime);
        turnIn->SetEase(Ease::InQuad);
        // Join runs the turn alongside the move appended just before it, so the entry takes 0.3
        // seconds and not 0.6.
        sequence->Join(turnIn);
    }
    auto slide = Tweens::AnchorPos(cursor.Get(), end, duringTime);
    slide->SetEase(Ease::OutQuad);
    sequence->Append(slide);
    if (handContainer) {
        // Takes effect while the sequence is being built, not when the exit turn begins, and so
        // replaces the startRotation set above.
        handContainer->SetLocalEulerAngles({0, 0, 0});
        auto turnOut = LocalRotate(handContainer.Get(), {0, 0, -10}, kHandOutTime);
        turnOut->SetEase(Ease::InQuad);
        sequence->Append(turnOut);
        auto out = Tweens::AnchorPos(handContainer.Get(), {kCursorMoveEnd[0], kCursorMoveEnd[1]}, kHandOutTime);
        out->SetEase(Ease::InQuad);
        sequence->Join(out);
        if (handImage) {
            auto fade = Tweens::Fade(handImage, 0, kHandOutTime);
            fade->SetEase(Ease::InQuad);
            sequence->Join(fade);
        }
    }
    // The pause belongs to the sequence, so OnComplete, and with it the next pass, comes after the
    // rest.
    sequence->AppendInterval(kLoopPause);
    // The count falls by one per pass, so 3 goes to 2 and then 1, where no follow-up is attached.
    // A negative count is handed on unchanged.
    if (loopsLeft != 1) {
        // The callback can fire after the component is gone, so it holds a Ref and checks it
        // instead of capturing this.
        platform::engine::Ref<GuideShowItem> self = this;
        const int next = loopsLeft < 0 ? loopsLeft : loopsLeft - 1;
        sequence->OnComplete([self, start, end, duringTime, next] {
            if (GuideShowItem* item = self.Get()) item->BuildCursorLoop(start, end, duringTime, next);
        });
    }
    // Each pass stores its own sequence, so KillCursorSequence acts on the pass now playing and
    // not on a finished one.
    cursorSequence_ = sequence;
}

void GuideShowItem::KillCursorSequence() {
    if (cursorSequence_) cursorSequence_->Kill(false);
    cursorSequence_.reset();
}

// Turns the hand to -10 degrees about z in world angles, whereas the slide's own exit turn is
// local. BuildCursorLoop does not call it; scripts can reach it through the binding.
void GuideShowItem::OnCursorMoveComplete() {
    KDV_HOTPATCH(void, GuideShowItem, OnCursorMoveComplete);
    if (!handContainer) return;
    handContainer->SetLocalRotation(platform::engine::Quaternion(1, 0, 0, 0));
    WorldRotate(handContainer.Get(), {0, 0, -10}, kHandOutTime);
}

void GuideShowItem::PlayCursorAnim() {
    KDV_HOTPATCH(void, GuideShowItem, PlayCursorAnim);
    if (cursor) PlayAnim(cursor.Get());
}

void GuideShowItem::StopCursorAnim() {
    KDV_HOTPATCH(void, GuideShowItem, StopCursorAnim);
    if (cursor) StopAnim(cursor.Get());
}

void GuideShowItem::ShowRing() {
    KDV_HOTPATCH(void, GuideShowItem, ShowRing);
    if (ring && !ring->sceneObject()->activeSelf()) SetActive(ring, true);
}

void GuideShowItem::HideRing() {
    KDV_HOTPATCH(void, GuideShowItem, HideRing);
    if (IsActive(ring)) {
        StopRingAnim();
        SetActive(ring, false);
    }
    // Runs even when the ring was already inactive, because the tip has an active flag of its own.
    HideRingTip();
}

void GuideShowItem::ShowRingAt(Vector2 uguiPos, float r) {
    KDV_HOTPATCH(void, GuideShowItem, ShowRingAt, uguiPos, r);
    (void)r;  // the ring keeps one size whatever the hole
    if (!ring) return;
    ShowRing();
    ring->SetAnchoredPosition(uguiPos);
    // The ring itself takes this scale, 70 on each axis, though the constant is named for the tip.
    const float s = GuideShowItemData::RINGTIP_SCALE;
    ring->SetLocalScale({s, s, s});
}

void GuideShowItem::PlayRingAnim() {
    KDV_HOTPATCH(void, GuideShowItem, PlayRingAnim);
    if (ring) PlayAnim(ring.Get());
}

void GuideShowItem::StopRingAnim() {
    KDV_HOTPATCH(void, GuideShowItem, StopRingAnim);
    if (ring) StopAnim(ring.Get());
}

void GuideShowItem::ShowArrow(GuideArrowType type, Vector2 uguiPos, Vector3 rotation) {
    KDV_HOTPATCH(void, GuideShowItem, ShowArrow, static_cast<int>(type), uguiPos, rotation);
    for (size_t i = 0; i < arrowList.size(); ++i) {
        const RectRef& arrow = arrowList[i];
        if (!arrow) continue;
        // The enum's number is the index into arrowList, so the list order must follow
        // GuideArrowType. A type with no matching entry leaves every arrow hidden.
        const bool chosen = static_cast<int>(i) == static_cast<int>(type);
        SetActive(arrow, chosen);
        if (!chosen) continue;
        arrow->SetAnchoredPosition(uguiPos);
        arrow->SetEulerAngles(rotation);
    }
}

void GuideShowItem::HideArrow() {
    KDV_HOTPATCH(void, GuideShowItem, HideArrow);
    for (const RectRef& arrow : arrowList) SetActive(arrow, false);
}

void GuideShowItem::ShowRingTip() {
    KDV_HOTPATCH(void, GuideShowItem, ShowRingTip);
    // A tip already on show is left alone, so a second request does not restart its burst.
    if (!ringTip || ringTip->sceneObject()->activeSelf()) return;
    SetActive(ringTip, true);
    if (ring) ringTip->SetAnchoredPosition(ring->anchoredPosition());
    auto* particles = ringTip->sceneObject()->GetComponentInChildren<platform::engine::ParticleSystem>(true);
    // Without a particle system there is no duration to wait for, so the tip stays until
    // HideRingTip is called.
    if (!particles) return;
    // HideRingTip does not stop the earlier call. If a 2-second tip is hidden after 1 second and
    // shown again, the old call would hide the new one halfway through.
    KillRingTipCall();
    platform::engine::Ref<GuideShowItem> self = this;
    float progress = 0;
    // Serves purely as a timer: the captured progress stays 0 and the setter ignores its value, so
    // only the particle system's duration matters.
    auto call = Tweens::To([progress] { return progress; }, [](const float&) {}, 1.0f, particles->main.duration);
    call->SetUpdate(true);
    call->SetTarget(this);
    // Keeps the tip on the ring if the ring is moved while the burst plays.
    call->OnUpdate([self] {
        GuideShowItem* item = self.Get();
        if (item && item->ringTip && item->ring) item->ringTip->SetAnchoredPosition(item->ring->anchoredPosition());
    });
    call->OnComplete([self] {
        if (GuideShowItem* item = self.Get()) item->HideRingTip();
    });
    ringTipCall_ = call;
}

void GuideShowItem::KillRingTipCall() {
    if (ringTipCall_) ringTipCall_->Kill(false);
    ringTipCall_.reset();
}

void GuideShowItem::HideRingTip() {
    KDV_HOTPATCH(void, GuideShowItem, HideRingTip);
    if (IsActive(ringTip)) SetActive(ringTip, false);
}

void GuideShowItem::PlayAnim(RectTransform* rect) {
    KDV_HOTPATCH(void, GuideShowItem, PlayAnim, rect);
    if (!rect) return;
    // The animation is looked up on each call, and a rect without one is simply skipped.
    if (auto* anim = rect->sceneObject()->GetComponentInChildren<platform::engine::Animation>(true)) anim->Play();
}

void GuideShowItem::StopAnim(RectTransform* rect) {
    KDV_HOTPATCH(void, GuideShowItem, StopAnim, rect);
    if (!rect) return;
    if (auto* anim = rect->sceneObject()->GetComponentInChildren<platform::engine::Animation>(true)) anim->Stop();
}

void GuideShowItem::ApplyShowItemData(GuideShowItemData* data, Vector2 center, float ringRadius) {
    // A click finger wins when both finger flags are set. The moveFinger branch leaves the
    // position alone, since the slide sequence is writing it and setting center here would pull
    // the cursor back.
    if (data && data->showFingerClick) {
        ShowCursorAt(center);
        ChangeCursorDirection(static_cast<int>(data->direction));
    } else if (data && data->moveFinger) {
        ShowCursor();
        ChangeCursorDirection(static_cast<int>(data->direction));
    } else {
        HideCursor();
    }
    // The ring is placed before the tip, because ShowRingTip copies the ring's position.
    if (data && data->showRing) ShowRingAt(center, ringRadius);
    else HideRing();
    if (data && data->showRingTip) {
        ShowRingTip();
        // Without this reset the request would be repeated on the next call and the tip would
        // reappear as soon as it had ended.
        data->showRingTip = false;
    }
    if (data && data->playAnim) {
        PlayCursorAnim();
        PlayRingAnim();
    } else {
        StopRingAnim();
        StopCursorAnim();
    }
}

}  // namespace KDV::UI
