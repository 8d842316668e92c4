#pragma once
#include <string>
#include <utility>
#include <vector>

#include "arena/skinning/GPUSkinningAnimEvent.h"
#include "arena/skinning/GPUSkinningFrame.h"
#include "arena/skinning/GPUSkinningWrapMode.h"

// One baked clip: name, length in seconds, frames per second and wrap mode, where its frames
// start in the matrix texture and the events raised on its frames.
struct GPUSkinningClip {
    GPUSkinningClip() = default;
    GPUSkinningClip(std::string clipName, float clipLength, int clipFps, GPUSkinningWrapMode clipWrapMode)
        : name(std::move(clipName)), length(clipLength), fps(clipFps), wrapMode(clipWrapMode) {}

    std::string name;
    float length = 0;
    int fps = 30;
    GPUSkinningWrapMode wrapMode = GPUSkinningWrapMode::Loop;
    int pixelSegmentation = 0;
    bool rootMotionEnabled = false;
    // Set at run time by the animation component; shared by every player of the animation.
    bool individualDifferenceEnabled = false;
    std::vector<GPUSkinningAnimEvent> events;
    std::vector<GPUSkinningFrame> frames;

    // (int)(length x fps) baked frames; at least one so a degenerate clip still shows frame 0.
    int frameCount() const;
    // The frame shown at `seconds`: the last one exactly at the clip's end, else wrapped.
    int FrameIndexAt(float seconds) const;
    // A frame number brought into 0 .. frameCount() - 1, counting back from the end below zero.
    int WrapFrame(int rawFrame) const;
    // The first event on that frame, or nullptr.
    const GPUSkinningAnimEvent* EventAt(int frameIndex) const;
    // The baked frame at that index, or nullptr when the clip carries none there.
    const GPUSkinningFrame* FrameAt(int frameIndex) const {
        if (frameIndex < 0 || frameIndex >= static_cast<int>(frames.size())) return nullptr;
        return &frames[static_cast<std::size_t>(frameIndex)];
    }
};
