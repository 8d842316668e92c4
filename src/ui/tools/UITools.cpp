/*
 * Helpers that hit-test, measure, place and capture UI, keeping no state of their own between
 * calls. Placement rests on RelativeBounds, which expresses a whole subtree as one box in another
 * rect's space; SetUIArea uses it to push a target back inside an area, and AttachUIToTarget to
 * choose a side with ChooseSide before moving. Screen capture is a routine hosted by GameGlobal
 * and answers through a callback, while camera capture returns its texture directly.
 */
#include "ui/tools/UITools.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "assets/GameGlobal.h"
#include "platform/device/SoftKeyboard.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderTexturePool.h"
#include "platform/engine/scene/Routine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/RectTransform.h"
#include "ui/UIGlobal.h"
#include "ui/input/UIEventTrigger.h"

namespace KDV::UI {

using platform::engine::Rect;
using platform::engine::TexturePtr;

namespace {
// The callback is taken by value so that the suspended routine owns it until the frame ends.
platform::engine::Routine CaptureAtEndOfFrame(UITools::TextureCallback callback) {
    co_await platform::engine::WaitForEndOfFrame{};
    // Looked up after the wait because it may have gone meanwhile; the callback is then not
    // called.
    GameGlobal* global = GameGlobal::Instance();
    if (!global) co_return;
    // The screen's pixels, read from (0, 0): the headless screen has a size, not a picture.
    auto texture =
        std::make_shared<platform::engine::Texture>("Screenshot", global->screenWidth(), global->screenHeight());
    if (callback) callback(std::move(texture));
}
}  // namespace

// The colour goes into the tag as given, so a hex value must bring its own leading #.
std::string UITools::Get_TextWithColor(const std::string& text, const std::string& color) {
    return "<color=" + color + ">" + text + "</color>";
}

// With containsUIEvent any hit counts. Without it, a hit whose UIEventTrigger has isBlockEvent off
// is looked through, and the search goes on to the next hit; an object with no trigger still
// counts.
bool UITools::IsPointerOverUIObject(bool containsUIEvent) {
    platform::uikit::EventSystem* events = platform::uikit::EventSystem::current();
    if (!events) return false;
    platform::uikit::PointerEventData pointer;
    pointer.position = platform::engine::Engine::Current().input().mousePosition;
    std::vector<platform::uikit::RaycastResult> hits;
    events->RaycastAll(pointer, hits);
    if (containsUIEvent) return !hits.empty();
    for (const auto& hit : hits) {
        platform::engine::SceneObject* obj = hit.gameObject.Get();
        if (!obj) continue;
        auto* trigger = obj->GetComponent<UIEventTrigger>();
        if (!trigger || trigger->isBlockEvent) return true;
    }
    return false;
}

// Walks the child's subtree with a stack and grows one box around the corners, taken through world
// space into root's, so rotation and scale count. An inactive descendant is skipped with
// everything below it, but child itself is measured even when inactive.
Rect UITools::RelativeBounds(const RectTransform& root, const RectTransform& child) {
    // Inverted limits, so the first corner replaces them; child is a RectTransform, so there is
    // always a rect to measure.
    const float inf = std::numeric_limits<float>::infinity();
    float minX = inf, minY = inf, maxX = -inf, maxY = -inf;
    std::vector<const platform::engine::Transform*> pending{&child};
    while (!pending.empty()) {
        const platform::engine::Transform* node = pending.back();
        pending.pop_back();
        if (const auto* rect = dynamic_cast<const RectTransform*>(node)) {
            for (const auto& corner : rect->GetWorldCorners()) {
                const auto local = root.InverseTransformPoint(corner);
                minX = std::min(minX, local.x);
                minY = std::min(minY, local.y);
                maxX = std::max(maxX, local.x);
                maxY = std::max(maxY, local.y);
            }
        }
        for (const auto* c : node->children())
            if (c->sceneObject()->activeInHierarchy()) pending.push_back(c);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Finds the smallest shift that brings target back inside the area and returns whether one is
// needed, even when changePosition is off and nothing moves. Returns false when a transform is
// missing.
bool UITools::SetUIArea(RectTransform* target, RectTransform* areaTrans, RectTransform* canvas, Vector2& outSize,
                        bool changePosition) {
    outSize = {0, 0};
    if (!target || !canvas || !areaTrans) return false;
    const Rect bounds = RelativeBounds(*canvas, *target);
    const Rect area = areaTrans->rect();
    // The right and top limits are half the area's size, which takes the area as centred on the
    // canvas origin. For a width of 800, bounds from -450 to -350 give dx = 50, and 350 to 450
    // give -50. When both sides stick out, the left one decides.
    float dx = 0;
    if (area.x > bounds.xMin()) dx = std::fabs(bounds.xMin() - area.x);
    else if (bounds.xMax() > area.width * 0.5f) dx = -std::fabs(bounds.xMax() - area.width * 0.5f);
    float dy = 0;
    if (area.y > bounds.yMin()) dy = std::fabs(bounds.yMin() - area.y);
    else if (bounds.yMax() > area.height * 0.5f) dy = -std::fabs(bounds.yMax() - area.height * 0.5f);
    if (changePosition) target->SetAnchoredPosition(target->anchoredPosition() + Vector2{dx, dy});
    return dx != 0 || dy != 0;
}

void UITools::CaptureByScreenshot(TextureCallback callback) {
    GameGlobal* global = GameGlobal::Instance();
    if (!global) return;  // shutting down: nothing hosts the capture
    global->StartRoutine(CaptureAtEndOfFrame(std::move(callback)));
}

TexturePtr UITools::CaptureByCamera(platform::engine::Camera* camera) {
    if (!camera) {
        platform::engine::EngineLog::Error("UITools.CaptureByCamera: no camera");
        return nullptr;
    }
    UIGlobal* root = UIGlobal::Instance();
    const int width = root ? root->FullScreenSizeWidth() : 0;
    const int height = root ? root->FullScreenSizeHeight() : 0;
    // One render into a temporary texture without depth; the caller gives it back to the pool.
    platform::engine::TexturePtr texture = platform::engine::RenderTexturePool::GetTemporary(width, height, 0);
    // The camera draws into the temporary texture for this one render, then gets its own target
    // back.
    platform::engine::TexturePtr previous = std::exchange(camera->targetTexture, texture);
    camera->Render();
    camera->targetTexture = std::move(previous);
    return texture;
}

AttachDirType UITools::AttachUIToTarget(RectTransform* moveTrans, RectTransform* targetTrans, AttachDirType attachType,
                                        Vector3 offset) {
    return AttachUIToTarget(moveTrans, moveTrans, targetTrans, attachType, offset);
}

// Keeps the wanted side if a box of bw by bh fits between target and the area's edge, else takes
// the opposite side without testing it. With area.xMin 0, target.xMin 100 and bw 150, Left would
// start at -50, so Right is returned. The caller's offset plays no part in the test.
AttachDirType UITools::ChooseSide(const Rect& area, const Rect& target, float bw, float bh, AttachDirType attachType) {
    switch (attachType) {
        case AttachDirType::Left: return target.xMin() - bw >= area.xMin() ? AttachDirType::Left : AttachDirType::Right;
        case AttachDirType::Right:
            return target.xMax() + bw <= area.xMax() ? AttachDirType::Right : AttachDirType::Left;
        case AttachDirType::Up: return target.yMax() + bh <= area.yMax() ? AttachDirType::Up : AttachDirType::Down;
        case AttachDirType::Down: return target.yMin() - bh >= area.yMin() ? AttachDirType::Down : AttachDirType::Up;
        case AttachDirType::None:
            // With no wanted side, a target above the area's middle gets the box below it;
            // otherwise None stays.
            return target.center().y > area.center().y ? AttachDirType::Down : AttachDirType::None;
    }
    return attachType;
}

// Moves moveTrans beside targetTrans, using baseTrans for the size, and returns the side really
// used, which can differ from attachType. Without a safe area or one of the transforms nothing
// moves and attachType comes back unchanged.
AttachDirType UITools::AttachUIToTarget(RectTransform* moveTrans, RectTransform* baseTrans, RectTransform* targetTrans,
                                        AttachDirType attachType, Vector3 offset) {
    UIGlobal* root = UIGlobal::Instance();
    RectTransform* safeArea = root ? root->safeAreaRectTransform.Get() : nullptr;
    if (!moveTrans || !baseTrans || !targetTrans || !safeArea) return attachType;
    const Rect area = safeArea->rect();
    const Rect target = RelativeBounds(*safeArea, *targetTrans);
    const Rect base = baseTrans->rect();
    const float bw = base.width, bh = base.height;
    const AttachDirType side = ChooseSide(area, target, bw, bh, attachType);

    // Zero in the overload that passes moveTrans as its own base.
    const Vector2 shift = baseTrans->anchoredPosition() - moveTrans->anchoredPosition();
    moveTrans->SetPosition(targetTrans->position() - Vector3{shift.x, shift.y, 0});

    // Read after SetPosition, so the step to the side starts from the target's position, now in
    // the parent's space.
    const Vector3 local = moveTrans->localPosition();
    float px = local.x, py = local.y;
    const Rect targetRect = targetTrans->rect();
    const float tw = targetRect.width, th = targetRect.height;
    const Vector2 pivot = targetTrans->pivot();
    // Only the offset along the chosen axis is used, and None uses neither. With a centred target
    // pivot, a target 100 wide and a base 60 wide, Left moves px by -30 - 50 = -80 plus offset.x.
    switch (side) {
        case AttachDirType::Left: px = offset.x + px - bw * 0.5f - tw * (1 - pivot.x); break;
        case AttachDirType::Right: px = offset.x + px + bw * 0.5f + tw * pivot.x; break;
        case AttachDirType::Up: py = offset.y + py + bh * 0.5f + th * (1 - pivot.y); break;
        case AttachDirType::Down: py = offset.y + py - bh * 0.5f - th * pivot.y; break;
        case AttachDirType::None: break;
    }
    moveTrans->SetLocalPosition({px, py, 0});
    return side;
}

AttachDirType UITools::CheckAttachDirType(Rect, AttachDirType attachType) { return attachType; }

// What the visible frame leaves of the screen's height: 1920 with 1200 visible gives 720. The
// visible height is cut to a whole number first.
int UITools::GetKeyBoardHeight() {
    const Rect visible = platform::device::SoftKeyboard::Instance().GetWindowVisibleDisplayFrame();
    return platform::engine::Engine::Current().screen().height - static_cast<int>(visible.height);
}

}  // namespace KDV::UI
