/*
 * Plays skill records through the skill components of units and formations and checks what comes
 * out: global events, sounds, clips, hurt flashes, camera shake, layers, effects and bullets. The
 * fixture builds a battle root and a camera driver, and listens in on the audio service and two
 * global events. A test places units or formations, hands a list of records to Start and then
 * steps frames of 1/16 s. Records with start time 0 act inside Start, so many checks need no step.
 * A formation's line runs at twice the frame time and a unit's line at the frame time itself,
 * which decides the frame counts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SkillTestSupport.h"
#include "TestSupport.h"
#include "arena/battle/ArenaSLGAudioService.h"
#include "arena/bullets/ArenaSLGBullet.h"
#include "arena/skills/EffectComp.h"
#include "arena/skills/FormationSkillComp.h"
#include "arena/skills/UnitSkillComp.h"
#include "arena/units/ArenaSLGHero.h"
#include "arena/units/ArenaSLGUnitComponentTypes.h"
#include "arena/units/HurtComp.h"
#include "arena/units/UnitEffectComp.h"
#include "assets/AssetManager.h"
#include "core/events/GlobalEventManager.h"
#include "platform/bundles/TemplateAsset.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/scene/LayerMask.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/Template.h"

using ArenaSLG::ArenaSLGFormation;
using ArenaSLG::ArenaSLGUnit;
using platform::engine::SceneObject;
using platform::engine::Vector3;
using skilltest::Record;

namespace {

// A sixteenth is exact in binary, so summed ticks hit record times such as 0.25 or 0.5 without
// rounding error. With a tick such as 0.1 the frame on which an event ends could shift by one.
constexpr double kTick = 1.0 / 16.0;
constexpr const char* kGlow = "Effect/glow.prefab";

// What the sound events asked of the audio service.
struct AudioCalls {
    // Pairs of sound id and parent transform, in the order of the play calls. The parent is null
    // for a sound tied to no object.
    std::vector<std::pair<int, platform::engine::Transform*>> played;
    std::vector<uint32_t> stopped;
    // The next handle given out. It starts away from 0 and from the sound ids 7 to 9 used below,
    // so a handle can't be mistaken for either in a failed check.
    uint32_t nextId = 40;
};

// Shared stage for the tests. Members are built in the order they are declared, so the engine
// fixture exists before the root object is created, and it is destroyed after the other members.
struct SkillEvents : ::testing::Test {
    kdvtest::EngineFixture fx;
    SceneObject* root = SceneObject::Create("BattleRoot");
    arenamodels::DriverStand* driver = nullptr;
    AudioCalls audio;
    std::vector<std::vector<EventArg>> heads, masks;

    // The managers are process-wide, so they are reset before this test adds its own listeners and
    // asset. A reset placed after those steps would undo them.
    SkillEvents() {
        ArenaSLG::ArenaSLGUnitComponentTypes::Register();
        platform::engine::ComponentRegistry::Instance().Register<platform::engine::ParticleSystem>("ParticleSystem");
        KDV::Asset::AssetManager::ResetForTests();
        GlobalEventManager::ResetForTest();
        driver = arenamodels::DriverStand::Create();
        // Keeps a reference to the target vector, which therefore has to live until the listeners
        // are dropped. Both callers pass fixture members, and the destructor resets the event
        // manager before members go away. Only the first two of the four arguments are stored.
        ArenaSLG::ArenaSLGAudioService::Register(
            [this](int id, platform::engine::Transform* parent, uint32_t) {
                audio.played.emplace_back(id, parent);
                return audio.nextId++;
            },
            [this](uint32_t id) { audio.stopped.push_back(id); });
        Listen(GlobalEventType::ArenaSLGHeroUIHeadHandle, heads);
        Listen(GlobalEventType::ArenaSLGFightMaskShow, masks);
        // The template is inactive and has one child, so the tests can tell that an effect was
        // switched on and that a layer change reached its children too.
        auto tree = platform::engine::Template::Parse(
            R"({"name": "glow", "active": false, "components": [{"type": "ParticleSystem"}], "children": [{"name": "spark"}]})",
            "glow");
        // Puts the parsed template straight into the asset entry for the path, so a record naming
        // kGlow finds it without a bundle being loaded.
        KDV::Asset::AssetManager::ArenaSLG().GetData(kGlow)->asset =
            std::make_shared<platform::bundles::TemplateAsset>(kGlow, tree);
    }
    ~SkillEvents() override {
        // The two audio callbacks capture this fixture, so they must be taken out before it is
        // gone; a later sound would otherwise write into a dead object.
        ArenaSLG::ArenaSLGAudioService::Register(nullptr, nullptr);
        SceneObject::DestroyImmediate(driver->sceneObject());
        GlobalEventManager::ResetForTest();
        KDV::Asset::AssetManager::ResetForTests();
    }
    void Listen(GlobalEventType type, std::vector<std::vector<EventArg>>& into) {
        GlobalEventManager::AddListener(
            type, GlobalEventManager::Act::FromCallable(
                      [&into](const EventArg& a, const EventArg& b, const EventArg&, const EventArg&) {
                          into.push_back({a, b});
                      }));
    }
    void Step(int frames = 1) { fx.Step(frames, kTick); }

    // Builds a hero with index -1. With a formation it is also reported through OnAddUnitFinish,
    // which lets the formation's skill find it; with null it stands alone and can only be driven
    // through its own unit line.
    ArenaSLGHero* HeroOf(ArenaSLGFormation* formation) {
        SceneObject* model = arenamodels::Model("hero", arenamodels::HeroClips(), &root->transform());
        // Ensures that the model has a child, which the mask test reads with GetChild(0).
        SceneObject::Create("cape")->transform().SetParent(&model->transform(), false);
        auto* hero = model->AddComponent<ArenaSLGHero>();
        hero->Init(formation, 0, -1, true);
        if (formation) formation->OnAddUnitFinish(hero);
        return hero;
    }
    // The component manager hands back a general component, so the cast picks out the skill type.
    // It gives null if another type is registered under SkillComp.
    static std::shared_ptr<ArenaSLG::FunComp::Func::UnitSkillComp> UnitSkills(ArenaSLGUnit* unit) {
        return std::dynamic_pointer_cast<ArenaSLG::FunComp::Func::UnitSkillComp>(
            unit->CompManager().GetComponent(UnitCompDefine::SkillComp));
    }
    static std::shared_ptr<ArenaSLG::Formation::Comp::FormationSkillComp> FormationSkills(ArenaSLGFormation* f) {
        return f->FormationCompMgr().FormationSkillComp();
    }
    // A record starting at 0 that uses the glow effect. The default offset raises it by 1 on the y
    // axis, which is where the y of 1 in the expected effect positions comes from.
    static SkillEventDataSeria Effect(int eventId, float end, int targetType, int dir,
                                      std::vector<int> offset = {0, 1, 0}) {
        SkillEventDataSeria r = Record(eventId, 0, end, targetType);
        r.effectResPath = kGlow;
        r.dir = dir;
        r.offset = std::move(offset);
        return r;
    }
    float SkillCameraDepth() const { return driver->skillCamera->GetComponent<platform::engine::Camera>()->depth(); }
    static int Layer(const char* name) { return platform::engine::LayerMask::NameToLayer(name); }
};

// Plays a marker for three head types on one formation. Only type 2 starts at scale 1.2; types 1
// and 0 still send both messages, but with 1.0 each time.
TEST_F(SkillEvents, AHeadMarkerGrowsOnlyForItsScaleType) {
    ArenaSLGFormation* formation = skilltest::FormationAt(root, 11, 101, {0, 0, 0});
    struct Case {
        int uiHeadType;
        double atStart;
    };
    for (const Case& c : {Case{2, 1.2}, Case{1, 1.0}, Case{0, 1.0}}) {
        heads.clear();
        SkillEventDataSeria head = Record(7, 0, 0.25f);
        head.uiHeadType = c.uiHeadType;
        const std::vector<SkillEventDataSeria> skill = {head};
        FormationSkills(formation)->Start(&skill, nullptr, formation);
        // Two frames are 0.125 s, which the formation's line counts as 0.25 s, so the marker has
        // just ended and sent its second message.
        Step(2);
        ASSERT_EQ(heads.size(), 2u) << c.uiHeadType;
        EXPECT_EQ(heads[0][0].AsInteger(), 11);
        EXPECT_NEAR(heads[0][1].AsNumber(), c.atStart, 1e-6) << c.uiHeadType;
        EXPECT_NEAR(heads[1][1].AsNumber(), 1.0, 1e-6) << c.uiHeadType;
        Step();  // disposal sends nothing more
        EXPECT_EQ(heads.size(), 2u);
    }
}

// Target type 2 ties the sound to the target, 1 to the caster and 0 to nothing. The three that
// play get the handles 40, 41 and 42 in record order, and these are what the stop calls are
// matched against.
TEST_F(SkillEvents, ASoundFollowsItsTargetAndStopsAtItsEndOrWhenBrokenOff) {
    ArenaSLGHero* hero = HeroOf(nullptr);
    ArenaSLGHero* foe = HeroOf(nullptr);
    auto skills = UnitSkills(hero);
    SkillEventDataSeria atFoe = Record(5, 0, 0.25f, 2);
    atFoe.soundId = 7;
    SkillEventDataSeria atSelf = Record(5, 0, 1, 1);
    atSelf.soundId = 8;
    SkillEventDataSeria anywhere = Record(5, 0, 1, 0);
    anywhere.soundId = 9;
    SkillEventDataSeria silent = Record(5, 0, 1, 2);
    // Sound id 0 means no sound: the record adds no play call and uses up no handle, hence three
    // calls from four records.
    silent.soundId = 0;
    const std::vector<SkillEventDataSeria> skill = {atFoe, atSelf, anywhere, silent};
    skills->Start(&skill, foe);
    ASSERT_EQ(audio.played.size(), 3u);
    EXPECT_EQ(audio.played[0], std::make_pair(7, &foe->transform()));
    EXPECT_EQ(audio.played[1], std::make_pair(8, &hero->transform()));
    EXPECT_EQ(audio.played[2], std::make_pair(9, static_cast<platform::engine::Transform*>(nullptr)));
    // Four frames make 0.25 s on a unit's line, the end of the record with handle 40. The other
    // two last 1 s and are still running when the next skill starts.
    Step(4);  // the first ends
    EXPECT_EQ(audio.stopped, (std::vector<uint32_t>{40}));
    // A new skill breaks the others off: their disposal stops them, the ended one is not stopped again.
    const std::vector<SkillEventDataSeria> next = {};
    skills->Start(&next, foe);
    EXPECT_EQ(audio.stopped, (std::vector<uint32_t>{40, 41, 42}));
}

// Follows the playing clip index through a known name, an unknown name and a formation line. Index
// 0 is idle and 5 is the clip called "Skill".
TEST_F(SkillEvents, AnAnimationRecordPlaysItsNamedClipAndABreakInReturnsToIdle) {
    std::vector<arenamodels::ClipSpec> clips = arenamodels::SoldierClips();
    // Adds a second clip whose name begins with "Skill", so the record's name has a near match
    // beside the exact one.
    clips.push_back({"Skill_extra", 1, true});
    SceneObject* model = arenamodels::Model("boss", clips, &root->transform());
    auto* unit = model->AddComponent<ArenaSLG::ArenaSLGWarrior>();
    unit->Init(nullptr, 0, 0);
    auto* mono = model->GetComponent<GPUSkinningPlayerMono>();
    auto skills = UnitSkills(unit);
    SkillEventDataSeria skill = Record(6, 0, 2);
    skill.animName = "Skill";
    const std::vector<SkillEventDataSeria> first = {skill};
    skills->Start(&first, nullptr);
    EXPECT_EQ(mono->defaultPlayingClipIndex, 5);
    SkillEventDataSeria unknown = Record(6, 0, 2);
    unknown.animName = "Dance";
    const std::vector<SkillEventDataSeria> second = {unknown};
    skills->Start(&second, nullptr);  // breaks the first off: idle; the unknown name plays nothing
    EXPECT_EQ(mono->defaultPlayingClipIndex, 0);
    // Sets a clip by hand that the skill never asked for. If the end of the unknown record played
    // anything, the index would move away from 3.
    mono->PlayAni(3);
    // Forty frames are 2.5 s, well past the record's end at 2 s.
    Step(40);  // its end plays nothing either
    EXPECT_EQ(mono->defaultPlayingClipIndex, 3);

    // A formation's time line has no clips to play.
    ArenaSLGFormation* formation = skilltest::FormationAt(root, 11, 101, {0, 0, 0});
    ArenaSLG::ArenaSLGWarrior* soldier = skilltest::Soldier(formation, 0, {0, 0, 0});
    FormationSkills(formation)->Start(&first, formation, formation);
    EXPECT_EQ(soldier->sceneObject()->GetComponent<GPUSkinningPlayerMono>()->defaultPlayingClipIndex, 0);
}

// The flash needs both target type 2 and a formation line. The test changes one condition at a
// time: type 1 on a formation, then type 2 on a soldier, and last the pair that works, which marks
// both target soldiers but not the caster's own.
TEST_F(SkillEvents, ADamageRecordFlashesTheTargetFormationOnlyOnAFormationLine) {
    ArenaSLGFormation* self = skilltest::FormationAt(root, 11, 101, {0, 0, 8});
    ArenaSLGFormation* target = skilltest::FormationAt(root, 21, 0, {0, 0, 0});
    ArenaSLG::ArenaSLGWarrior* a = skilltest::Soldier(target, 0, {0, 0, 0});
    ArenaSLG::ArenaSLGWarrior* b = skilltest::Soldier(target, 1, {1, 0, 0});
    ArenaSLG::ArenaSLGWarrior* mine = skilltest::Soldier(self, 0, {0, 0, 8});
    // Reads the flag that says whether a unit's hurt effect is being shown.
    auto hurt = [](ArenaSLGUnit* u) { return u->CompManager().UnitHurtComp()->mIsShowEffect; };
    Step(3);
    const std::vector<SkillEventDataSeria> onSelf = {Record(4, 0, 0.1f, 1)};
    FormationSkills(self)->Start(&onSelf, target, self);
    EXPECT_FALSE(hurt(a) || hurt(b) || hurt(mine));
    const std::vector<SkillEventDataSeria> onTarget = {Record(4, 0, 0.1f, 2)};
    UnitSkills(mine)->Start(&onTarget, a);  // a soldier's line: nothing
    EXPECT_FALSE(hurt(a));
    FormationSkills(self)->Start(&onTarget, target, self);
    EXPECT_TRUE(hurt(a));
    EXPECT_TRUE(hurt(b));
    EXPECT_FALSE(hurt(mine));
    // A skill hit restarts a running window.
    const float until = a->CompManager().UnitHurtComp()->mLastTimer;
    // Time has to pass between the two hits. A restart at the same moment could give the same
    // timer value, and the check asks for a greater one.
    Step(2);
    FormationSkills(self)->Start(&onTarget, target, self);
    EXPECT_GT(a->CompManager().UnitHurtComp()->mLastTimer, until);
}

// The line of a formation runs at double speed, yet the shake is not shortened to match: a record
// from 0 to 1 gives a shake time of 1.
TEST_F(SkillEvents, ACameraShakeLastsTheRecordsLengthOnAFormationLineToo) {
    ArenaSLGFormation* formation = skilltest::FormationAt(root, 11, 101, {0, 0, 0});
    const std::vector<SkillEventDataSeria> shake = {Record(3, 0, 1, 1)};
    FormationSkills(formation)->Start(&shake, formation, formation);
    CameraShakeComponent* camera = driver->camera->ShakeComp.Get();
    EXPECT_FLOAT_EQ(camera->time, 1);
    EXPECT_FLOAT_EQ(camera->shakeRange, 0.3f);
    EXPECT_EQ(camera->vibrato, 300);
    EXPECT_EQ(camera->shakingCount, 1);
    // Seventeen frames are 1.0625 s, one frame more than the shake lasts, so its count must be
    // back at 0.
    Step(17);
    EXPECT_EQ(camera->shakingCount, 0);  // the tween ran its second on scaled time
}

// While the mask is up, the hero, its child and the effect are on the "SlgSkill" layer, the skill
// camera has depth 6 and a true message has gone out. At the end the hero's layers return to
// "Default", the depth to 1, and a false message follows.
TEST_F(SkillEvents, TheFightMaskLiftsTheHeroAndTheEffectAndPutsThemBackAtItsEnd) {
    ArenaSLGFormation* formation = skilltest::FormationAt(root, 11, 101, {0, 0, 0});
    ArenaSLGFormation* foe = skilltest::FormationAt(root, 21, 0, {0, 0, 8});
    ArenaSLGHero* hero = HeroOf(formation);
    const std::vector<SkillEventDataSeria> skill = {Effect(8, 0.5f, 1, 3)};
    FormationSkills(formation)->Start(&skill, foe, formation);
    const int skillLayer = Layer("SlgSkill");
    // Stops the test if the layer name gives no usable index, since the layer comparisons below
    // would then prove nothing.
    ASSERT_GE(skillLayer, 0);
    EXPECT_EQ(hero->sceneObject()->layer(), skillLayer);
    EXPECT_EQ(hero->transform().GetChild(0)->sceneObject()->layer(), skillLayer);
    EXPECT_FLOAT_EQ(SkillCameraDepth(), 6);
    ASSERT_EQ(masks.size(), 1u);
    EXPECT_TRUE(masks[0][0].AsBool());
    // The effect went under the formation, on the skill layer with its children, playing.
    auto effects = formation->FormationCompMgr().EffectComp();
    ASSERT_EQ(effects->mDist.size(), 1u);
    SceneObject* glow = effects->mDist.begin()->second.effectGO.Get();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->transform().parent(), &formation->transform());
    EXPECT_EQ(glow->layer(), skillLayer);
    EXPECT_EQ(glow->transform().GetChild(0)->sceneObject()->layer(), skillLayer);
    EXPECT_TRUE(glow->GetComponent<platform::engine::ParticleSystem>()->isPlaying());
    // Four frames are 0.25 s, doubled to 0.5 s by the formation's line, which is the record's end.
    Step(4);  // 0.5 s of the formation's line
    EXPECT_EQ(hero->sceneObject()->layer(), Layer("Default"));
    EXPECT_EQ(hero->transform().GetChild(0)->sceneObject()->layer(), Layer("Default"));
    EXPECT_FLOAT_EQ(SkillCameraDepth(), 1);
    ASSERT_EQ(masks.size(), 2u);
    EXPECT_FALSE(masks[1][0].AsBool());
}

// Takes the mask down by two routes other than its normal end: a new Start and the formation's
// Finish. Each showing must give exactly one true and one false message, so the list grows to 2
// and then to 4.
TEST_F(SkillEvents, AFightMaskBrokenOffOrDisposedMidSkillIsTakenDown) {
    ArenaSLGFormation* formation = skilltest::FormationAt(root, 11, 101, {0, 0, 0});
    ArenaSLGHero* hero = HeroOf(formation);
    const std::vector<SkillEventDataSeria> skill = {Effect(8, 2, 1, 3)};
    const std::vector<SkillEventDataSeria> other = {Record(4, 0, 0.5f, 2)};
    FormationSkills(formation)->Start(&skill, nullptr, formation);
    // One frame is 0.125 s of a line that lasts 2 s, so the mask is surely still up when the next
    // skill replaces it.
    Step();
    FormationSkills(formation)->Start(&other, nullptr, formation);  // broken off while shown
    EXPECT_EQ(hero->sceneObject()->layer(), Layer("Default"));
    EXPECT_FLOAT_EQ(SkillCameraDepth(), 1);
    ASSERT_EQ(masks.size(), 2u);
    EXPECT_FALSE(masks[1][0].AsBool());
    Step(8);  // nothing is taken down twice
    EXPECT_EQ(masks.size(), 2u);

    FormationSkills(formation)->Start(&skill, nullptr, formation);
    formation->Finish();  // the battle is left mid-skill
    EXPECT_EQ(hero->sceneObject()->layer(), Layer("Default"));
    ASSERT_EQ(masks.size(), 4u);
    EXPECT_FALSE(masks[3][0].AsBool());
}

// On a unit's line the camera depth and the two mask messages work as on a formation, but the hero
// stays on its layer. The record's 0.25 s take four frames here, since a unit's time is not
// doubled.
TEST_F(SkillEvents, AFightMaskOnAUnitLineChangesNoLayerButStillShowsTheMask) {
    ArenaSLGHero* hero = HeroOf(nullptr);
    const std::vector<SkillEventDataSeria> skill = {Effect(8, 0.25f, 1, 3)};
    UnitSkills(hero)->Start(&skill, nullptr);
    EXPECT_EQ(hero->sceneObject()->layer(), Layer("Default"));
    EXPECT_FLOAT_EQ(SkillCameraDepth(), 6);
    Step(4);
    EXPECT_FLOAT_EQ(SkillCameraDepth(), 1);
    EXPECT_EQ(masks.size(), 2u);
}

// Types 1 and 2 place the effect on caster and target; the records with types 0 and 3 are dropped,
// so five records leave one effect and two.
TEST_F(SkillEvents, UnitEffectsGoToSelfOrTargetAndOtherTargetTypesAddNothing) {
    ArenaSLGHero* hero = HeroOf(nullptr);
    ArenaSLGHero* foe = HeroOf(nullptr);
    hero->transform().SetLocalPosition({2, 0, 0});
    foe->transform().SetLocalPosition({2, 0, 6});
    // Turns the target to face -z, so a direction taken from its own rotation differs from the
    // world's +z. Direction 1 then faces -z with the target, and direction 2 comes out opposite at
    // +z.
    foe->transform().SetLocalEulerAngles({0, 180, 0});
    auto mineFx = hero->CompManager().UnitEffectComp();
    auto foeFx = foe->CompManager().UnitEffectComp();
    const std::vector<SkillEventDataSeria> skill = {Effect(1, 1, 1, 5), Effect(1, 1, 2, 1), Effect(1, 1, 2, 2),
                                                    Effect(1, 1, 0, 3), Effect(1, 1, 3, 3)};
    UnitSkills(hero)->Start(&skill, foe);
    ASSERT_EQ(mineFx->mDist.size(), 1u);
    ASSERT_EQ(foeFx->mDist.size(), 2u);
    SceneObject* left = mineFx->mDist.begin()->second.effectGO.Get();
    // The hero's position (2, 0, 0) plus the offset (0, 1, 0). Direction 5 faces -x, the left of
    // an unturned hero.
    EXPECT_TRUE(platform::engine::math::Approximately(left->transform().position(), Vector3(2, 1, 0)));
    EXPECT_TRUE(platform::engine::math::Approximately(left->transform().forward(), Vector3(-1, 0, 0)));
    auto* particles = left->GetComponent<platform::engine::ParticleSystem>();
    EXPECT_TRUE(left->activeSelf());
    EXPECT_TRUE(particles->isPlaying());  // rewound and played
    EXPECT_FLOAT_EQ(particles->time(), 0);
    particles->Stop();
    EXPECT_TRUE(particles->isStopped());
    // The entries are read in the order of their ids, so the record with direction 1 comes first
    // and that with direction 2 second.
    auto it = foeFx->mDist.begin();
    SceneObject* root1 = (it++)->second.effectGO.Get();
    SceneObject* negative = it->second.effectGO.Get();
    EXPECT_EQ(root1->transform().parent(), &foe->transform());
    EXPECT_TRUE(platform::engine::math::Approximately(root1->transform().forward(), Vector3(0, 0, -1)));
    EXPECT_TRUE(platform::engine::math::Approximately(negative->transform().forward(), Vector3(0, 0, 1)));
    EXPECT_FLOAT_EQ(it->second.destroyTimer, 1);
}

// On a formation line type 1 stays with the caster, while types 0 and 3 both go to the target,
// unlike on a unit line, where they add nothing.
TEST_F(SkillEvents, FormationEffectsSitAtTheCentreGoToTheTargetForOtherTypesAndLiveHalfAsManyFrames) {
    ArenaSLGFormation* self = skilltest::FormationAt(root, 11, 101, {0, 0, 0});
    ArenaSLGFormation* target = skilltest::FormationAt(root, 21, 0, {0, 0, 8});
    skilltest::Soldier(target, 0, {-1, 0, 7});
    skilltest::Soldier(target, 1, {3, 0, 9});
    // The id counter is static and keeps its value between tests, so the ids are checked relative
    // to its value at this point.
    const int firstId = ArenaSLG::Formation::Comp::EffectComp::sAutoGenerateId;
    const std::vector<SkillEventDataSeria> skill = {Effect(1, 1.5f, 0, 3), Effect(1, 1.5f, 3, 4),
                                                    Effect(1, 1.5f, 1, 1)};
    FormationSkills(self)->Start(&skill, target, self);
    EXPECT_EQ(ArenaSLG::Formation::Comp::EffectComp::sAutoGenerateId, firstId + 3);
    auto onTarget = target->FormationCompMgr().EffectComp();
    auto onSelf = self->FormationCompMgr().EffectComp();
    ASSERT_EQ(onTarget->mDist.size(), 2u);
    ASSERT_EQ(onSelf->mDist.size(), 1u);
    EXPECT_EQ(onTarget->mDist.begin()->first, firstId);
    // A copy of the reference, because the map entry is gone by the end. It turns false once the
    // object is destroyed, which shows that the effect was removed from the scene and not just
    // from the map.
    platform::engine::Ref<SceneObject> centreRef = onTarget->mDist.at(firstId).effectGO;
    SceneObject* centre = centreRef.Get();
    // Halfway between the soldiers at (-1, 0, 7) and (3, 0, 9) lies (1, 0, 8), and the offset adds
    // 1 to y. The formation itself stands at x = 0, so its own position would fail this check.
    EXPECT_TRUE(platform::engine::math::Approximately(centre->transform().position(), Vector3(1, 1, 8)));
    EXPECT_TRUE(platform::engine::math::Approximately(onTarget->mDist.at(firstId + 1).effectGO->transform().forward(),
                                                      Vector3(0, 0, -1)));
    // Self with Root looks at the target.
    EXPECT_TRUE(platform::engine::math::Approximately(onSelf->mDist.at(firstId + 2).effectGO->transform().forward(),
                                                      Vector3(0, 0, 1)));
    Step(11);  // 0.6875 s of frames: 1.375 s of the formations' components
    EXPECT_EQ(onTarget->mDist.size(), 2u);
    // The twelfth frame brings the components' time to 12 × 0.125 = 1.5 s, the length in the
    // record.
    Step();  // 0.75 s
    EXPECT_TRUE(onTarget->mDist.empty());
    EXPECT_FALSE(centreRef);
}

// Start and target points are the units' positions raised to y = 0.5. The record's own offset of 1
// does not show up in them.
TEST_F(SkillEvents, ASkillBulletFliesFromTheCasterTowardsItsTarget) {
    ArenaSLGHero* hero = HeroOf(nullptr);
    ArenaSLGHero* foe = HeroOf(nullptr);
    hero->transform().SetLocalPosition({1, 0, 2});
    foe->transform().SetLocalPosition({1, 0, 12});
    SkillEventDataSeria bolt = Effect(9, 0.5f, 2, 1);
    bolt.effectResPath = "FX_HeroBolt";
    const std::vector<SkillEventDataSeria> skill = {bolt};
    UnitSkills(hero)->Start(&skill, foe);
    ASSERT_EQ(driver->bullets.size(), 1u);
    auto* flight = dynamic_cast<ArenaSLG::ArenaSLGBullet*>(driver->bullets[0].get());
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->m_Data.BulletPrefabPath, "FX_HeroBolt");
    EXPECT_EQ(flight->m_Data.StartPos, Vector3(1, 0.5f, 2));
    EXPECT_EQ(flight->m_Data.TargetPos, Vector3(1, 0.5f, 12));
    EXPECT_EQ(flight->m_Data.TargetTF.Get(), &foe->transform());
    EXPECT_EQ(flight->m_Data.ParentTF.Get(), &hero->transform());
    // Without a target it aims at the origin; a formation's line fires nothing.
    UnitSkills(hero)->Start(&skill, nullptr);
    ASSERT_EQ(driver->bullets.size(), 2u);
    EXPECT_EQ(driver->bullets[1]->m_Data.TargetPos, Vector3(0, 0.5f, 0));
    ArenaSLGFormation* formation = skilltest::FormationAt(root, 11, 101, {0, 0, 0});
    FormationSkills(formation)->Start(&skill, formation, formation);
    EXPECT_EQ(driver->bullets.size(), 2u);
}

// An effect with two offset entries, a sound with none and a bullet with one each log an error and
// do nothing, without an exception. The sound is refused too, although a sound makes no visible
// use of an offset.
TEST_F(SkillEvents, ARecordWithoutThreeOffsetEntriesIsRefusedWithAnError) {
    ArenaSLGHero* hero = HeroOf(nullptr);
    SkillEventDataSeria shortOffset = Effect(1, 1, 1, 3, {0, 1});
    // Gives the record an id that can be looked for, as the error text has to name the record it
    // refused.
    shortOffset.id = 77;
    SkillEventDataSeria noisy = Record(5, 0, 1, 1);
    noisy.soundId = 3;
    noisy.offset = {};
    const std::vector<SkillEventDataSeria> skill = {shortOffset, noisy, Effect(9, 1, 2, 1, {1})};
    EXPECT_NO_THROW(UnitSkills(hero)->Start(&skill, hero));
    EXPECT_TRUE(hero->CompManager().UnitEffectComp()->mDist.empty());
    EXPECT_TRUE(audio.played.empty());
    EXPECT_TRUE(driver->bullets.empty());
    EXPECT_TRUE(fx.log.Contains(platform::engine::LogType::Error, "skill record 77"));
    EXPECT_EQ(fx.log.CountContaining("offset needs three entries"), 3u);
}

}  // namespace
