/*
 * Measures one frame of a fight between 16 blocks of soldiers and heroes, beside a floor that
 * moves and turns the same transforms with plain loops. Both benchmarks build the same Battle,
 * whose constructor registers the component types and the hero skill, creates every block, pairs
 * the units off and runs the engine into the fight. The floor then works on the units' transforms
 * directly and never steps the engine, while the other steps it once per iteration. Both count one
 * item per unit.
 */
#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "../../tests/arena_units/ArenaUnitModels.h"
#include "arena/battle/ArenaSLGAction.h"
#include "arena/formation/ArenaSLGFormation.h"
#include "arena/skills/HeroSkillEventDataParse.h"
#include "arena/units/ArenaSLGHero.h"
#include "arena/units/ArenaSLGUnitComponentTypes.h"
#include "arena/units/ArenaSLGWarrior.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/math/LookRotation.h"

namespace {

constexpr int kFormations = 16;
constexpr int kSoldiers = 12;
constexpr int kHeroId = 101;
constexpr double kFrame = 1.0 / 60.0;

using ArenaSLG::ArenaSLGFormation;
using platform::engine::Quaternion;
using platform::engine::SceneObject;
using platform::engine::Vector3;

// The hero skill every hero casts: a head marker and a damage flash on the target's block.
std::vector<SkillEventDataSeria> HeroSkill() {
    SkillEventDataSeria head;
    head.eventId = 7;
    head.endTime = 0.5f;
    head.uiHeadType = 2;
    // Copies the marker, so the flash also ends at 0.5; only the event id and target type differ.
    SkillEventDataSeria flash = head;
    flash.eventId = 4;
    flash.targetType = 2;
    return {head, flash};
}

// 16 blocks of 12 foot soldiers and a hero each, paired off and striking each other at their
// fight points, their heroes casting through their unit time lines, every model with its baked
// player; advanced to mid-fight.
struct Battle {
    // Members are destroyed in reverse order, so the log capture outlives the engine below it.
    platform::engine::LogCapture quiet;
    std::unique_ptr<platform::engine::Engine> engine = std::make_unique<platform::engine::Engine>();
    // Borrowed pointers to components on scene objects, block by block with the hero last in each.
    std::vector<ArenaSLG::ArenaSLGUnit*> units;

    Battle() {
        // The component types and the skill entry are in place before the first unit is
        // initialised. The skill dictionary is a shared instance, so a second Battle just writes
        // the same key again.
        ArenaSLG::ArenaSLGUnitComponentTypes::Register();
        ArenaSLG::Formation::SkillEvent::HeroSkillEventDataParse::Instance().UniversalSkillDict[kHeroId] = HeroSkill();
        SceneObject* root = SceneObject::Create("BattleRoot");
        std::vector<std::vector<ArenaSLG::ArenaSLGUnit*>> blocks(kFormations);
        for (int f = 0; f < kFormations; ++f) {
            // Partners share x and stand 12 apart in z: block 4 is at (12, 0, 0), block 5 at (12,
            // 0, 12).
            const Vector3 cell(static_cast<float>(f / 2) * 6, 0, f % 2 ? 12.0f : 0.0f);
            ArenaSLGFormation* formation = MakeFormation(root, 100 + f, cell);
            for (int i = 0; i < kSoldiers; ++i) {
                SceneObject* model = arenamodels::Model("Unit", arenamodels::SoldierClips(), &root->transform());
                // Four columns by three rows: soldier 7 stands at x = 3, z = 1 within its cell.
                model->transform().SetLocalPosition(cell +
                                                    Vector3(static_cast<float>(i % 4), 0, static_cast<float>(i / 4)));
                auto* soldier = model->AddComponent<ArenaSLG::ArenaSLGWarrior>();
                soldier->Init(formation, 0, i);
                soldier->SetAttackCD(0.5f);
                formation->OnAddUnitFinish(soldier);
                blocks[f].push_back(soldier);
            }
            SceneObject* model = arenamodels::Model("Hero", arenamodels::HeroClips(), &root->transform());
            // x = 1.5 is the middle of the columns 0 to 3, and z = -1 is one row outside the
            // block.
            model->transform().SetLocalPosition(cell + Vector3(1.5f, 0, -1));
            auto* hero = model->AddComponent<ArenaSLGHero>();
            // Heroes pass -1 where soldiers pass their index from 0 to 11. The hero id is set
            // before the formation is told that the unit is finished.
            hero->Init(formation, 0, -1, true);
            hero->m_heroID = kHeroId;
            formation->OnAddUnitFinish(hero);
            blocks[f].push_back(hero);
        }
        // One action object is shared by all units.
        auto action = std::make_shared<ArenaSLG::ArenaSLGAction>();
        action->ActionType = ArenaSLG::EActionType::Attack;
        // A separate pass, because a unit's target lies in the partner block, which may not have
        // been built yet in the first loop.
        for (int f = 0; f < kFormations; ++f)
            for (std::size_t i = 0; i < blocks[f].size(); ++i) {
                ArenaSLG::ArenaSLGUnit* unit = blocks[f][i];
                // f ^ 1 flips the lowest bit and so swaps partners: 4 with 5, 5 with 4. Equal
                // indices meet, so soldier faces soldier and hero faces hero.
                unit->SetTargetUnit(blocks[f ^ 1][i]);
                // The fight point is where the unit already stands, so no approach is needed.
                unit->SetFightPt(unit->transform().localPosition());
                unit->BeginAttack(action);
                units.push_back(unit);
            }
        // Two simulated seconds.
        engine->StepFrames(120, kFrame);
    }

