/*
 * Replays one recorded battle in the scene, or shows a formation preview. Start builds formations
 * from the installed report and has the actions sorted into timed buckets; in preview mode the
 * formations come from an asynchronously loaded asset and no buckets are built. StartPlay then
 * starts the clocks, and Update steps through the phases, handing due actions to the formations
 * and moving the bullets the driver holds. A skip event ends the replay early through the same
 * finishing step as a battle that runs its course. Finish tears the battle down, and OnDestroy
 * covers the case where it was not called.
 */
#include "arena/battle/ArenaSLGManager.h"

#include <algorithm>
#include <cstdio>

#include "arena/battle/ArenaSLGDriverRegistry.h"
#include "arena/battle/ArenaSLGError.h"
#include "arena/battle/ArenaSLGLuaUtil.h"
#include "arena/battle/ArenaSLGTimeLine.h"
#include "arena/battle/ArenaSLGUtil.h"
#include "arena/bullets/ArenaSLGBulletBase.h"
#include "arena/camera/ArenaSLGCamera.h"
#include "arena/formation/FormationPreviewScriptable.h"
#include "arena/skills/HeroSkillEventDataParse.h"
#include "arena/skills/SkillEventDataParse.h"
#include "assets/AssetLoader.h"
#include "assets/AssetManager.h"
#include "core/Debuger.h"
#include "core/PoolManager.h"
#include "platform/bundles/AssetHandle.h"
#include "platform/bundles/TemplateAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/scene/PrefabPool.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SpawnPool.h"
#include "platform/engine/scene/Transform.h"

