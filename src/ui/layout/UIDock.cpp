/*
 * Places a dock on the edge of the safe area in the direction of an angle: 0 is the bottom middle,
 * positive angles climb the right side, negative ones the left, and 180 is the top.
 * ChangeDockPosition first lets Init measure the area, the dock and the obstacles, then finds the
 * edge point. Normal docks go straight there; EvaDe docks search from there toward the centre for
 * a free spot.
 */
#include "ui/layout/UIDock.h"

#include <cmath>

#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/RectConversion.h"
#include "platform/uikit/RectTransform.h"
#include "ui/UIGlobal.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.0174532924f;

// Moves an edge coordinate toward the centre by `inset`.
float Inward(float edge, float inset) { return edge > 0 ? edge - inset : edge + inset; }
}  // namespace

void UIDock::Init() {
    RectTransform* area = safeRectTransform.Get();
    // Without an area the flag stays false and the next call tries again. Once set, it also keeps
    // MeasureEvades from adding the same obstacles twice.
    if (!area || isInitialized) return;
    isInitialized = true;
    const auto rect = area->rect();
    const float W = rect.width, H = rect.height;
    UIScreenWidth_ = W;
    UIScreenHeight_ = H;
    // The angle at which the bottom edge meets the side: about 60.6 degrees for 1920 by 1080.
    defaultAngle = std::atan(W / H) * kRadToDeg;
    // Equals H * normalOffsetWidth / W, so the inset area keeps its proportions: 192 on 1920 by
    // 1080 gives 108.
    normalOffsetHeight = H - H * ((W - normalOffsetWidth) / W);
    if (auto* dock = dockGameObject.Get()) {
        if (auto* dockRect = dynamic_cast<RectTransform*>(&dock->transform())) {
            mDockRect = dockRect;
            mDockWidth = dockRect->rect().width;
            mDockHeight = dockRect->rect().height;
        }
    }
    if (type == DockType::EvaDe) MeasureEvades();
}

void UIDock::MeasureEvades() {
    UIGlobal* root = UIGlobal::Existing();
    platform::engine::Camera* camera = root ? root->uiCamera.Get() : nullptr;
    for (const auto& ref : evadeGameObjects) {
        RectTransform* evade = ref.Get();
        if (!evade) continue;  // an empty slot has nothing to avoid
        const auto screen = platform::uikit::RectConversion::WorldToScreenPoint(camera, evade->position());
        const auto size = evade->rect();
        // A snapshot: an obstacle that moves or is switched on or off later is not measured again.
        evadeDatas.push_back({evade->sceneObject()->activeSelf(), screen.x, screen.y, size.width, size.height});
    }
}

void UIDock::ChangeDockPosition(float angle) {
    Init();
    RectTransform* dock = mDockRect.Get();
    if (!dockGameObject.Get() || !dock) return;
    const float W = UIScreenWidth_, H = UIScreenHeight_;
    const float a = std::fabs(angle);
    const float D = std::fabs(defaultAngle);
    // Whole degrees, cut toward zero: 90.7 counts as 90 and docks at the exact middle of the side,
    // which also avoids the tangent's pole.
    const int k = static_cast<int>(std::trunc(angle));
    float x = 0, y = 0, steps = 0;
    bool isDockX = false;
    if (a < D || a > 180 - D) {
        y = (a > 90 ? 1.f : -1.f) * H * 0.5f;
        if (type == DockType::EvaDe) {
            y = Inward(y, mDockHeight * 0.5f);
            steps = std::fabs(y) / checkValue;
        } else {
            y = Inward(y, normalOffsetHeight);
        }
        // At 45 degrees with y at -500, tan(135) is -1, so x comes to about 500, on the right.
        x = (k == 0 || k == 180 || k == -180) ? 0 : std::trunc(y * std::tan((180 - angle) * kDegToRad));
        isDockX = true;
    } else {
        x = (angle > 0 ? 1.f : -1.f) * W * 0.5f;
        if (type == DockType::EvaDe) {
            x = Inward(x, mDockWidth * 0.5f);
            steps = std::fabs(x) / checkValue;
        } else {
            x = Inward(x, normalOffsetWidth);
        }
        y = (k == 90 || k == -90) ? 0 : std::trunc(-(x / std::tan(angle * kDegToRad)));
        isDockX = false;
    }
    switch (type) {
        case DockType::Normal: dock->SetAnchoredPosition({x, y}); break;
        case DockType::EvaDe: {
            const auto p = CheckFreePlace(x, y, 0, 0, isDockX, static_cast<int>(steps), true);
            dock->SetAnchoredPosition({p.x, p.y});
            break;
        }
    }
}

platform::engine::Vector3 UIDock::CheckFreePlace(float src_x, float src_y, float tgt_x, float tgt_y, bool isDockX,
                                                 int maxCount, bool isClear) {
    // Without isClear the search goes on from the step where the last one stopped.
    if (isClear) checkCount = 0;
    // No step fits (an area smaller than one step): the edge point itself.
    if (maxCount <= 0) return {src_x, src_y, 0};
    const float stepX = (tgt_x - src_x) / maxCount, stepY = (tgt_y - src_y) / maxCount;
    for (;;) {
        const float i = checkCount;
        const float px = src_x + stepX * i, py = src_y + stepY * i;
        if (i >= maxCount || CheckIsInEvade(px, py)) return {px, py, 0};
        // Walks a staircase, trying the move straight away from the docked edge before the
        // diagonal one. From (300, -400) to the centre in 4 steps it tests (300, -400), (300,
        // -300), (225, -300) and so on. The end point is returned untested.
        const float qx = isDockX ? px : src_x + stepX * (i + 1);
        const float qy = isDockX ? src_y + stepY * (i + 1) : py;
        if (CheckIsInEvade(qx, qy)) return {qx, qy, 0};
        checkCount += 1;
    }
}

// True means the point is free: no obstacle's IsIn accepts it. The half sizes turn centre-based
// coordinates into corner-based ones.
bool UIDock::CheckIsInEvade(float x, float y) const {
    const float X = UIScreenWidth_ * 0.5f + x, Y = UIScreenHeight_ * 0.5f + y;
    const float o = mDockWidth * 0.5f;
    for (const auto& e : evadeDatas)
        if (e.IsIn(X, Y, o)) return false;
    return true;
}
