/*
 * Filters notifications by dynamic type, so other signals are ignored, as is a matching one while
 * no action is set.
 */
#include "world/timeline/TimeLineSignalReciver.h"

#include "world/timeline/TimelineSignalWithParam.h"

void TimeLineSignalReciver::OnNotify(platform::engine::PlayableDirector*,
                                     const platform::engine::INotification& notification) {
    const auto* signal = dynamic_cast<const TimelineSignalWithParam*>(&notification);
    if (!signal || !timeEvent) return;
    timeEvent(signal->name, signal->changeValue);
}
