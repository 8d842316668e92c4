/*
 * Lets an element grow along its preferred direction until it reaches a limit, then fixes that
 * side and lets the other one grow. Each update first returns to the free state and lays out at
 * once, then compares the measured size with the limit.
 */
#include "ui/layout/ContentSizeFitterExtend.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/ContentSizeFitter.h"
#include "platform/uikit/LayoutGroup.h"
#include "platform/uikit/RectTransform.h"

using platform::uikit::ContentSizeFitter;
using platform::uikit::RectTransform;
using FitMode = ContentSizeFitter::FitMode;

void ContentSizeFitterExtend::Awake() {
    LookUp();
    Reset();
}

void ContentSizeFitterExtend::LookUp() {
    // The cast gives null when the object has a plain transform; Reset and UpdateContentFitter
    // then do nothing.
    rectTrans = dynamic_cast<RectTransform*>(&transform());
    contentSizeFitter = sceneObject()->GetComponent<ContentSizeFitter>();
}

void ContentSizeFitterExtend::Reset() {
    ContentSizeFitter* fitter = contentSizeFitter.Get();
    RectTransform* rect = rectTrans.Get();
    if (!autoDirFitter || !fitter || !rect) return;
    if (priorDir == DirType::Vertical) {
        fitter->horizontalFit = FitMode::Unconstrained;
        fitter->verticalFit = FitMode::PreferredSize;
        rect->SetSizeDelta({initWidth, 0});
    } else {
        fitter->horizontalFit = FitMode::PreferredSize;
        rect->SetSizeDelta({0, initHeight});
    }
    // The rebuild must happen here, since UpdateContentFitter reads the rectangle straight after
    // Reset.
    platform::uikit::LayoutGroup::ForceRebuildLayoutImmediate(rect);
}

void ContentSizeFitterExtend::UpdateContentFitter() {
    // Covers a call made before Awake, or a fitter that was added later.
    if (!contentSizeFitter) LookUp();
    ContentSizeFitter* fitter = contentSizeFitter.Get();
    RectTransform* rect = rectTrans.Get();
    if (!autoDirFitter || !fitter || !rect) return;
    // Without this the size measured below could be the one fixed by the previous fit, and shorter
    // content would not shrink the element.
    Reset();
    const auto size = rect->rect();
    if (priorDir == DirType::Vertical) {
        if (size.height > maxHeight) {
            rect->SetSizeDelta({rect->sizeDelta().x, maxHeight});
            fitter->horizontalFit = FitMode::PreferredSize;  // now it widens
            fitter->verticalFit = FitMode::Unconstrained;
        } else {
            fitter->horizontalFit = FitMode::Unconstrained;
            fitter->verticalFit = FitMode::PreferredSize;
        }
        return;
    }
    // With maxWidth 300, content 420 wide fails this test and is fixed at 300; a width of exactly
    // 300 is fixed too.
    if (size.width < maxWidth) {
        fitter->horizontalFit = FitMode::PreferredSize;
        return;
    }
    rect->SetSizeDelta({maxWidth, rect->sizeDelta().y});
    fitter->horizontalFit = FitMode::Unconstrained;  // now it wraps and grows in height
    fitter->verticalFit = FitMode::PreferredSize;
}
