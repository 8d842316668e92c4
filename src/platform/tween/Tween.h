#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Object.h"
#include "platform/engine/scene/Ref.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace platform::tween {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

// A change over time, run by the tween manager of the current engine from the frame after
// it was made (or at once through Goto/Complete). On the frame it reaches its end it sets
// the end value and runs its completion. A tween whose target object was destroyed ends
// without completing. Setters return the tween for chaining.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    Tween& SetEase(Ease e);
    Tween& SetEase(AnimationCurve curve);
    // true: runs on unscaled time (ignores the time scale).
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetDelay(float seconds);
    // Linked to an object: ends silently once it is destroyed; also the key for kill-by-target.
    Tween& SetTarget(engine::Object* target);
    Tween& SetId(const void* id);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    bool isUnscaled() const { return unscaled_; }
    bool IsActive() const { return !killed_; }
    bool IsComplete() const { return completed_; }
    // Driven by a sequence rather than by the manager.
    bool inSequence() const { return inSequence_; }
    const void* id() const { return id_; }
    engine::Object* target() const { return target_.Get(); }
    bool TargetLost() const { return hasTarget_ && !target_; }

    // Ends now; with complete, first jumps to the end value and runs the completion.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // Advances by dt seconds; false once the tween has ended. Used by the manager and by
    // sequences (which pass their own time).
    bool Advance(float dt);

protected:
    explicit Tween(float duration) : duration_(duration < 0 ? 0 : duration) {}
    // Called once when the tween first moves (after its delay), e.g. to read start values.
    virtual void OnStart() {}
    // Applies the eased progress 0..1; raw is the un-eased progress.
    virtual void Apply(float eased, float raw) = 0;
    // Duration as sequences compute it.
    void SetDuration(float d) { duration_ = d; }
    float EasedAt(float raw) const;
    void Finish();

    friend class Sequence;
    float duration_;
    float elapsed_ = 0;
    float delay_ = 0;
    float delayElapsed_ = 0;
    Ease ease_ = DefaultEase;
    std::optional<AnimationCurve> curve_;
    bool unscaled_ = false;
    bool started_ = false;
    bool killed_ = false;
    bool completed_ = false;
    bool inSequence_ = false;
    bool hasTarget_ = false;
    engine::Ref<engine::Object> target_;
    const void* id_ = nullptr;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
    std::function<void()> onKill_;
};

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline engine::Vector2 LerpValue(const engine::Vector2& a, const engine::Vector2& b, float t) {
    return a + (b - a) * t;
}
inline engine::Vector3 LerpValue(const engine::Vector3& a, const engine::Vector3& b, float t) {
    return a + (b - a) * t;
}
inline engine::Color LerpValue(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A value tween between the value read at start and an end value.
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    ValueTween(Getter get, Setter set, T end, float duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}
    // Starts from this value instead of the current one (set at once).
    ValueTween& From(T from) {
        from_ = from;
        set_(from);
        hasFrom_ = true;
        return *this;
    }
    const T& endValue() const { return end_; }

protected:
    void OnStart() override {
        if (!hasFrom_) from_ = get_();
    }
    void Apply(float eased, float) override { set_(Lerp(from_, end_, eased)); }

private:
    static T Lerp(const T& a, const T& b, float t) { return LerpValue(a, b, t); }
    Getter get_;
    Setter set_;
    T end_;
    T from_{};
    bool hasFrom_ = false;
};

}  // namespace platform::tween
