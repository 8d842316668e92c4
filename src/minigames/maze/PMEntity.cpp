/*
 * Runs the timed motions, animations and rim glow of one maze piece. A motion is drawn from the
 * shared BehaviorCache, listed under its kind, given its data, then advanced by Tick until it
 * reports done or is ended from outside. Ended entries turn invalid, and Tick sweeps them back to
 * the pool after its walk. Finish callbacks may call back into the entity, so the list is updated
 * before they run or walked in a way that survives changes.
 */
#include "minigames/maze/PMEntity.h"

#include <algorithm>
#include <cctype>

#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "minigames/maze/PMBehaviorCache.h"
#include "minigames/maze/PMMoveBehavior.h"
#include "minigames/maze/PMTurnBehavior.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace PM {

using platform::engine::Vector3;

bool Entity::Pause = false;

namespace {

// Empty text counts as blank, since all_of holds on an empty range; the unsigned char parameter
// keeps negative values away from isspace, where they are undefined.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

template <class T>
std::shared_ptr<T> TakeFromPool(BehaviorType type) {
    // The cast gives null when the pool hands out nothing and also when the object is of another
    // class; either way a new one is made.
    if (auto pooled = std::dynamic_pointer_cast<T>(BehaviorCache::Instance().GetBehavior(static_cast<int>(type))))
        return pooled;
    return std::make_shared<T>();
}

}  // namespace

void Entity::Awake() {
    gobj = sceneObject();
    trans = &transform();
    mAnimator = gobj->GetComponentInChildren<platform::engine::Animator>(true);
    mGPUSkinningPlayer = gobj->GetComponentInChildren<GPUSkinningPlayerMono>(true);
}

void Entity::Update() {
    if (!Pause) Tick();
}

void Entity::OnDestroy() {
    // The listed behaviours go with the entity: no callbacks, no pooling.
    m_BehaviorList.clear();
}

void Entity::AddBehavior(const std::shared_ptr<Behavior>& beh) {
    if (!beh) return;
    beh->SetEntity(this);
    auto listed = std::find_if(m_BehaviorList.begin(), m_BehaviorList.end(),
                               [&](const auto& b) { return b->Type() == beh->Type(); });
    if (listed == m_BehaviorList.end()) {
        m_BehaviorList.push_back(beh);
        return;
    }
    // This copy keeps the old motion alive once its entry is overwritten; the iterator is not used
    // after End, whose callback may reshape the list.
    std::shared_ptr<Behavior> old = *listed;
    // Adding the listed motion again leaves it running; otherwise it would be ended and pooled
    // while still listed.
    if (old == beh) return;
    // The new one takes the entry first, so whatever the old callback does sees it listed.
    *listed = beh;
    old->End(BehaviorFinishState::Cancel, true);
    BehaviorCache::Instance().CacheBehavior(old);
}

void Entity::AddMoveBehavior(const Vector3& dest, float speed, OnFinishCallback onBehaviorFinish, bool local,
                             bool moveParent) {
    auto move = TakeFromPool<MoveBehavior>(BehaviorType::Move);
    // Must come before SetData, which finds the transform to move through the entity that
    // AddBehavior sets.
    AddBehavior(move);
    move->SetData(dest, speed, std::move(onBehaviorFinish), local, moveParent);
}

void Entity::AddTurnBehavior(const Vector3& dir, float speed, OnFinishCallback onBehaviorFinish) {
    auto turn = TakeFromPool<TurnBehavior>(BehaviorType::Turn);
    // Listed first for the same reason: SetData reads the starting heading from the entity.
    AddBehavior(turn);
    turn->SetData(dir, speed, std::move(onBehaviorFinish));
}

void Entity::SetMoveSpeed(float speed) {
    // Takes effect from the next tick, as each step is worked out from the current speed; without
    // a valid move nothing happens.
    if (auto move = std::dynamic_pointer_cast<MoveBehavior>(GetBehavior(static_cast<int>(BehaviorType::Move))))
        move->m_fSpeed = speed;
}

std::shared_ptr<Behavior> Entity::GetBehavior(int type) const {
    for (const auto& beh : m_BehaviorList)
        if (static_cast<int>(beh->Type()) == type && beh->IsValid()) return beh;
    return nullptr;
}

void Entity::RemoveBehavior(int type) {
    // Stays listed, invalid, until the next tick returns it to the pool.
    if (auto beh = GetBehavior(type)) beh->End(BehaviorFinishState::Cancel, false);
}

