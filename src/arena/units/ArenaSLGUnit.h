#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "arena/units/EUnitAnim.h"
#include "arena/units/EUnitState.h"
#include "arena/units/IUnitCompHost.h"
#include "arena/units/UnitCompManager.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

class ArenaFormTemplate;
namespace platform::engine {
class ParticleSystem;
}

namespace ArenaSLG {

struct ArenaSLGAction;
class ArenaSLGFormation;
struct SlgBattleReportUnitData;

// One fighting model of the battle (a soldier, a ballista, a boss, a hero): carries out the
// orders its formation gives it once per frame, walks, turns, attacks by its kind's rule,
// picks its baked-animation clip, dies with a delayed shrink, cheers or flees at the end.
// All positions are in the space of the unit's parent (the battle root). The formation and
// the target are held weakly: either may be gone by the time the unit looks.
class ArenaSLGUnit : public platform::engine::Component, public IUnitCompHost {
public:
    // Nothing set in templates: a unit takes its set-up from the battle's records.
    template <class D>
    static void DescribeFields(D&) {}

    using Vector3 = platform::engine::Vector3;
    static constexpr float kFightPtReach = 0.0001f;

    ArenaSLGUnit();
    ~ArenaSLGUnit() override;

    // The unit component host.
    platform::engine::SceneObject* UnitGameObject() const override;
    UnitCompManager& CompManager() override { return *compMgr; }

    // Overridable steps, in the order the kinds override them.
    virtual float size() const { return 0; }
    // The point projectiles aim at: the unit's world position.
    virtual Vector3 GetBulletPosi() const;
    // Scale back to one before set-up.
    virtual void PreInit();
    virtual void Init(ArenaSLGFormation* formation, int subFormationIndex, int unitIndex);
    virtual void Init(ArenaSLGFormation* formation, int subFormationIndex, int unitIndex, bool isHero);
    // Animation, render, hurt, effect and skill components, in this order.
    virtual void OnCompInit();
    // Only Idle does something: a unit not idle enters the idle state.
    virtual void ChangeUnitState(EUnitState state);
    virtual void PrepareBattle();
    virtual void StartBattle() {}
    // Walks to the formation position + the unit's offset; duration is not read.
    virtual void MoveTo(const Vector3& pos, float duration, float speed);
    virtual void OnEnterIdleState();
    virtual void EnterBattleFinish(bool isWin);
    void FixedUpdate() override;
    virtual void BeginAttack(std::shared_ptr<ArenaSLGAction> action);
    virtual void OnAttackUpdate(float deltaTime);
    virtual void OnAttackFinish() {}
    virtual void PlayIdleAni();
    virtual void PlayRunAni();
    virtual void PlayAttackAni();
    virtual void PlayDeadAni();
    // Shrinks the unit to nothing after t seconds of scaled time; the object stays.
    virtual void DoDead(float t);
    virtual void PlayVictoryAni();
    // Plays the clip through the animation component and remembers it.
    virtual void ChangeAnimState(int index);

    // Set-up for the formation preview: no template value, no kind step.
    void InitPreview(ArenaSLGFormation* formation, int subFormationIndex, int unitIndex, bool isHero, bool isPreview);
    void SetUnitLocalPos(const Vector3& pos) { m_UnitLocalPos = pos; }
    void OnDeath();
    bool IsNeedFindTarget() const;

    // Per frame: components, then walk or attack by state.
    void Update() override;

    // Accessors the formation and the skill system use.
    ArenaSLGFormation* Formation() const;
    int SubFormationIndex() const { return m_SubFormationIndex; }
    int UnitIndex() const { return m_UnitIndex; }
    bool IsHero() const { return m_IsHero; }
    bool IsMonster() const { return m_IsMonster; }
    bool IsLive() const { return m_IsLive; }
    bool PosDirty() const { return m_posDirty; }
    void SetPosDirty(bool value) { m_posDirty = value; }
    int RanFrame() const { return m_RanFrame; }
    void SetRanFrame(int value) { m_RanFrame = value; }
    ArenaSLGUnit* TargetUnit() const;
    void SetTargetUnit(ArenaSLGUnit* target);
    const Vector3& FightPt() const { return m_FightPt; }
    void SetFightPt(const Vector3& point) { m_FightPt = point; }
    float AttackCD() const { return m_AttackCD; }
    void SetAttackCD(float value) { m_AttackCD = value; }
    float Hatred() const { return m_Hatred; }
    void SetHatred(float value) { m_Hatred = value; }
    EUnitState UnitState() const { return m_UnitState; }

