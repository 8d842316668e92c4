#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "minigames/maze/PMBehavior.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

class GPUSkinningPlayerMono;

namespace PM {

// A maze-game piece: runs at most one valid behaviour per kind each frame (unless paused),
// plays animations through its animator or baked player, and switches a rim glow.
class Entity : public platform::engine::Component {
public:
    // Nothing set in templates: the entity's state is all made at run time.
    template <class D>
    static void DescribeFields(D&) {}

    using OnFinishCallback = Behavior::OnFinishCallback;

    // Freezes every entity's frame tick; a direct Tick still runs.
    static bool Pause;

    void AddBehavior(const std::shared_ptr<Behavior>& beh);
    void AddMoveBehavior(const platform::engine::Vector3& dest, float speed, OnFinishCallback onBehaviorFinish,
                         bool local, bool moveParent);
    void AddMoveBehavior(float x, float y, float z, float speed, OnFinishCallback onBehaviorFinish, bool local,
                         bool moveParent) {
        AddMoveBehavior({x, y, z}, speed, std::move(onBehaviorFinish), local, moveParent);
    }
    void SetMoveSpeed(float speed);
    void AddTurnBehavior(const platform::engine::Vector3& dir, float speed, OnFinishCallback onBehaviorFinish);
    void AddTurnBehavior(float x, float y, float z, float speed, OnFinishCallback onBehaviorFinish) {
        AddTurnBehavior({x, y, z}, speed, std::move(onBehaviorFinish));
    }
    void RemoveBehavior(int type);
    void ClearAllBehavior();
    // The running valid behaviour of that kind, or none.
    std::shared_ptr<Behavior> GetBehavior(int type) const;
    // Advances the behaviours by the frame time.
    void Tick();

    void PlayAnimation(const std::string& animName);
    void CrossFadeAnimation(const std::string& animName, float duration);
    float GetAnimationClipLength(const std::string& animName) const;

    void OpenGlowEffect();
    void SetGlowEffectColor(float value);
    void CloseGlowEffect();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    platform::engine::SceneObject* gobj = nullptr;
    platform::engine::Transform* trans = nullptr;
    std::vector<std::shared_ptr<Behavior>> m_BehaviorList;
    platform::engine::Ref<platform::engine::Animator> mAnimator;
    platform::engine::Ref<GPUSkinningPlayerMono> mGPUSkinningPlayer;
    std::unique_ptr<platform::engine::MaterialPropertyBlock> block;
    std::optional<std::vector<platform::engine::Ref<platform::engine::MeshRenderer>>> renders;

private:
    void SetOnRenderers(const std::string& property, float value);
    void ReturnInvalidToPool();
};

}  // namespace PM