namespace ArenaSLG {

namespace {

using platform::engine::SceneObject;
using platform::engine::Vector3;

constexpr size_t kFormationCapacity = ArenaSLGUtil::kTotalCells;
constexpr int kPoolPreloadFrames = 2;

// CellName(3, 4) gives "Cell_3_4". The name only labels the scene object; lookups in the driver go
// by unit id.
std::string CellName(int x, int y) { return "Cell_" + std::to_string(x) + "_" + std::to_string(y); }

// "Prefab/a/FX_Name.prefab" -> "FX_Name": the name the pool hands the copies out under.
std::string EntryNameOf(const std::string& assetPath) {
    // A path without a slash is taken whole. The cut is at the first dot of the last part, so
    // "a/Hit.v2.prefab" becomes "Hit", and a name without a dot stays as it is.
    const auto slash = assetPath.find_last_of('/');
    std::string last = slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
    return last.substr(0, last.find('.'));
}

// Trace lines go out at error level, so switching LogEnable on makes ordinary progress messages
// appear among the errors.
void DebugLog(const std::string& line) {
    if (ArenaSLGUtil::LogEnable) Debuger::LogError(line);
}

void RaiseGlobal(GlobalEventType type) { GlobalEventManager::Dispatch(type); }

}  // namespace

ArenaSLGManager::ArenaSLGManager() {
    // A reservation of one entry per board cell, not a limit: nothing here stops the list from
    // growing further.
    m_FormationDic.reserve(kFormationCapacity);
    // The bound callback is kept as a member so that adding and removing the listener use the same
    // object. It points at this driver, so it has to be removed before the driver goes away.
    m_SkipListener = GlobalEventManager::Act::Bind(this, &ArenaSLGManager::OnBattleSkip);
}

ArenaSLGManager::~ArenaSLGManager() = default;

// The one cached reference, created on first use and shared by GetInstance and ResetInstance.
platform::engine::Ref<ArenaSLGManager>& ArenaSLGManager::Cached() {
    static platform::engine::Ref<ArenaSLGManager> cached;
    return cached;
}

// Finds the driver but does not create one. The cached reference is tried first; if it is empty,
// the engine's objects are scanned, leaving out those being destroyed, and the first hit is
// cached. The result is null without an engine or a driver in the scene, and while that lasts each
// call repeats the scan, so callers have to test it.
ArenaSLGManager* ArenaSLGManager::GetInstance() {
    if (ArenaSLGManager* live = Cached().Get()) return live;
    if (!platform::engine::Engine::HasCurrent()) return nullptr;
    for (const auto& obj : platform::engine::Engine::Current().objects()) {
        if (obj->IsDestroying()) continue;
        if (auto* found = obj->GetComponent<ArenaSLGManager>()) {
            Cached() = found;
            return found;
        }
    }
    return nullptr;
}

// Forgets the cached reference only; the driver object is untouched and the next GetInstance
// searches again.
void ArenaSLGManager::ResetInstance() { Cached() = nullptr; }

void ArenaSLGManager::RegisterDriver() {
    // The registry receives functions rather than a pointer, so the driver is looked up at the
    // time of use and this call may come before one exists.
    ArenaSLGDriverRegistry::Register([]() -> IArenaSLGDriver* { return GetInstance(); }, [] { ResetInstance(); });
}

// ---- set-up -------------------------------------------------------------------------------

void ArenaSLGManager::Start() {
    // The flag is set near the end of SetUp, so a set-up that gave up earlier leaves the driver
    // marked as not ready.
    if (m_IsSetUp) return;
    try {
        SetUp();
    } catch (const std::exception& e) {
        // Exceptions from set-up stop here and are logged, so they do not reach whoever called
        // Start.
        Debuger::LogError(std::string("ArenaSLGManager set-up: ") + e.what());
    }
}

void ArenaSLGManager::SetUp() {
    Formation::SkillEvent::SkillEventDataParse::GetInstance().Init();
    Formation::SkillEvent::HeroSkillEventDataParse::Instance();
    if (ArenaSLGLuaUtil::IsPreview) {
        // The preview asset loads asynchronously, so the formations may still be absent when
        // ArenaSLGSCsInit is raised below.
        BuildPreview();
        if (!InitCamera()) return;
        GlobalEventManager::AddListener(GlobalEventType::ArenaSLGBattleSkip, m_SkipListener);
        m_ListeningSkip = true;
        m_IsSetUp = true;
        RaiseGlobal(GlobalEventType::ArenaSLGSCsInit);
        m_DelayStartTime = 0;
        m_IsStart = false;
        m_IsBattleSkip = false;
        return;
    }
    // The order matters: BuildTimeLine asks which units have a formation, and CreateFormations is
    // what fills that list. The first step that fails ends the set-up before the skip listener is
    // added.
    if (!CreateFormations() || !BuildTimeLine() || !InitCamera()) return;
    GlobalEventManager::AddListener(GlobalEventType::ArenaSLGBattleSkip, m_SkipListener);
    m_ListeningSkip = true;
    const auto& report = ArenaSLGLuaUtil::ReportS2CData;
    // A positive reportType holds the opening back by 2 seconds. FrameStep adds this delay to both
    // the prepare and the battle start thresholds, so the gap between them stays the same.
    m_DelayStartTime = report && report->reportType > 0 ? 2.0f : 0.0f;
    m_IsStart = false;
    m_IsBattleSkip = false;
    m_IsSetUp = true;
    RaiseGlobal(GlobalEventType::ArenaSLGSCsInit);
}

ArenaSLGFormation* ArenaSLGManager::MakeFormationObject(const std::string& name, const Vector3& cell, int side) {
    SceneObject* obj = SceneObject::Create(name);
    // The parent is set before the position because the cell position is local to the driver's own
    // transform.
    obj->transform().SetParent(&transform(), false);
    obj->transform().SetLocalPosition(cell);
    // Side 1 stands on the high rows and looks along -z.
    if (side == 1) obj->transform().SetLocalEulerAngles({0, 180, 0});
    return obj->AddComponent<ArenaSLGFormation>();
}

// Fails as a whole only for a missing report or a repeated unit id. Null entries and units without
// their army row are passed over, and a soldierType of 0 or below needs no row.
bool ArenaSLGManager::CreateFormations() {
    const auto& report = ArenaSLGLuaUtil::ReportS2CData;
    if (!report) {
        Debuger::LogError("ArenaSLGManager set-up: no battle report is installed");
        return false;
    }
    const auto& army = ArenaSLGLuaUtil::ArmyTypeAttrData;
    for (const auto& unit : report->units) {
        if (!unit) continue;
        // Actions find their formation by unit id and GetFormation returns the first match, so a
        // second unit with the same id could not be addressed.
        if (GetFormation(unit->unitId)) {
            Debuger::LogError("ArenaSLGManager set-up: duplicate unit id " + std::to_string(unit->unitId));
            return false;
        }
        // A unit whose soldier type needs a timing row the table lacks is left out, with its
        // actions; the battle goes on with the others.
        if (unit->soldierType > 0 && (!army || !army->RowOf(unit->soldierType))) {
            Debuger::LogError("ArenaSLGManager set-up: no army row for soldier type " +
                              std::to_string(unit->soldierType) + ", unit " + std::to_string(unit->unitId) +
                              " is left out");
            continue;
        }
        ArenaSLGFormation* formation = MakeFormationObject(
            CellName(unit->x, unit->y),
            ArenaSLGUtil::GetCoordPos(static_cast<float>(unit->x), static_cast<float>(unit->y)), unit->side);
        formation->Init(unit);
        m_FormationDic.emplace_back(unit->unitId, formation);
    }
    return true;
}

bool ArenaSLGManager::BuildTimeLine() {
    ArenaSLGTimeLine::Input in;
    in.report = ArenaSLGLuaUtil::ReportS2CData.get();
    in.army = ArenaSLGLuaUtil::ArmyTypeAttrData.get();
    // Units left out by CreateFormations answer false here, which lets the builder tell them from
    // units that take part.
    in.hasFormation = [this](int64_t id) { return GetFormation(id) != nullptr; };
    in.unitAddTime = ArenaSLGLuaUtil::unitAddTime;
    in.heroSkills = ArenaSLGLuaUtil::HeroSkillInfoDict;
    ArenaSLGTimeLine::Result built;
    // The members and HeroSkillInfoDict are written only after Build has returned, so a failed
    // build leaves them as they were. Errors other than ArenaSLGError pass on to the handler in
    // Start.
    try {
        built = ArenaSLGTimeLine::Build(in);
    } catch (const ArenaSLGError& e) {
        Debuger::LogError(std::string("ArenaSLGManager set-up: ") + e.what());
        return false;
    }
    m_TimeActionDatas = std::move(built.buckets);
    m_BattleFinishTime = built.finishTime;
    m_ShowResultTime = built.showResultTime;
    ArenaSLGLuaUtil::HeroSkillInfoDict = std::move(built.heroSkills);
    if (ArenaSLGUtil::LogEnable) {
        for (const auto& bucket : m_TimeActionDatas) {
            DebugLog("-- Time  = " + std::to_string(bucket.Time) + " -- ");
            for (const auto& a : bucket.Actions) {
                // snprintf cuts a longer line to fit the buffer, and the casts to long long make
                // the 64-bit ids match %lld on every platform.
                char line[512];
                std::snprintf(line, sizeof line,
                              "UnitId = %lld, ActionType = %d, StartTime = %g, lastTime = %g, StartCoor = (%d, %d), "
                              "endCoord = (%d, %d), targetUnitId = %lld, targetHarm = %lld",
                              static_cast<long long>(a->UnitId), static_cast<int>(a->ActionType), a->StartTime,
                              a->LastTime, a->StartCoord.x, a->StartCoord.y, a->EndCoord.x, a->EndCoord.y,
                              static_cast<long long>(a->TargetUnitId), static_cast<long long>(a->TargetHarm));
                DebugLog(line);
            }
        }
    }
    return true;
}

// Needs an object named "CameraNode" carrying an ArenaSLGCamera, with "Main Camera/SkillCamera"
// beneath it. Both are looked up before either member is set, so a failure does not leave half a
// camera behind.
bool ArenaSLGManager::InitCamera() {
    SceneObject* node = SceneObject::Find("CameraNode");
    ArenaSLGCamera* rig = node ? node->GetComponent<ArenaSLGCamera>() : nullptr;
    if (!rig) {
        Debuger::LogError("ArenaSLGManager set-up: no \"CameraNode\" with an ArenaSLGCamera");
        return false;
    }
    platform::engine::Transform* skill = node->transform().Find("Main Camera/SkillCamera");
    if (!skill) {
        Debuger::LogError("ArenaSLGManager set-up: no \"Main Camera/SkillCamera\" under \"CameraNode\"");
        return false;
    }
    m_Camera = rig;
    m_SkillCamera = skill->sceneObject();
    rig->Init();
    return true;
}

// ---- preview --------------------------------------------------------------------------------

void ArenaSLGManager::BuildPreview() {
    // The load can end after the driver is gone, so the callback holds a reference it can test
    // instead of a bare this.
    platform::engine::Ref<ArenaSLGManager> self(this);
    KDV::Asset::AssetLoader::LoadAssetAsync<FormationPreviewScriptable>(
        ArenaSLGUtil::PreviewFormationDataPath,
        [self](const std::string&, std::shared_ptr<FormationPreviewScriptable> asset, KDV::Asset::AssetHandlePtr h) {
            ArenaSLGManager* driver = self.Get();
            if (!driver) {
                // With no driver left to keep the handle, it is released here or the asset would
                // stay loaded.
                if (h) KDV::Asset::ReleaseAssetHandle(h);
                return;
            }
            // Stored before the asset is tested, so that ClearPreview or OnDestroy releases the
            // handle even when the load gave no asset.
            driver->handle = h;
            if (!asset) return;
            for (size_t i = 0; i < asset->soldiers.size(); ++i) {
                const SoldierInfo& row = asset->soldiers[i];
                auto unit = std::make_shared<SlgBattleReportUnitData>();
                // Preview units have no report ids, so the row index serves: the first row becomes
                // unit 0, the second unit 1.
                unit->unitId = static_cast<int64_t>(i);
                unit->type = 0;
                unit->side = row.side;
                unit->x = row.x;
                unit->y = row.y;
                unit->amount = row.soldierCount;
                unit->soldierType = row.soldierType;
                ArenaSLGFormation* formation = driver->MakeFormationObject(
                    CellName(row.x, row.y),
                    ArenaSLGUtil::GetCoordPos(static_cast<float>(row.x), static_cast<float>(row.y)), row.side);
                formation->InitPreview(unit, row.path, row.soldierCount, row.colNum, row.spaceNum);
                auto& dic = row.side == 1 ? driver->m_OwnFormationDic : driver->m_OtherFormationDic;
                auto& order = row.side == 1 ? driver->m_OwnTypeOrder : driver->m_OtherTypeOrder;
                // Each soldier type is noted once, at its first row. ChangeFormations walks this
                // list, so it follows the order of the asset's rows and not that of the map.
                if (!dic.count(row.soldierType)) order.push_back(row.soldierType);
                dic[row.soldierType].emplace_back(formation);
            }
        });
}

// Moves each formation of types up to 3 to the cell of the formation with the same index in
// another type of its side. With useSoldierType 3, types 1, 2, 3 go to the cells of 2, 3, 1; with
// 2 they go to those of 3, 1, 2; with other values each type goes to its own cells.
void ArenaSLGManager::ChangeFormations(int useSoldierType, int side, float time) {
    auto& dic = side == 1 ? m_OwnFormationDic : m_OtherFormationDic;
    const auto& order = side == 1 ? m_OwnTypeOrder : m_OtherTypeOrder;
    for (int k : order) {
        if (k > 3) continue;
        int target = k;
        if (useSoldierType == 3) {
            target = k % 3 + 1;
        } else if (useSoldierType == 2) {
            // For type 1 this gives 3 % 3 = 0, which the next line turns into 3; type 2 gives 1
            // and type 3 gives 2.
            target = (k + 2) % 3;
            if (target == 0) target = 3;
        }
        auto targets = dic.find(target);
        if (targets == dic.end()) continue;
        // The key comes from the order list, which is filled together with the map, so this lookup
        // does not insert a new entry.
        const auto& movers = dic[k];
        for (size_t i = 0; i < movers.size(); ++i) {
            // The target type needs at least as many formations as the type moving onto it; spare
            // targets are fine. With 3 movers and 2 targets, the first two have been given their
            // moves by the time this throws.
            if (i >= targets->second.size())
                throw ArenaSLGError("ArenaSLGManager.ChangeFormations: soldier type " + std::to_string(target) +
                                    " has no formation " + std::to_string(i));
            ArenaSLGFormation* mover = movers[i].Get();
            ArenaSLGFormation* cell = targets->second[i].Get();
            if (!mover || !cell || !cell->UnitData()) continue;
            mover->ChangePosition(cell->UnitData()->x, cell->UnitData()->y, time);
        }
    }
}

void ArenaSLGManager::ClearPreview() {
    if (handle) {
        KDV::Asset::ReleaseAssetHandle(handle);
        // Emptied after the release so that OnDestroy does not release the same handle again.
        handle.reset();
    }
    for (auto* dic : {&m_OwnFormationDic, &m_OtherFormationDic})
        for (auto& [type, list] : *dic)
            for (auto& f : list)
                if (ArenaSLGFormation* formation = f.Get()) formation->FinishPreview();
}

// Side 1 selects the own formations and any other value the opposing ones. An unknown soldier type
// gives an empty list, and formations that no longer exist are left out.
std::vector<ArenaSLGFormation*> ArenaSLGManager::PreviewFormations(int side, int soldierType) const {
    std::vector<ArenaSLGFormation*> out;
    const auto& dic = side == 1 ? m_OwnFormationDic : m_OtherFormationDic;
    auto it = dic.find(soldierType);
    if (it == dic.end()) return out;
    for (const auto& f : it->second)
        if (ArenaSLGFormation* formation = f.Get()) out.push_back(formation);
    return out;
}

// ---- replay ---------------------------------------------------------------------------------

void ArenaSLGManager::StartPlay() {
    DebugLog("StartBattle!!!");
    // Rewinds the phase and both clocks and drops bullets still in flight. The bucket index is not
    // touched here; FrameStep sets it to 0 when the battle phase begins.
    m_Phase = EPhase::Start;
    m_IsStart = true;
    m_RunTime = 0;
    m_BattleRunTime = 0;
    m_Bullets.clear();
    PrepareBulletPools();
}

void ArenaSLGManager::PrepareBulletPools() {
    struct PoolAsset {
        std::string path;
        int preload;
        // Left empty, the pool keeps its own default for limitAmount.
        std::optional<int> limit;
    };
    std::vector<PoolAsset> assets = {{ArenaSLGUtil::kArcherBulletPath, 24, 192},
                                     {ArenaSLGUtil::kBallistaBulletPath, 4, std::nullopt},
                                     {ArenaSLGUtil::kBallistaBulletHitPath, 4, std::nullopt}};
    if (const auto& report = ArenaSLGLuaUtil::ReportS2CData) {
        auto& heroSkills = Formation::SkillEvent::HeroSkillEventDataParse::Instance();
        for (const auto& unit : report->units) {
            if (!unit || unit->heroId <= 0) continue;
            const auto* records = heroSkills.GetHeroSkillsByHeroId(unit->heroId);
            if (!records) continue;
            for (const auto& r : *records)
                if (r.eventId == 1 && r.targetType == 2) assets.push_back({r.effectResPath, 24, 192});
        }
    }
    for (const auto& asset : assets) {
        KDV::Asset::AssetManager::ArenaSLG().Get(
            asset.path, [asset](std::shared_ptr<platform::bundles::TemplateAsset> tree) {
                if (!tree) return;
                PoolManager* pools = PoolManager::Instance();
                if (!pools) return;
                platform::engine::SpawnPool* pool = pools->Get(ArenaSLGUtil::kBulletPoolName, true);
                const std::string entry = EntryNameOf(asset.path);
                // Keeps a repeated path, or a second StartPlay, from adding the same pool twice.
                // Pools are told apart by entry name alone, so of two paths with the same file
                // name the first to load provides the copies.
                if (!pool || pool->GetPrefabPool(entry)) return;
                // The pool's template copy waits inactive under the pool and goes with it.
                SceneObject* prefab = tree->Instantiate(&pool->transform());
                if (!prefab) return;
                prefab->SetName(entry);
                prefab->SetActive(false);
                auto sub = std::make_shared<platform::engine::PrefabPool>(prefab);
                sub->preloadAmount = asset.preload;
                sub->preloadTime = true;
                sub->preloadFrames = kPoolPreloadFrames;
                if (asset.limit) sub->limitAmount = *asset.limit;
                sub->limitInstances = false;
                pools->CreatePool(ArenaSLGUtil::kBulletPoolName, sub);
            });
    }
}

void ArenaSLGManager::Update() {
    // After a skip the clocks stop, and bullets in flight stop with them.
    if (!m_IsStart || m_IsBattleSkip) return;
    FrameStep(platform::engine::Time::deltaTime());
}

// Advances the replay by dt seconds and changes phase at most once per call, so even a very long
// frame passes through the phases one at a time. m_RunTime counts from StartPlay, while
// m_BattleRunTime counts only during the battle phase.
void ArenaSLGManager::FrameStep(float dt) {
    m_RunTime += dt;
    switch (m_Phase) {
        case EPhase::Start:
            if (m_RunTime >= ArenaSLGUtil::kPrepareTime + m_DelayStartTime) {
                DebugLog("准备,  播放准备动画");
                m_Phase = EPhase::Prepare;
                m_BattleRunTime = 0;
                for (ArenaSLGFormation* f : Formations()) f->PrepareBattle();
                MoveBullets(dt);
                return;
            }
            break;
        case EPhase::Prepare:
            if (m_RunTime >= ArenaSLGUtil::kStartBattleTime + m_DelayStartTime) {
                DebugLog("开始战斗, 移动");
                m_Phase = EPhase::Battle;
                for (ArenaSLGFormation* f : Formations()) f->StartBattle();
                // The index must be 0 before RunBucket is called below. The battle clock is still
                // at 0 at that point, so this first call can only run a bucket whose time is 0 or
                // less.
                m_BattleRunIndex = 0;
                if (ArenaSLGCamera* rig = m_Camera.Get()) rig->SetTargetFov();
                RaiseGlobal(GlobalEventType::ArenaSLGBattleStart);
                RunBucket();
            }
            break;
        case EPhase::Battle:
            m_BattleRunTime += dt;
            // Once the finish time is reached no further bucket is run, so what is to be seen has
            // to be due before it.
            if (m_BattleRunTime < m_BattleFinishTime) {
                RunBucket();
            } else {
                m_Phase = EPhase::BattleFinish;
                FinishBattle();
            }
            break;
        case EPhase::BattleFinish:
            // Measured on the clock that started with StartPlay, not on the battle clock.
            if (m_RunTime > m_ShowResultTime) {
                if (SceneObject* skill = m_SkillCamera.Get()) skill->SetActive(false);
                RaiseGlobal(GlobalEventType::ArenaSLGShowResult);
                m_Phase = EPhase::ShowResultPanel;
            }
            break;
        case EPhase::ShowResultPanel: break;
    }
    MoveBullets(dt);
}

void ArenaSLGManager::RunBucket() {
    if (m_BattleRunIndex < 0 || static_cast<size_t>(m_BattleRunIndex) >= m_TimeActionDatas.size()) return;
    const TimeUnitData& bucket = m_TimeActionDatas[static_cast<size_t>(m_BattleRunIndex)];
    if (bucket.Time > m_BattleRunTime) return;
    if (ArenaSLGUtil::LogEnable) {
        char line[256];
        std::snprintf(line, sizeof line,
                      "------------------------当前战斗时间 %g   | BattleTime = %g  ActionNum = %zu "
                      "------------------------",
                      bucket.Time, m_BattleRunTime, bucket.Actions.size());
        DebugLog(line);
    }
    // Advanced before the actions run, so the bucket counts as done even if a handler throws or
    // steps the driver again.
    ++m_BattleRunIndex;
    // A copy: an action's handlers may reach the driver again.
    const auto actions = bucket.Actions;
    for (const auto& action : actions)
        if (ArenaSLGFormation* formation = GetFormation(action->UnitId)) formation->ExecuteAction(action);
}

void ArenaSLGManager::FinishBattle() {
    const auto& report = ArenaSLGLuaUtil::ReportS2CData;
    // Without a report, as can happen in a preview, winSide is 0. A formation without unit data is
    // told that it lost.
    const int winSide = report ? report->winSide : 0;
    for (ArenaSLGFormation* f : Formations()) f->BattleFinish(f->UnitData() && f->UnitData()->side == winSide);
    RaiseGlobal(GlobalEventType::ArenaSLGBattleFinish);
    if (!ArenaSLGUtil::LogEnable) return;
    for (ArenaSLGFormation* f : Formations()) {
        // A check on the replay: the losing side is expected to have no live units left, so a
        // loser that still has some is logged.
        if (f->IsWin() || f->LiveUnits().empty()) continue;
        DebugLog("[Error] UnitId = " + std::to_string(f->UnitData()->unitId) +
                 " IsFail But LiveUnitNum = " + std::to_string(f->LiveUnits().size()) + " !!! ");
    }
}

void ArenaSLGManager::MoveBullets(float dt) {
    // Copies, last to first: a bullet's hit may fire the next one into the list.
    const auto flying = m_Bullets;
    for (auto it = flying.rbegin(); it != flying.rend(); ++it) (*it)->Update(dt);
    // Walks the live list backwards so that erasing does not skip an entry. The repeated bounds
    // test and the search by pointer keep this right if CheckFinish changes the list, and the
    // local copy of the pointer outlives the erase.
    for (size_t i = m_Bullets.size(); i-- > 0;) {
        if (i >= m_Bullets.size()) continue;
        BulletPtr bullet = m_Bullets[i];
        if (bullet->CheckFinish()) {
            auto at = std::find(m_Bullets.begin(), m_Bullets.end(), bullet);
            if (at != m_Bullets.end()) m_Bullets.erase(at);
        }
    }
}

void ArenaSLGManager::OnBattleSkip(const EventArg&, const EventArg&, const EventArg&, const EventArg&) {
    // Update does nothing from here on, so the phase stays where it was and ArenaSLGShowResult is
    // not raised by this driver after a skip.
    m_IsBattleSkip = true;
    FinishBattle();
    if (SceneObject* skill = m_SkillCamera.Get()) skill->SetActive(false);
}

void ArenaSLGManager::AddBullet(BulletPtr bullet) {
    // Null bullets are dropped here, which is why MoveBullets can use its entries without testing
    // them.
    if (bullet) m_Bullets.push_back(std::move(bullet));
}

// ---- queries and teardown -------------------------------------------------------------------

ArenaSLGFormation* ArenaSLGManager::GetFormation(int64_t unitId) const {
    // A linear search in report order. A formation that has been destroyed gives null, just like
    // an unknown id, so callers treat both alike.
    for (const auto& [id, f] : m_FormationDic)
        if (id == unitId) return f.Get();
    return nullptr;
}

std::vector<ArenaSLGFormation*> ArenaSLGManager::Formations() const {
    // Returns a fresh list of the formations still alive, in the order they were created, so
    // callers can loop over it while the driver's own list changes.
    std::vector<ArenaSLGFormation*> out;
    out.reserve(m_FormationDic.size());
    for (const auto& [id, f] : m_FormationDic)
        if (ArenaSLGFormation* formation = f.Get()) out.push_back(formation);
    return out;
}

ArenaSLGUnit* ArenaSLGManager::RanGetLiveUnit(int64_t unitId) {
    ArenaSLGFormation* formation = GetFormation(unitId);
    // Null for an unknown unit, so callers have to test the result.
    return formation ? formation->RanGetLiveUnit() : nullptr;
}

ArenaSLGCamera* ArenaSLGManager::SLGCamera() const { return m_Camera.Get(); }

SceneObject* ArenaSLGManager::SkillCamera() const { return m_SkillCamera.Get(); }

void ArenaSLGManager::Finish() {
    // Picks the teardown by the current mode, so IsPreview must still have the value it had at
    // set-up. The formations finish first, while the loaded assets and the bullet pool still
    // exist.
    if (ArenaSLGLuaUtil::IsPreview) {
        ClearPreview();
    } else {
        for (ArenaSLGFormation* f : Formations()) f->Finish();
    }
    if (m_ListeningSkip) {
        GlobalEventManager::RemoveListener(GlobalEventType::ArenaSLGBattleSkip, m_SkipListener);
        // Cleared so that OnDestroy, coming after Finish, does not remove the listener a second
        // time.
        m_ListeningSkip = false;
    }
    KDV::Asset::AssetManager::ArenaSLG().ReleaseAll(false);
    if (PoolManager* pools = PoolManager::Instance()) pools->DestroyPool(ArenaSLGUtil::kBulletPoolName);
}

void ArenaSLGManager::OnDestroy() {
    // Left without Finish (the scene went away): stop hearing the skip.
    if (m_ListeningSkip) {
        GlobalEventManager::RemoveListener(GlobalEventType::ArenaSLGBattleSkip, m_SkipListener);
        m_ListeningSkip = false;
    }
    // Still set only if a preview ended without Finish, since ClearPreview empties it.
    if (handle) {
        KDV::Asset::ReleaseAssetHandle(handle);
        handle.reset();
    }
}

}  // namespace ArenaSLG
