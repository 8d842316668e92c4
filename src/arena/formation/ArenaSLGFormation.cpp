/*
 * Turns one battle unit's report data into soldiers and an optional hero in the scene, then
 * answers queries about them. Init stores the data, loads and checks the template, requests the
 * models and starts listening for HP events. Models arrive through callbacks, which place them
 * relative to the unit's cell and record them with OnAddUnitFinish. InitPreview shares the
 * spawning path but uses no template, HP or listeners. Finish, or OnDestroy when Finish was not
 * called, takes back the listeners and the template handle.
 */
#include "arena/formation/ArenaSLGFormation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "arena/battle/ArenaSLGLuaUtil.h"
#include "arena/battle/ArenaSLGManager.h"
#include "arena/battle/ArenaSLGUtil.h"
#include "arena/formation/ArenaFormTemplate.h"
#include "arena/formation/RectangleFormation.h"
#include "arena/skills/EffectComp.h"
#include "arena/skills/FormationSkillComp.h"
#include "arena/units/ArenaSLGHero.h"
#include "arena/units/ArenaSLGUnit.h"
#include "arena/units/ESolider.h"
#include "arena/units/HurtComp.h"
#include "assets/AssetLoader.h"
#include "assets/AssetManager.h"
#include "core/AutoDestroy.h"
#include "core/Debuger.h"
#include "core/events/CSEventManager.h"
#include "core/events/GlobalEventManager.h"
#include "lua/LuaNew.h"
#include "platform/bundles/AssetHandle.h"
#include "platform/bundles/TemplateAsset.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/script/LuaCall.h"