void Entity::ClearAllBehavior() {
    // Taken out first: what the callbacks add meanwhile stays listed.
    std::vector<std::shared_ptr<Behavior>> cleared;
    cleared.swap(m_BehaviorList);
    for (const auto& beh : cleared) {
        if (!beh->IsValid()) continue;
        beh->End(BehaviorFinishState::Clear, false);
        BehaviorCache::Instance().CacheBehavior(beh);
    }
}

void Entity::Tick() {
    if (m_BehaviorList.empty()) return;
    const float dt = platform::engine::Time::deltaTime();
    // Index walk: the callbacks may add, replace or clear behaviours. Those added during the
    // walk run from the next tick on.
    const size_t listed = m_BehaviorList.size();
    // The size test covers a shrinking list: if the first of two motions clears it from its
    // callback, the size is 0 and the walk stops at i = 1.
    for (size_t i = 0; i < listed && i < m_BehaviorList.size(); ++i) {
        // Held by a copy, since a callback may take the entry out of the list.
        std::shared_ptr<Behavior> beh = m_BehaviorList[i];
        if (!beh->IsValid()) continue;
        if (beh->Tick(dt))
            beh->End(beh->TargetLost() ? BehaviorFinishState::Cancel : BehaviorFinishState::Success, false);
    }
    ReturnInvalidToPool();
}

// The partition keeps the valid motions in order, and the ended ones leave the list before the
// pool receives them.
void Entity::ReturnInvalidToPool() {
    std::vector<std::shared_ptr<Behavior>> finished;
    auto kept =
        std::stable_partition(m_BehaviorList.begin(), m_BehaviorList.end(), [](const auto& b) { return b->IsValid(); });
    finished.assign(std::make_move_iterator(kept), std::make_move_iterator(m_BehaviorList.end()));
    m_BehaviorList.erase(kept, m_BehaviorList.end());
    for (const auto& beh : finished) BehaviorCache::Instance().CacheBehavior(beh);
}

void Entity::PlayAnimation(const std::string& animName) {
    if (IsBlank(animName)) return;
    if (auto* animator = mAnimator.Get()) {
        animator->Play(animName, 0, 0);
        return;
    }
    if (auto* mono = mGPUSkinningPlayer.Get(); mono && mono->Player()) mono->Player()->Play(animName, 0);
}

void Entity::CrossFadeAnimation(const std::string& animName, float duration) {
    if (IsBlank(animName)) return;
    if (auto* animator = mAnimator.Get()) {
        animator->CrossFadeInFixedTime(animName, duration);
        return;
    }
    if (auto* mono = mGPUSkinningPlayer.Get(); mono && mono->Player())
        mono->Player()->CrossFade(animName, duration, false);
}

float Entity::GetAnimationClipLength(const std::string& animName) const {
    if (IsBlank(animName)) return 0;
    // With an animator present the baked player is not asked, so a missing controller or clip
    // gives 0.
    if (auto* animator = mAnimator.Get()) {
        const auto& controller = animator->runtimeAnimatorController();
        if (!controller) return 0;
        for (const auto& clip : controller->animationClips)
            if (clip.name == animName) return clip.length;
        return 0;
    }
    if (auto* mono = mGPUSkinningPlayer.Get(); mono && mono->Player()) return mono->Player()->GetClipLength(animName);
    return 0;
}

void Entity::OpenGlowEffect() {
    if (!block) block = std::make_unique<platform::engine::MaterialPropertyBlock>();
    // A filled renders means the glow is already on; renderers added later join only after a close
    // and reopen.
    if (renders) return;
    renders.emplace();
    for (auto* renderer : sceneObject()->GetComponentsInChildren<platform::engine::MeshRenderer>(false))
        renders->emplace_back(renderer);
    SetOnRenderers("_EnableAttackRim", 1);
}

void Entity::SetGlowEffectColor(float value) { SetOnRenderers("_RimMin", value); }

void Entity::CloseGlowEffect() {
    // Comes first, because SetOnRenderers does nothing once either member is reset.
    SetOnRenderers("_EnableAttackRim", 0);
    block.reset();
    renders.reset();
}

void Entity::SetOnRenderers(const std::string& property, float value) {
    if (!renders || !block) return;
    for (const auto& ref : *renders) {
        auto* renderer = ref.Get();
        if (!renderer) continue;
        // Read before writing so that the renderer's other property overrides survive; one block
        // serves the renderers in turn.
        renderer->GetPropertyBlock(*block);
        block->SetFloat(property, value);
        renderer->SetPropertyBlock(*block);
    }
}

}  // namespace PM
