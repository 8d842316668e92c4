/*
 * Repeats a timeline section by seeking backwards when notified.
 */
#include "world/timeline/TimeLineSignal.h"

void TimeLineSignal::OnNotify(platform::engine::PlayableDirector* origin, const platform::engine::INotification&) {
    // Lets the first notification pass and clears the flag, so later ones loop.
    if (isFirstSkip) {
        isFirstSkip = false;
        return;
    }
    if (!origin || !origin->playableAsset || origin->playableAsset->markerTrackTimes.empty()) return;
    origin->Pause();
    origin->SetTime(origin->playableAsset->markerTrackTimes[0]);
    origin->Play();
}
