#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arena/battle/ArenaSLGAction.h"
#include "arena/battle/DelayActionData.h"
#include "arena/battle/DelayExecute.h"
#include "arena/battle/SlgBattleReportUnitData.h"
#include "arena/units/EUnitState.h"
#include "arena/units/UnitCompManager.h"
#include "core/events/Delegate.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Routine.h"

class ArenaFormTemplate;
struct SkillEventDataSeria;
namespace platform::bundles {
class AssetHandle;
}

namespace ArenaSLG {

class ArenaSLGUnit;

// One unit of the battle report on one cell of the grid: it spawns its soldiers and hero,
// replays the actions the driver hands it, shows damage and deaths, and carries an effect
// component and a skill time line. Grid space is the local space of the driver's object; the
// soldiers are the formation object's siblings. Units arrive asynchronously and are held
// weakly, so a unit destroyed before the formation is simply gone from its lists.
class ArenaSLGFormation : public platform::engine::Component {
public:
    using Vector3 = platform::engine::Vector3;
    using UnitRef = platform::engine::Ref<ArenaSLGUnit>;
    using ActionPtr = std::shared_ptr<ArenaSLGAction>;

    ArenaSLGFormation();
    ~ArenaSLGFormation() override;

    // Set-up.
    void Init(std::shared_ptr<SlgBattleReportUnitData> unitData);
    void InitPreview(std::shared_ptr<SlgBattleReportUnitData> unitData, const std::string& modelPath, int amount,
                     int colNum, float spaceNum);
    // A unit that has been set up joins the formation (hero or soldier) and its stagger frame.
    void OnAddUnitFinish(ArenaSLGUnit* unit);
    void Finish();
    void FinishPreview();

    // Orders from the driver.
    void PrepareBattle();
    void StartBattle();
    void ExecuteAction(const ActionPtr& action);
    void BattleFinish(bool isWin);
    void ChangePosition(int x, int z, float time);

    // Damage.
    virtual void OnAttackFinish();
    void FireDamage(ArenaSLGUnit* targetUnit);
    void AddHurtEffect();
    void OnClientHpChange(int64_t unitId, int subFormationIdx, float damageHp);
    void OnServerHpChange(ActionPtr action);

    // Queries.
    bool IsLive() const { return m_ServerHp > 0; }
    ArenaSLGUnit* RanGetLiveUnit();
    Vector3 FormationCenter() const;
    int GetFormationSkillId() const;
    ArenaSLGFormation* GetTargetFormation() const;
    void AddAttacker(int64_t attckerId);
    void RemoveAttacker(int64_t attckerId);
    // Ids of the attacking formations of a soldier type (-1: all), in the order they came.
    std::optional<std::vector<int64_t>> GetAttackers(int type) const;
    Vector3 GetFleeTargetPos() const;
    bool IsNeedDispathMove() const { return false; }
    // The live soldiers that still exist, in list order.
    std::vector<ArenaSLGUnit*> LiveList() const;
    int SoldierType() const;
    int64_t UnitId() const;
    // What makes a template unusable for a unit (too many soldiers, no columns, fewer melee
    // points than fighters); empty when it is usable.
    static std::string TemplateFault(const ArenaFormTemplate& t, const SlgBattleReportUnitData& unit);

    const std::shared_ptr<SlgBattleReportUnitData>& UnitData() const { return m_UnitData; }
    ArenaFormTemplate* TemplateCfg() const { return m_TemplateCfg.get(); }
    // Live soldiers; entries of soldiers destroyed meanwhile test false.
    const std::vector<UnitRef>& LiveUnits() const { return m_LiveUnits; }
    ArenaSLGUnit* HeroUnit() const;
    const ActionPtr& CurrentAction() const { return m_CurrentAction; }
    EUnitState State() const { return m_State; }
    Vector3 TargetLocalPos() const { return m_TargetLocalPos; }
    glm::ivec2 Coord() const { return m_Coord; }
    int64_t TargetUnitId() const { return m_TargetUnitId; }
    UnitCompManager& FormationCompMgr() { return *mFormationCompMgr; }
    bool IsWin() const { return m_IsWin; }
    Vector3 TeamFightPt() const { return m_TeamFightPt; }
    void SetTeamFightPt(const Vector3& p) { m_TeamFightPt = p; }
    bool HasHero() const { return m_hasHero; }
    float ServerHp() const { return m_ServerHp; }
    float ClientHp() const { return m_ClientHp; }
    float UnitTotalHp() const { return m_UnitTotalHp; }
    bool IsHeroSkill = false;