    platform::engine::Ref<ArenaSLGFormation> m_Formation;
    bool m_IsPreview = false;
    int m_SubFormationIndex = 0;
    int m_UnitIndex = 0;
    int Index = 0;
    bool m_IsHero = false;
    bool m_IsMonster = false;
    bool m_posDirty = false;
    int m_RanFrame = 0;
    bool m_IsCanMove = true;
    bool m_IsLive = true;
    bool m_IsWin = false;
    platform::engine::Ref<ArenaSLGUnit> m_TargetUnit;
    std::shared_ptr<ArenaSLGAction> m_AtkAction;
    float m_AttackDistance = 0;
    float m_AttackStartTime = 0;
    float m_AttackCD = 0;
    float m_Hatred = 0;
    float m_MoveSpeed = 0;
    float m_RotateSpeed;
    EUnitState m_UnitState = EUnitState::Idle;
    int m_AnimState = 0;
    Vector3 m_UnitLocalPos{0, 0, 0};
    Vector3 m_FormationPos{0, 0, 0};
    Vector3 m_TargetPos{0, 0, 0};
    Vector3 m_FightPt{0, 0, 0};
    std::unique_ptr<UnitCompManager> compMgr;

protected:
    // The owning formation's report unit and template; nullptr once the formation is gone.
    const SlgBattleReportUnitData* ReportUnit() const;
    ArenaFormTemplate* Template() const;
    // Length in seconds of that clip of the unit's baked animation; 0 without one.
    float ClipLength(int index) const;
    // Draws the stagger frame from the battle's shared generator.
    void DrawRanFrame();

    void StartMove();
    void OnMoveUpdate(float deltaTime);
    // Steps towards p by the walking speed, never past it.
    void Moving(const Vector3& p, float deltaTime);
    // Turns part of the way towards looking along p - position.
    void Rotating(const Vector3& p, float deltaTime);
    // Looks along p - position at once.
    void SetRotate(const Vector3& p);
    float DistanceTo(const Vector3& p) const;
    Vector3 LocalPosition() const;
    // Walks and turns towards the fight point, returns true once there (within kFightPtReach).
    bool ApproachFightPt(int runClip, float deltaTime);
    // Instantiates a strike effect from the arena cache under the unit (local zero, inactive)
    // and hands over its particle system; an effect arriving after the unit is gone is dropped.
    void LoadAttackFx(const char* path, std::function<void(platform::engine::ParticleSystem*)> keep);
    // A melee strike cycle (warrior, cavalry, hero approach): walk to the fight point, strike
    // on arrival, then every attack interval show the strike effect with a chance of 25 in 100.
    void MeleeAttackUpdate(int runClip, int attackClip, float& attackLastTime,
                           platform::engine::ParticleSystem* attackFx, float deltaTime);
    // The first frame at the fight point: face the target, play the attack clip, hurt it.
    void BeginStrike(platform::engine::ParticleSystem* attackFx, float hurtDelay);
    // Clip choice of foot soldiers and bowmen, whose monster models number their clips apart.
    int SoldierClip(EUnitAnim soldier, EUnitAnim monster) const {
        return static_cast<int>(m_IsMonster ? monster : soldier);
    }
    // The death clip and, when its length (of the clip given) is known, the delayed shrink.
    void PlayDeathClip(int clip, int lengthClip);
    // Opens the target's hurt window, when there is a target.
    void HurtTarget(float startEffectTimer, bool isReCalcTime) const;

private:
    void SetUp(ArenaSLGFormation* formation, int subFormationIndex, int unitIndex);
    void BindFormation(ArenaSLGFormation* formation);
};

}  // namespace ArenaSLG