namespace ArenaSLG {

namespace {

using platform::engine::SceneObject;
using platform::engine::Transform;
using platform::engine::Vector3;

constexpr const char* kHeroLuaPath = "ScriptsLua/Logic/UI/Panel/Arena/SLG/ArenaSLGLuaUtils.lua.txt";
constexpr const char* kPortalPath = "CountRunner/Effect/FX_Monster_Portal_01.prefab";
constexpr float kPortalLifeTime = 5;
constexpr float kRiseTime = 1;
// More soldiers than this in one template is refused (a template is outside input).
constexpr int kMaxSoldiers = 256;

// An empty string counts as blank too. The unsigned char parameter matters: isspace is undefined
// for negative values, which a plain char can hold.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// May be null, so callers test the result before asking for a formation.
ArenaSLGManager* Driver() { return ArenaSLGManager::GetInstance(); }

}  // namespace

ArenaSLGFormation::ArenaSLGFormation() : mFormationCompMgr(std::make_unique<UnitCompManager>()) {
    // Bound once and kept as members, so that adding and removing a listener use the same
    // delegate.
    m_ClientHpListener = Delegate<int64_t, int, float>::Bind(this, &ArenaSLGFormation::OnClientHpChange);
    m_ServerHpListener = Delegate<ActionPtr>::Bind(this, &ArenaSLGFormation::OnServerHpChange);
}

ArenaSLGFormation::~ArenaSLGFormation() = default;

// ---- set-up ---------------------------------------------------------------------------------

Vector3 ArenaSLGFormation::GridToWorld(const Vector3& grid) const {
    // Grid positions are local to the formation's parent; without a parent they already are world
    // positions.
    Transform* parent = transform().parent();
    return parent ? parent->TransformPoint(grid) : grid;
}

Vector3 ArenaSLGFormation::CellPos() const {
    return ArenaSLGUtil::GetCoordPos(static_cast<float>(m_UnitData->x), static_cast<float>(m_UnitData->y));
}

// The order of steps matters. LoadTemplate and CellPos read m_UnitData, WriteAttackCD needs the
// loaded template, and the spawning below needs a template that passed its check. Null data
// returns at once and leaves the formation untouched, without listeners.
void ArenaSLGFormation::Init(std::shared_ptr<SlgBattleReportUnitData> unitData) {
    if (!unitData) return;
    m_UnitData = std::move(unitData);
    const float hp = static_cast<float>(m_UnitData->GetUnitHp());
    m_ServerHp = m_ClientHp = m_UnitTotalHp = hp;
    m_OnceDamage = 0;
    LoadTemplate();
    m_Coord = {m_UnitData->x, m_UnitData->y};
    m_TargetLocalPos = CellPos();
    WriteAttackCD();

    const auto& report = ArenaSLGLuaUtil::ReportS2CData;
    // Units arrive by transmission only when a report of a positive type exists and the unit
    // itself asks for it. The delay comes in milliseconds: 1500 becomes 1.5 seconds.
    const bool transmit = report && report->reportType > 0 && m_UnitData->transmit > 0;
    const float transmitTime = static_cast<float>(m_UnitData->heroSkillTimeInit) / 1000.0f;
    if (m_TemplateCfg) {
        const int type = m_UnitData->soldierType;
        if (ArenaSLGUtil::IsGroupSolider(type)) {
            // A positive hero id is looked up by script; otherwise a HeroPath in the template
            // still gives a hero, marked by the id -1. The hero must come before the soldiers,
            // because CreateHeroUnit sets m_hasHero and the block layout reads it.
            if (m_UnitData->heroId > 0)
                CreateHeroUnit(m_UnitData->heroId, transmit, transmitTime, m_UnitData->heroSkin);
            else if (!m_TemplateCfg->HeroPath.empty()) CreateHeroUnit(-1, transmit, transmitTime, m_UnitData->heroSkin);
            CreateGroupSolider(transmit, transmitTime);
        } else if (type > 0) {
            // Other positive types are a single object rather than a block; a type that is neither
            // grouped nor positive spawns nothing.
            CreateBallista();
        }
    }
    // Runs even when the template was refused, so such a formation has no units but still hears HP
    // events. The flag records the registration for Finish and OnDestroy.
    CSEventManager::AddListener(CSEventType::ArenaSLGClientHp, m_ClientHpListener);
    CSEventManager::AddListener(CSEventType::ArenaSLGServerHp, m_ServerHpListener);
    m_Listening = true;
    AddComponents();
}

void ArenaSLGFormation::LoadTemplate() {
    const std::string path = ArenaSLGUtil::GetFormationTemplate(m_UnitData->soldierType, m_UnitData->type);
    // The test after this call reads m_TemplateCfg, so the callback has to have run by the time
    // LoadAsset returns.
    KDV::Asset::AssetLoader::LoadAsset<ArenaFormTemplate>(
        path, [this](const std::string&, std::shared_ptr<ArenaFormTemplate> asset, KDV::Asset::AssetHandlePtr h) {
            if (!asset) {
                // A failed load can still bring a handle; it is released here because no member
                // takes it over.
                if (h) KDV::Asset::ReleaseAssetHandle(h);
                return;
            }
            m_TemplateCfg = std::move(asset);
            m_TemplateHandle = std::move(h);
        });
    if (!m_TemplateCfg) {
        Debuger::LogError("file path is invalid: " + path);
        return;
    }
    // A refused template is released, which leaves m_TemplateCfg null. Init takes that as the sign
    // to spawn nothing.
    if (std::string why = TemplateFault(*m_TemplateCfg, *m_UnitData); !why.empty()) {
        Debuger::LogError("ArenaFormTemplate " + path + " refused for unit " + std::to_string(m_UnitData->unitId) +
                          ": " + why);
        ReleaseTemplate();
    }
}

// Returns an empty string for a usable template, otherwise the reason for the log. The soldier
// count and column checks come before the exit for type 12, so they hold for monster blocks too;
// only the point count is skipped there.
std::string ArenaSLGFormation::TemplateFault(const ArenaFormTemplate& t, const SlgBattleReportUnitData& unit) {
    if (t.SoliderNum < 0 || t.SoliderNum > kMaxSoldiers)
        return "SoliderNum " + std::to_string(t.SoliderNum) + " out of range";
    const int type = unit.soldierType;
    if (ArenaSLGUtil::IsGroupSolider(type) && t.FormationColumnNum <= 0) return "FormationColumnNum is not positive";
    // A monster block refills its points from its layout.
    if (unit.type == 12) return {};
    // A block needs one point per soldier, a single object needs one, and anything else none. With
    // 12 soldiers, no hero and 10 entries in MeleePt_NoHero, the template is refused.
    const int fighters = ArenaSLGUtil::IsGroupSolider(type) ? t.SoliderNum : (type > 0 ? 1 : 0);
    const auto& points = unit.heroId != 0 ? t.MeleePt : t.MeleePt_NoHero;
    if (static_cast<int>(points.size()) < fighters)
        return std::string(unit.heroId != 0 ? "MeleePt" : "MeleePt_NoHero") + " has " + std::to_string(points.size()) +
               " points for " + std::to_string(fighters) + " soldiers";
    return {};
}

// Drops this formation's reference to the asset before giving back its handle. Both members end up
// empty, so a second call, as when OnDestroy follows Finish, does nothing.
void ArenaSLGFormation::ReleaseTemplate() {
    m_TemplateCfg.reset();
    if (m_TemplateHandle) KDV::Asset::ReleaseAssetHandle(m_TemplateHandle);
    m_TemplateHandle.reset();
}

void ArenaSLGFormation::WriteAttackCD() {
    const auto& army = ArenaSLGLuaUtil::ArmyTypeAttrData;
    const ArmyTypeAttrItemData* row = army ? army->RowOf(m_UnitData->soldierType) : nullptr;
    if (!row) {
        Debuger::LogError("ArenaSLGFormation: no army row for soldier type " + std::to_string(m_UnitData->soldierType) +
                          " of unit " + std::to_string(m_UnitData->unitId));
        return;
    }
    // The table holds milliseconds, so 1500 is stored as 1.5. The value replaces the one read from
    // the asset, which is shared with other formations; without a table row the asset's own value
    // stays.
    if (m_TemplateCfg) m_TemplateCfg->AttackCD = static_cast<float>(row->AttackCD) / 1000.0f;
}

// Comes last in Init, so both components start on a formation whose data and HP are already set.
void ArenaSLGFormation::AddComponents() {
    mFormationCompMgr->AddComponent<Formation::Comp::EffectComp>()->Init(this);
    mFormationCompMgr->AddComponent<Formation::Comp::FormationSkillComp>()->Init(this);
}

// Finds the model for a hero and reports success by its result. The id -1 takes the template's
// path and leaves scale alone; other ids of 0 or below fail. For a real hero a script supplies the
// path and, optionally, the scale, and scale keeps the caller's value when the script gives none.
bool ArenaSLGFormation::HeroModel(int heroId, const std::string& heroSkin, std::string& path, Vector3& scale) {
    if (heroId == -1) {
        path = m_TemplateCfg->HeroPath;
        return true;
    }
    if (heroId <= 0) return false;
    auto script = KDV::Lua::LuaNew::GetLuaNewTable(kHeroLuaPath, sceneObject(), true);
    if (!script.Valid() || !script.IsTable()) return false;
    try {
        platform::script::LuaRef fn = script.Get("GetHeroModelPath");
        if (!fn.IsFunction()) return false;
        // The script table is passed first, as the self argument of a Lua method. Both results are
        // optional, so nil can be told apart from a value.
        auto [modelPath, scales] =
            platform::script::CallResults<std::optional<std::string>, std::optional<std::vector<float>>>(
                fn, script, heroId, heroSkin);
        if (!modelPath) return false;
        path = *modelPath;
        if (scales) {
            if (scales->size() >= 3) scale = {(*scales)[0], (*scales)[1], (*scales)[2]};
            else
                Debuger::LogError("GetHeroModelPath: the scale of hero " + std::to_string(heroId) + " has " +
                                  std::to_string(scales->size()) + " entries, not 3; the model keeps its scale");
        }
        // An unusable scale does not spoil the result: the path alone is enough to create the
        // hero.
        return true;
    } catch (const std::exception& e) {
        // A script error or a result of the wrong type ends here, so the battle goes on without
        // this hero.
        Debuger::LogError("GetHeroModelPath of hero " + std::to_string(heroId) + ": " + e.what());
        return false;
    }
}

void ArenaSLGFormation::CreateHeroUnit(int heroId, bool transmit, float transmitTime, const std::string& heroSkin) {
    Vector3 scale{0, 0, 0};
    std::string path;
    if (!HeroModel(heroId, heroSkin, path, scale) || IsBlank(path)) return;
    // Set as soon as a model path is known, without waiting for the object, because the soldiers'
    // layout is computed right after this call.
    m_hasHero = true;
    // Loading may finish after the formation is gone, so the callback holds a weak reference and
    // checks it before use.
    platform::engine::Ref<ArenaSLGFormation> self(this);
    KDV::Asset::AssetManager::ArenaSLG().GetInstance(path, [self, heroId, scale, transmit,
                                                            transmitTime](SceneObject* go) {
        ArenaSLGFormation* formation = self.Get();
        if (!formation || !formation->m_UnitData) {
            // Arrived after the battle was left.
            SceneObject::Destroy(go);
            return;
        }
        formation->PlaceUnitObject(*go, -1, {0, 0, 0});
        auto* hero = dynamic_cast<ArenaSLGHero*>(ArenaSLGUtil::AddSoliderScript(go, static_cast<int>(ESolider::Hero)));
        if (!hero) return;
        hero->Init(formation, 0, -1, true);
        hero->SetHeroID(heroId);
        hero->SetUnitLocalPos({0, 0, 0});
        go->transform().SetLocalPosition(formation->CellPos());
        // The scale starts as {0, 0, 0}; a y still at 0 means none was supplied, and the model
        // keeps its own.
        if (scale.x >= 0 && scale.y > 0) go->transform().SetLocalScale(scale);
        formation->AddHeroRing(hero);
        // The hero starts one unit deeper than the soldiers but rises in the same time, so it
        // climbs faster.
        if (transmit) formation->Rise(go, -4, transmitTime);
        formation->OnAddUnitFinish(hero);
    });
}

void ArenaSLGFormation::AddHeroRing(ArenaSLGUnit* hero) {
    platform::engine::Ref<ArenaSLGUnit> weakHero(hero);
    KDV::Asset::AssetManager::ArenaSLG().GetSmart(ArenaSLGUtil::KHeroLightRing,
                                                  [weakHero](std::shared_ptr<platform::bundles::TemplateAsset> ring) {
                                                      ArenaSLGUnit* h = weakHero.Get();
                                                      if (!ring || !h) return;
                                                      SceneObject* copy = ring->Instantiate(&h->transform());
                                                      if (!copy) return;
                                                      copy->transform().SetLocalPosition({0, 0, 0});
                                                      // Cancels the hero's own scale so the ring has the
                                                      // same world size on any hero: at a hero scale of 2
                                                      // the local scale is 0.1, which shows as 0.2. A hero
                                                      // scale of 0 skips the division.
                                                      const float heroScale = h->transform().lossyScale().x;
                                                      const float s = heroScale != 0 ? 0.2f / heroScale : 0.2f;
                                                      copy->transform().SetLocalScale({s, s, s});
                                                  });
}

// Units become siblings of the formation, not its children, so CellPos applies directly as their
// local position and moving the formation's transform does not carry them along. The index ends
// the object's name: soldier 3 of unit 7 is "Unit_7_0_3", and the hero, with index -1, is
// "Unit_7_0_-1".
void ArenaSLGFormation::PlaceUnitObject(SceneObject& go, int index, const Vector3& offset) {
    go.transform().SetParent(transform().parent(), false);
    go.transform().SetLocalEulerAngles(ArenaSLGUtil::GetTeamAngle(m_UnitData->side));
    go.SetName("Unit_" + std::to_string(m_UnitData->unitId) + "_0_" + std::to_string(index));
    go.transform().SetLocalPosition(CellPos() + offset);
}

std::vector<Vector3> ArenaSLGFormation::BlockOffsets(int columns, float spacing, int amount) const {
    // The layout depends on m_hasHero and on the side, so both must be settled before this is
    // called.
    RectangleFormation layout(columns, spacing, m_hasHero, m_UnitData->side != 1);
    return layout.GetPositions(amount);
}

void ArenaSLGFormation::CreateGroupSolider(bool transmit, float transmitTime) {
    ArenaFormTemplate& t = *m_TemplateCfg;
    const std::vector<Vector3> offsets = BlockOffsets(t.FormationColumnNum, t.UnitSpacing, t.SoliderNum);
    if (m_UnitData->type == 12) {
        // Monster blocks fight from their own layout, mirrored in x: an offset of (1, 0, 2)
        // becomes the point (-1, 0, 2). Clearing first keeps the points from piling up when the
        // shared template is used again, and both lists get the same points, so the presence of a
        // hero makes no difference.
        t.MeleePt.clear();
        for (const Vector3& o : offsets) t.MeleePt.push_back({-o.x, o.y, o.z});
        t.MeleePt_NoHero = t.MeleePt;
    }
    if (transmit) {
        platform::engine::Ref<ArenaSLGFormation> self(this);
        // Uses the same delay as the soldiers' rise, so the portal is requested as they start to
        // come up.
        StartRoutine(AfterUnscaled(transmitTime, [self] {
            if (ArenaSLGFormation* f = self.Get()) f->ShowTransmitEffect();
        }));
    }
    const std::string& model = m_UnitData->side == 1 ? t.SoliderSelfPath : t.SoliderEnemyPath;
    // The second condition guards the index in case the layout returns fewer positions than were
    // asked for.
    for (int i = 0; i < t.SoliderNum && static_cast<size_t>(i) < offsets.size(); ++i)
        SpawnSoldier(model, i, offsets[static_cast<size_t>(i)], transmit, transmitTime, false);
}

// Requests one soldier for a battle or a preview; only the Init variant differs. Everything the
// callback needs is captured by value, since it may run after the caller's locals are gone.
void ArenaSLGFormation::SpawnSoldier(const std::string& model, int index, const Vector3& offset, bool transmit,
                                     float transmitTime, bool preview) {
    platform::engine::Ref<ArenaSLGFormation> self(this);
    KDV::Asset::AssetManager::ArenaSLG().GetInstance(
        model, [self, index, offset, transmit, transmitTime, preview](SceneObject* go) {
            ArenaSLGFormation* formation = self.Get();
            // The object has no owner if the formation or its data is gone, so it is destroyed
            // here.
            if (!formation || !formation->m_UnitData) {
                SceneObject::Destroy(go);
                return;
            }
            formation->PlaceUnitObject(*go, index, offset);
            auto* unit =
                dynamic_cast<ArenaSLGUnit*>(ArenaSLGUtil::AddSoliderScript(go, formation->m_UnitData->soldierType));
            if (!unit) return;
            if (preview) unit->InitPreview(formation, 0, index, false, true);
            else unit->Init(formation, 0, index);
            unit->SetUnitLocalPos(offset);
            // Must come before Rise, which keeps x and z from this position and replaces only the
            // height.
            go->transform().SetLocalPosition(formation->CellPos() + offset);
            if (transmit) formation->Rise(go, -3, transmitTime);
            formation->OnAddUnitFinish(unit);
        });
}

void ArenaSLGFormation::CreateBallista() {
    const ArenaFormTemplate& t = *m_TemplateCfg;
    const int type = m_UnitData->soldierType;
    float z = 0;
    // A boss stands 4 units ahead of its cell: +4 in z for side 1 and -4 for the other, the
    // opposite of the direction in GetFleeTargetPos.
    if (type == static_cast<int>(ESolider::Boss)) z = m_UnitData->side == 1 ? 4.0f : -4.0f;
    SpawnSoldier(m_UnitData->side == 1 ? t.SoliderSelfPath : t.SoliderEnemyPath, 0, {0, 0, z}, false, 0, false);
}

void ArenaSLGFormation::ShowTransmitEffect() {
    platform::engine::Ref<ArenaSLGFormation> self(this);
    KDV::Asset::AssetManager::ArenaSLG().GetSmart(kPortalPath,
                                                  [self](std::shared_ptr<platform::bundles::TemplateAsset> portal) {
                                                      ArenaSLGFormation* f = self.Get();
                                                      if (!portal || !f) return;
                                                      SceneObject* copy = portal->Instantiate(f->transform().parent());
                                                      if (!copy) return;
                                                      // The copy hangs under the formation's parent, so it
                                                      // is put at the formation by world position instead
                                                      // of a local offset.
                                                      copy->transform().SetPosition(f->transform().position());
                                                      copy->AddComponent<AutoDestroy>()->time = kPortalLifeTime;
                                                  });
}

// Sinks the object at once, so it waits below ground during the delay, and leaves the climb to the
// routine.
void ArenaSLGFormation::Rise(SceneObject* go, float depth, float delay) {
    Vector3 p = go->transform().localPosition();
    p.y = depth;
    go->transform().SetLocalPosition(p);
    StartRoutine(RiseRoutine(platform::engine::Ref<SceneObject>(go), depth, delay));
}

// Lifts the object from depth to local height 0 over kRiseTime. From -3, a quarter of the way
// through, it stands at -2.25. The reference is taken by value because the routine outlives the
// call that started it.
platform::engine::Routine ArenaSLGFormation::RiseRoutine(platform::engine::Ref<SceneObject> go, float depth,
                                                         float delay) {
    // Unscaled time: the arrival ignores the game's time scale.
    co_await platform::engine::WaitForSecondsRealtime{delay};
    float risen = 0;
    while (risen < kRiseTime) {
        co_await platform::engine::NextFrame{};
        // Capped at kRiseTime, so a long last frame ends exactly at height 0 instead of
        // overshooting.
        risen = std::min(kRiseTime, risen + platform::engine::Time::unscaledDeltaTime());
        // Looked up again after each wait, since the unit may be removed between frames. Its
        // position is also read afresh and only y is changed, so sideways movement during the rise
        // is kept.
        SceneObject* obj = go.Get();
        if (!obj) co_return;
        Vector3 p = obj->transform().localPosition();
        p.y = depth * (1 - risen / kRiseTime);
        obj->transform().SetLocalPosition(p);
    }
}

// The action is taken by value so that the suspended routine owns it; a reference could dangle
// before the delay is over.
platform::engine::Routine ArenaSLGFormation::AfterUnscaled(float delay, std::function<void()> action) {
    co_await platform::engine::WaitForSecondsRealtime{delay};
    action();
}

// Shows a block from values the caller supplies instead of a template. HP, components and event
// listeners are not set up, which is why FinishPreview has less to undo than Finish.
void ArenaSLGFormation::InitPreview(std::shared_ptr<SlgBattleReportUnitData> unitData, const std::string& modelPath,
                                    int amount, int colNum, float spaceNum) {
    if (!unitData) return;
    m_UnitData = std::move(unitData);
    m_Coord = {m_UnitData->x, m_UnitData->y};
    m_TargetLocalPos = CellPos();
    const std::vector<Vector3> offsets = BlockOffsets(colNum, spaceNum, amount);
    for (int i = 0; i < amount && static_cast<size_t>(i) < offsets.size(); ++i)
        SpawnSoldier(modelPath, i, offsets[static_cast<size_t>(i)], false, 0, true);
}

void ArenaSLGFormation::OnAddUnitFinish(ArenaSLGUnit* unit) {
    if (!unit) return;
    // The hero is kept out of m_LiveUnits, so random picks and the formation's centre consider
    // soldiers only. Hero and soldiers alike are grouped in m_RanUnits by their RanFrame() value.
    if (unit->IsHero()) m_HeroUnit = unit;
    else m_LiveUnits.emplace_back(unit);
    m_RanUnits[unit->RanFrame()].emplace_back(unit);
}

// Clearing m_Listening keeps a later OnDestroy from removing the listeners a second time.
void ArenaSLGFormation::Finish() {
    if (m_Listening) {
        CSEventManager::RemoveListener(CSEventType::ArenaSLGClientHp, m_ClientHpListener);
        CSEventManager::RemoveListener(CSEventType::ArenaSLGServerHp, m_ServerHpListener);
        m_Listening = false;
    }
    mFormationCompMgr->Dispose();
    ReleaseTemplate();
}

void ArenaSLGFormation::FinishPreview() { mFormationCompMgr->Dispose(); }

void ArenaSLGFormation::OnDestroy() {
    // Gone without Finish (the scene went away): hear nothing more.
    if (m_Listening) {
        CSEventManager::RemoveListener(CSEventType::ArenaSLGClientHp, m_ClientHpListener);
        CSEventManager::RemoveListener(CSEventType::ArenaSLGServerHp, m_ServerHpListener);
        m_Listening = false;
    }
    ReleaseTemplate();
}

// ---- queries --------------------------------------------------------------------------------

ArenaSLGUnit* ArenaSLGFormation::HeroUnit() const { return m_HeroUnit.Get(); }

void ArenaSLGFormation::DropGoneUnits() {
    // References to destroyed units test as empty; the rest keep their order.
    m_LiveUnits.erase(std::remove_if(m_LiveUnits.begin(), m_LiveUnits.end(), [](const UnitRef& u) { return !u; }),
                      m_LiveUnits.end());
}

// Skips units that are gone but leaves their entries in the list, as this query is const;
// DropGoneUnits does the removing.
std::vector<ArenaSLGUnit*> ArenaSLGFormation::LiveList() const {
    std::vector<ArenaSLGUnit*> out;
    out.reserve(m_LiveUnits.size());
    for (const auto& u : m_LiveUnits)
        if (ArenaSLGUnit* unit = u.Get()) out.push_back(unit);
    return out;
}

ArenaSLGUnit* ArenaSLGFormation::RanGetLiveUnit() {
    // Purging first means the random index is drawn over existing units only, so an empty entry
    // cannot be picked.
    DropGoneUnits();
    if (m_LiveUnits.empty()) return nullptr;
    const int index = ArenaSLGUtil::Random().Next(static_cast<int>(m_LiveUnits.size()));
    return m_LiveUnits[static_cast<size_t>(index)].Get();
}

// Gives the middle of the soldiers' bounding box in x and z, not their average: x positions 0, 1
// and 5 give 2.5, not 2. The height is that of the lowest soldier. With no soldiers left, the
// formation's own position is used.
Vector3 ArenaSLGFormation::FormationCenter() const {
    const auto live = LiveList();
    if (live.empty()) return transform().position();
    Vector3 lo = live.front()->transform().position(), hi = lo;
    for (ArenaSLGUnit* u : live) {
        const Vector3 p = u->transform().position();
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {(lo.x + hi.x) / 2, lo.y, (lo.z + hi.z) / 2};
}

int ArenaSLGFormation::GetFormationSkillId() const {
    return m_UnitData ? ArenaSLGUtil::GetFormationSkillId(m_UnitData->soldierType) : 0;
}

int ArenaSLGFormation::SoldierType() const { return m_UnitData ? m_UnitData->soldierType : 0; }

int64_t ArenaSLGFormation::UnitId() const { return m_UnitData ? m_UnitData->unitId : 0; }

// There is a target only while the current action is an attack. The result can be null during an
// attack too, when the driver is missing, so callers must check it.
ArenaSLGFormation* ArenaSLGFormation::GetTargetFormation() const {
    if (!m_CurrentAction || m_CurrentAction->ActionType != EActionType::Attack) return nullptr;
    ArenaSLGManager* driver = Driver();
    return driver ? driver->GetFormation(m_CurrentAction->TargetUnitId) : nullptr;
}

// Files the attacker under its soldier type, once however often it is reported. An id that no
// longer leads to a formation is removed from the lists instead.
void ArenaSLGFormation::AddAttacker(int64_t attckerId) {
    ArenaSLGManager* driver = Driver();
    ArenaSLGFormation* attacker = driver ? driver->GetFormation(attckerId) : nullptr;
    if (!attacker) {
        RemoveAttacker(attckerId);
        return;
    }
    auto& ids = m_Attackers[attacker->SoldierType()];
    if (std::find(ids.begin(), ids.end(), attckerId) == ids.end()) ids.push_back(attckerId);
}

void ArenaSLGFormation::RemoveAttacker(int64_t attckerId) {
    // Searches across the types because the attacker may already be gone and its type can no
    // longer be asked. An emptied list stays in the map, which GetAttackers makes visible.
    for (auto& [type, ids] : m_Attackers) {
        auto it = std::find(ids.begin(), ids.end(), attckerId);
        if (it != ids.end()) {
            ids.erase(it);
            return;
        }
    }
}

// Type -1 joins the lists of the recorded types and returns a list even if it is empty. For any
// other type, nullopt means no attacker of that type was ever recorded, while an empty list means
// those recorded have since been removed.
std::optional<std::vector<int64_t>> ArenaSLGFormation::GetAttackers(int type) const {
    if (type == -1) {
        std::vector<int64_t> all;
        for (const auto& [t, ids] : m_Attackers) all.insert(all.end(), ids.begin(), ids.end());
        return all;
    }
    auto it = m_Attackers.find(type);
    if (it == m_Attackers.end()) return std::nullopt;
    return it->second;
}

// Measured from the current position, so the result shifts as the formation moves. Side 1 flees
// toward negative z; any other side, including the 0 used when there is no data, flees toward
// positive z.
Vector3 ArenaSLGFormation::GetFleeTargetPos() const {
    const int side = m_UnitData ? m_UnitData->side : 0;
    return transform().position() +
           Vector3{0, 0, side == 1 ? -ArenaSLGUtil::kFailFleeDistance : ArenaSLGUtil::kFailFleeDistance};
}

}  // namespace ArenaSLG