    void Update() override;
    void OnDestroy() override;

private:
    // Set-up.
    Vector3 GridToWorld(const Vector3& grid) const;
    Vector3 CellPos() const;
    void LoadTemplate();
    void ReleaseTemplate();
    void WriteAttackCD();
    void AddComponents();
    bool HeroModel(int heroId, const std::string& heroSkin, std::string& path, Vector3& scale);
    void CreateHeroUnit(int heroId, bool transmit, float transmitTime, const std::string& heroSkin);
    void AddHeroRing(ArenaSLGUnit* hero);
    void PlaceUnitObject(platform::engine::SceneObject& go, int index, const Vector3& offset);
    std::vector<Vector3> BlockOffsets(int columns, float spacing, int amount) const;
    void CreateGroupSolider(bool transmit, float transmitTime);
    void SpawnSoldier(const std::string& model, int index, const Vector3& offset, bool transmit, float transmitTime,
                      bool preview);
    void CreateBallista();
    void ShowTransmitEffect();
    void Rise(platform::engine::SceneObject* go, float depth, float delay);
    platform::engine::Routine RiseRoutine(platform::engine::Ref<platform::engine::SceneObject> go, float depth,
                                          float delay);
    platform::engine::Routine AfterUnscaled(float delay, std::function<void()> action);
    void DropGoneUnits();

    // Orders and movement.
    void MoveObjectTowards(const Vector3& worldTarget, float distance);
    void Order(EUnitState state, int maxFrame);
    void OnDelayExecute(DelayActionData* data, int frame);
    void FinishPerAction();
    void DoMove(bool ready);
    void DoAttack(const ActionPtr& action);
    void LogAttack(const ArenaSLGAction& action) const;
    void InitGroupTargetUnits(const ArenaSLGAction& action);
    Vector3 MeleeOffset(size_t index, bool mirrorDepth) const;
    void SetMeleeFightPt(bool reMelee, const Vector3& offset);
    void OnAttackUpdate(float deltaTime);
    void ReCenter(float deltaTime);

    // Damage.
    int SoldiersToKeep() const;
    void KillSoldier(ArenaSLGUnit* unit);
    void RemoveFromLive(ArenaSLGUnit* dead);
    void Die();
    void StartHeroSkill(const ArenaSLGAction& action);
    void StartFormationSkill(const std::vector<SkillEventDataSeria>& records, ArenaSLGFormation* target);

    std::shared_ptr<SlgBattleReportUnitData> m_UnitData;
    std::shared_ptr<ArenaFormTemplate> m_TemplateCfg;
    std::shared_ptr<platform::bundles::AssetHandle> m_TemplateHandle;  // keeps the shared template loaded
    std::vector<UnitRef> m_LiveUnits;
    UnitRef m_HeroUnit;
    std::map<int, std::vector<int64_t>> m_Attackers;  // soldier type -> attacker ids, in order
    std::map<int, std::vector<UnitRef>> m_RanUnits;
    ActionPtr m_CurrentAction;
    EUnitState m_State = EUnitState::Idle;
    DelayExecute m_DelayExcute;
    DelayActionData m_DelayActionData;
    Vector3 m_TargetPos{0, 0, 0};
    Vector3 m_TargetLocalPos{0, 0, 0};
    float m_MoveSpeed = 0;
    Vector3 m_TeamFightPt{0, 0, 0};
    glm::ivec2 m_Coord{0, 0};
    int64_t m_TargetUnitId = -1;
    float m_ClientHp = 0;
    float m_ServerHp = 0;
    float m_UnitTotalHp = 0;
    float m_OnceDamage = 0;
    float m_TotalDamage = 0;
    float m_AttackedDamage = 0;
    float m_AttackLastTime = 0;
    float m_SoliderAttackCD = 0;
    bool m_hasHero = false;
    std::unique_ptr<UnitCompManager> mFormationCompMgr;
    bool m_IsWin = false;
    std::vector<UnitRef> m_tempUnits;
    bool m_Listening = false;
    Delegate<int64_t, int, float> m_ClientHpListener;
    Delegate<ActionPtr> m_ServerHpListener;
};

}  // namespace ArenaSLG
