#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "arena/battle/EPhase.h"
#include "arena/battle/IArenaSLGDriver.h"
#include "arena/battle/TimeUnitData.h"
#include "arena/formation/ArenaSLGFormation.h"
#include "core/events/EventArg.h"
#include "core/events/GlobalEventManager.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

namespace platform::bundles {
class AssetHandle;
}

namespace ArenaSLG {

class ArenaSLGBulletBase;
class ArenaSLGCamera;

// The battle driver, one per arena scene: on its first frame it turns the installed report
// into formations and a time line; once started it runs the phases, hands at most one due
// bucket per frame to the formations, moves the bullets and raises the battle's events; when
// the scripts leave it releases what the battle loaded. In a preview it builds the preview's
// formations instead. Main thread only.
class ArenaSLGManager : public platform::engine::Component, public IArenaSLGDriver {
public:
    using FormationRef = platform::engine::Ref<ArenaSLGFormation>;
    using BulletPtr = std::shared_ptr<ArenaSLGBulletBase>;

    ArenaSLGManager();
    ~ArenaSLGManager() override;

    // Set up by code: templates name it bare and copies leave it out.
    template <class D>
    static void DescribeFields(D&) {}

    // The loaded scene's driver (cached; a destroyed one is looked up again), or nullptr.
    static ArenaSLGManager* GetInstance();
    static void ResetInstance();
    // Makes the scripts' entry find the driver through GetInstance (the start scene calls it).
    static void RegisterDriver();

    void StartPlay() override;
    void ChangeFormations(int useSoldierType, int side, float time) override;
    void Finish() override;
    platform::engine::SceneObject* DriverObject() override { return sceneObject(); }
    ArenaSLGUnit* RanGetLiveUnit(int64_t unitId) override;

    ArenaSLGFormation* GetFormation(int64_t unitId) const override;
    void AddBullet(BulletPtr bullet) override;
    bool IsBattleSkip() const override { return m_IsBattleSkip; }
    ArenaSLGCamera* SLGCamera() const override;
    platform::engine::SceneObject* SkillCamera() const override;

    // What tests and the whole-battle replay read.
    EPhase Phase() const { return m_Phase; }
    bool IsStarted() const { return m_IsStart; }
    float RunTime() const { return m_RunTime; }
    float BattleRunTime() const { return m_BattleRunTime; }
    float BattleFinishTime() const { return m_BattleFinishTime; }
    float ShowResultTime() const { return m_ShowResultTime; }
    float DelayStartTime() const { return m_DelayStartTime; }
    int BattleRunIndex() const { return m_BattleRunIndex; }
    const std::vector<TimeUnitData>& TimeActionDatas() const { return m_TimeActionDatas; }
    const std::vector<BulletPtr>& Bullets() const { return m_Bullets; }
    // Replay formations in report order.
    std::vector<ArenaSLGFormation*> Formations() const;
    // Preview formations of a side (1: own, other: the other side) and soldier type.
    std::vector<ArenaSLGFormation*> PreviewFormations(int side, int soldierType) const;
    bool IsSetUp() const { return m_IsSetUp; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetUp();
    bool CreateFormations();
    bool BuildTimeLine();
    bool InitCamera();
    void BuildPreview();
    void OnPreviewLoaded(std::shared_ptr<platform::bundles::AssetHandle> loaded);
    void ClearPreview();
    void PrepareBulletPools();
    void FrameStep(float dt);
    void RunBucket();
    void FinishBattle();
    void MoveBullets(float dt);
    void OnBattleSkip(const EventArg&, const EventArg&, const EventArg&, const EventArg&);
    ArenaSLGFormation* MakeFormationObject(const std::string& name, const platform::engine::Vector3& cell, int side);

    static platform::engine::Ref<ArenaSLGManager>& Cached();

    platform::engine::Ref<ArenaSLGCamera> m_Camera;
    platform::engine::Ref<platform::engine::SceneObject> m_SkillCamera;
    bool m_IsSetUp = false;
    bool m_IsStart = false;
    float m_RunTime = 0;
    float m_DelayStartTime = 0;
    float m_BattleRunTime = 0;
    float m_BattleFinishTime = 0;
    float m_ShowResultTime = 0;
    EPhase m_Phase = EPhase::Start;
    std::vector<std::pair<int64_t, FormationRef>> m_FormationDic;  // report order
    std::map<int, std::vector<FormationRef>> m_OwnFormationDic;
    std::map<int, std::vector<FormationRef>> m_OtherFormationDic;
    std::vector<int> m_OwnTypeOrder;  // soldier types in the order they first appeared
    std::vector<int> m_OtherTypeOrder;
    std::vector<TimeUnitData> m_TimeActionDatas;
    int m_BattleRunIndex = 0;
    std::vector<BulletPtr> m_Bullets;
    std::shared_ptr<platform::bundles::AssetHandle> handle;
    bool m_IsBattleSkip = false;
    bool m_ListeningSkip = false;
    GlobalEventManager::Act m_SkipListener;
};

}  // namespace ArenaSLG
