#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {

// The legacy animation component: named clips, each with its own play state, and a default
// clip. A playing clip advances by scaled frame time times its speed and stops at its end
// (or its start when played backwards).
class Animation : public Component {
public:
    void AddClip(const AnimationClip& clip);
    // The default clip's name; empty when there is none.
    const std::string& clip() const { return clip_; }
    void SetClip(std::string name) { clip_ = std::move(name); }
    // The state of that clip, or nullptr.
    AnimationState* GetState(const std::string& name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // Plays the clip from its current time and stops the others; false for an unknown clip.
    bool Play(const std::string& name);
    bool Play() { return Play(clip_); }
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    void Stop();
    // Takes the other animation's clips (stopped, at their start) and default clip.
    void CopyClipsFrom(const Animation& other);

    void Update() override;

    // The clips are read by a hook (a list of name and length); copies take them whole.
    template <class D>
    static void DescribeFields(D& d) {
        d.Custom("clips", FieldUse::Template);
        d.Property("clip", &Animation::clip, &Animation::SetClip, FieldUse::Template | FieldUse::Copy);
    }

private:
    std::vector<std::unique_ptr<AnimationState>> states_;
    std::string clip_;
};

}  // namespace platform::engine
