/*
 * Registers five component types with FieldList, each under the name templates use for it.
 * TweenAnimation is among them because WarningTipPanel refers to its red and blue animations by
 * that type.
 */
#include "ui/overlays/OverlayComponentTypes.h"

#include "platform/engine/templates/FieldList.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/uikit/Image.h"
#include "ui/overlays/FlyItem.h"
#include "ui/overlays/TipItem.h"
#include "ui/overlays/Transition.h"
#include "ui/overlays/WarningTipPanel.h"

using platform::engine::FieldList;

void OverlayComponentTypes::Register() {
    FieldList<platform::tween::TweenAnimation>::Register("TweenAnimation");
    // The views are carried by copies though templates set nothing on them.
    FieldList<KDV::UI::TipItem>::Register("TipItem", {.hooks = {}, .options = {.copiedBare = true}});
    FieldList<WarningTipPanel>::Register("WarningTipPanel");
    FieldList<KDV::UI::Transition>::Register("Transition");
    FieldList<FlyItem>::Register("FlyItem", {.hooks = {}, .options = {.copiedBare = true}});
}