    static ArenaSLGFormation* MakeFormation(SceneObject* root, int64_t unitId, const Vector3& cell) {
        auto* obj = SceneObject::Create("Cell");
        obj->transform().SetParent(&root->transform(), false);
        obj->transform().SetLocalPosition(cell);
        auto* formation = obj->AddComponent<ArenaSLGFormation>();
        auto unit = std::make_shared<ArenaSLG::SlgBattleReportUnitData>();
        unit->unitId = unitId;
        unit->heroId = kHeroId;
        // Ids are 100 + f, so even blocks get side 1 and odd ones side 2, which puts partners on
        // opposite sides.
        unit->side = unitId % 2 ? 2 : 1;
        unit->amount = kSoldiers;
        formation->Init(unit);
        return formation;
    }
};

// Floor: the same 208 transforms stepped and turned and the same clip frame indices advanced by
// plain loops, with nothing of the units, their components or time lines.
void BM_UnitsFrameFloor(benchmark::State& state) {
    // Built only for its transforms, so the floor writes to the same kind of scene objects.
    Battle battle;
    std::vector<Vector3> targets;
    std::vector<float> clipTimes;
    for (auto* unit : battle.units) {
        targets.push_back(unit->transform().localPosition() + Vector3(0, 0, 1));
        clipTimes.push_back(0.01f * static_cast<float>(targets.size() % 100));
    }
    long frames = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < battle.units.size(); ++i) {
            platform::engine::Transform& t = battle.units[i]->transform();
            const Vector3 p = t.localPosition();
            // A step of zero leaves the position as it is but still pays for the calculation and
            // the write. The target thus stays one unit ahead in z, and the look direction below
            // never shrinks to zero length.
            t.SetLocalPosition(platform::engine::math::MoveTowards(p, targets[i], 0.0f));
            const Quaternion look = Game::LookRotation(targets[i] - p);
            // Blending two quaternions component by component does not keep unit length, so the
            // result is normalised before it is stored.
            t.SetLocalRotation(glm::normalize(glm::lerp(t.localRotation(), look, 0.05f)));
            clipTimes[i] += static_cast<float>(kFrame);
            // Four frames a second in a clip of four: time 1.3 gives 5, which wraps to frame 1.
            frames += static_cast<int>(4.0f * clipTimes[i]) % 4;
        }
        benchmark::DoNotOptimize(frames);
    }
    // 16 blocks of 12 soldiers and a hero make 208 items per iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(battle.units.size()));
}
BENCHMARK(BM_UnitsFrameFloor)->Unit(benchmark::kMicrosecond);

// One engine frame of the fight: every unit's components (skill time line, hurt, effects), its
// strike cycle, the heroes' casts, the formations' component ticks and the baked players.
void BM_UnitsFrameMidFight(benchmark::State& state) {
    Battle battle;
    for (auto _ : state) battle.engine->StepFrames(1, kFrame);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(battle.units.size()));
}
BENCHMARK(BM_UnitsFrameMidFight)->Unit(benchmark::kMicrosecond);

}  // namespace
