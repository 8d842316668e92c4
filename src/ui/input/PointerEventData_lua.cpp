/*
 * Describes the event classes to scripts. A pointer event pushed to a script is a copy, so setting
 * `used` or calling Use there does not change the event system's record.
 */
#include "ui/input/PointerEventData_lua.h"

#include "platform/script/ScriptEnv.h"

namespace KDV::UI {

using platform::uikit::BaseEventData;
using platform::uikit::PointerEventData;

void BindPointerEventData(platform::script::ScriptEnv& env) {
    env.BindClass<BaseEventData>("BaseEventData")
        .Field("used", &BaseEventData::used)
        .Method("Use", &BaseEventData::Use);
    // Bound after BaseEventData, which it names as its base.
    env.BindClass<PointerEventData>("PointerEventData")
        .Base<BaseEventData>()
        .Field("pointerId", &PointerEventData::pointerId)
        .Field("position", &PointerEventData::position)
        .Field("delta", &PointerEventData::delta)
        .Field("pressPosition", &PointerEventData::pressPosition)
        .Field("eligibleForClick", &PointerEventData::eligibleForClick)
        .Field("dragging", &PointerEventData::dragging)
        .Property("pointerPress", [](PointerEventData* e) { return e->pointerPress.Get(); })
        .Property("pointerDrag", [](PointerEventData* e) { return e->pointerDrag.Get(); })
        .Property("pointerEnter", [](PointerEventData* e) { return e->pointerEnter.Get(); });
}

}  // namespace KDV::UI
