#pragma once

// A clip event: raised when the clip shows frame `frameIndex`.
struct GPUSkinningAnimEvent {
    int frameIndex = 0;
    int eventId = 0;

    // Orders events by frame index, latest first; never answers 0 so sorting stays stable-free.
    int CompareTo(const GPUSkinningAnimEvent& other) const { return frameIndex > other.frameIndex ? -1 : 1; }
};
