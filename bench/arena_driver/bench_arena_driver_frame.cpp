// One frame of a battle mid-fight: 16 formations of 12 soldiers, every formation attacking its
// opposite (driver, formations with their components twice, units, baked players), beside a
// floor that moves the same number of transforms with a plain loop.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/StartScene.h"
#include "arena/battle/ArenaSLGLuaUtil.h"
#include "arena/battle/ArenaSLGManager.h"
#include "arena/battle/ArenaSLGUtil.h"
#include "arena/camera/ArenaSLGCamera.h"
#include "assets/AssetManager.h"
#include "assets/process/BundleDecryptionServices.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace {

namespace fs = std::filesystem;
using platform::engine::SceneObject;
using platform::engine::Vector3;

constexpr int kPerSide = 8;
constexpr int kSoldiers = 12;
// A transform for each formation and one for each soldier: 2 * 8 * (12 + 1) = 208.
constexpr int kTransforms = 2 * kPerSide * (kSoldiers + 1);
constexpr double kFrame = 1.0 / 60;

// The packed sample beside the benchmark program: <build>/sample-out.
fs::path SampleOut() {
    // The link gives the program's own path whatever the working directory. The first parent_path
    // drops the program name, the other two climb two folders, so <build>/a/b/program leads to
    // <build>/sample-out.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "sample-out";
}

// Soldier type 1 matches the ID of the single army row that InstallReport sets up.
std::shared_ptr<ArenaSLG::SlgBattleReportUnitData> Unit(int64_t id, int side, int x, int y) {
    auto u = std::make_shared<ArenaSLG::SlgBattleReportUnitData>();
    u->unitId = id;
    u->side = side;
    u->x = x;
    u->y = y;
    u->amount = kSoldiers;
    u->soldierType = 1;
    return u;
}

// The target id is narrowed to 32 bits; the ids used here run only from 100 to 207.
std::shared_ptr<ArenaSLG::SlgBattleReportActionData> AttackOf(int64_t unit, int64_t target, int x, int y) {
    auto a = std::make_shared<ArenaSLG::SlgBattleReportActionData>();
    a->unitId = unit;
    a->type = 1;
    a->currentX = x;
    a->currentY = y;
    a->targetUnitId = static_cast<int32_t>(target);
    a->targetDeadAmount = 0;  // the fight goes on: nobody falls during the measurement
    return a;
}

// A battle of 16 warrior blocks, each attacking its opposite from time 0 for a long while.
class MidFight {
public:
    // The process id in the folder name keeps two runs at the same time out of each other's files.
    MidFight() : dir_(fs::temp_directory_path() / ("arena-bench-" + std::to_string(::getpid()))) {
        // Both folders are made before the engine is given their paths.
        fs::create_directories(dir_ / "data");
        fs::create_directories(dir_ / "buildin");
        platform::engine::Engine::Options options;
        options.persistentDataPath = (dir_ / "data").string();
        options.streamingAssetsPath = (dir_ / "buildin").string();
        engine_ = std::make_unique<platform::engine::Engine>(options);
        // The target folder already exists, so the contents of the sample's buildin folder are
        // copied straight into it.
        fs::copy(SampleOut() / "buildin", dir_ / "buildin", fs::copy_options::recursive);
        // The bundle system comes up first, then its default package, which is initialised from
        // the copied folder. The services, report and scene that follow are set up only after this
        // has succeeded.
        platform::bundles::BundleSystem::Initialize();
        package_ = platform::bundles::BundleSystem::CreatePackage("P1");
        platform::bundles::BundleSystem::SetDefaultPackage(package_);
        platform::bundles::InitializeParameters p;
        p.playMode = platform::bundles::EPlayMode::OfflinePlayMode;
        p.buildinRoot = (dir_ / "buildin").string();
        p.sandboxRoot = (dir_ / "data" / "Bundles").string();
        p.decryptionServices = std::make_shared<KDV::Asset::BundleDecryptionServices>();
        std::string error;
        if (!package_->Initialize(p, &error)) throw std::runtime_error(error);
        StartScene::RegisterServices();
        // A fixed seed gives each run the same sequence of random numbers.
        ArenaSLG::ArenaSLGUtil::Random().Seed(5);
        // The report is delivered before the manager component exists; the fight itself is started
        // later by OnSceneComplete.
        InstallReport();
        BuildScene();
        // Set up, start, and run into the fight: the soldiers reach their fight points.
        engine_->StepFrames(2, kFrame);
        // Called only after two frames have passed over the new scene. The 240 frames that follow
        // are four simulated seconds, all spent outside the measured loop.
        ArenaSLG::ArenaSLGLuaUtil::OnSceneComplete();
        engine_->StepFrames(4 * 60, kFrame);
    }
    // Tears down from the user to the used: the engine with its scene, this handle to the package,
    // the bundle system, and last the files. The error code keeps a failed removal from throwing
    // out of the destructor.
    ~MidFight() {
        engine_.reset();
        package_.reset();
        platform::bundles::BundleSystem::Destroy();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Frame() { engine_->Step(kFrame); }
    ArenaSLG::ArenaSLGManager* driver() const { return driver_; }

private:
    static void InstallReport() {
        auto army = std::make_shared<ArenaSLG::ArmyTypeAttrData>();
        auto row = std::make_shared<ArenaSLG::ArmyTypeAttrItemData>();
        row->ID = 1;
        row->AttackCD = 3'600'000;  // an hour per attack: the fight lasts the whole measurement
        row->MoveCD = 1000;
        army->datas.push_back(row);
        ArenaSLG::ArenaSLGLuaUtil::SetArmyData(army);
        auto report = std::make_shared<ArenaSLG::SLGBattleReportS2CData>();
        report->winSide = 1;
        // The action list is optional and has to be engaged before the loop can push into it.
        report->actions.emplace();
        // Eight blocks a side stand in four columns and two rows, mirrored across the field. For i
        // = 5 the pair shares column 1, with side 1 in row 11 and side 2 in row 2.
        for (int i = 0; i < kPerSide; ++i) {
            const int x = i % 4;
            const int row1 = 10 + i / 4, row2 = 3 - i / 4;
            report->units.push_back(Unit(100 + i, 1, x, row1));
            report->units.push_back(Unit(200 + i, 2, x, row2));
            // Units 100 + i and 200 + i name each other as targets, so all 16 formations are
            // attacking.
            report->actions->push_back(AttackOf(100 + i, 200 + i, x, row1));
            report->actions->push_back(AttackOf(200 + i, 100 + i, x, row2));
        }
        ArenaSLG::ArenaSLGLuaUtil::OnReceiveReport(report);
    }
    void BuildScene() {
        // Builds the chain CameraNode, Main Camera, SkillCamera. The ArenaSLGCamera component is
        // added to the node only when both cameras hang below it, and the manager comes after the
        // whole camera rig.
        SceneObject* node = SceneObject::Create("CameraNode");
        auto* main = SceneObject::Create("Main Camera");
        main->transform().SetParent(&node->transform(), false);
        main->AddComponent<platform::engine::Camera>();
        auto* skill = SceneObject::Create("SkillCamera");
        skill->transform().SetParent(&main->transform(), false);
        skill->AddComponent<platform::engine::Camera>();
        node->AddComponent<ArenaSLG::ArenaSLGCamera>();
        driver_ = SceneObject::Create("ArenaSLGManager")->AddComponent<ArenaSLG::ArenaSLGManager>();
    }

    fs::path dir_;
    std::unique_ptr<platform::engine::Engine> engine_;
    std::shared_ptr<platform::bundles::ResourcePackage> package_;
    // Borrowed from its scene object, not owned here.
    ArenaSLG::ArenaSLGManager* driver_ = nullptr;
};

void BM_DriverFrameMidFight(benchmark::State& state) {
    // Declared before the battle, so it is in place for the battle's construction and is still
    // there during its teardown.
    platform::engine::LogCapture quiet;
    MidFight battle;
    size_t soldiers = 0;
    for (auto* f : battle.driver()->Formations()) soldiers += f->LiveList().size();
    // Expects all 2 * 8 * 12 = 192 soldiers alive and the battle phase reached. Otherwise the loop
    // would time some other state, so the run is reported as an error instead of giving a number.
    if (soldiers != 2 * kPerSide * kSoldiers || battle.driver()->Phase() != ArenaSLG::EPhase::Battle) {
        state.SkipWithError("the battle is not in its fight");
        return;
    }
    for (auto _ : state) battle.Frame();
    // Counts transforms, not soldiers, so that the rate compares with the floor below.
    state.SetItemsProcessed(state.iterations() * kTransforms);
}
BENCHMARK(BM_DriverFrameMidFight)->Unit(benchmark::kMicrosecond);

// Floor: the same number of transforms stepped towards a point by a plain loop.
void BM_PlainTransformsFloor(benchmark::State& state) {
    platform::engine::Engine engine;
    std::vector<platform::engine::Transform*> transforms;
    SceneObject* root = SceneObject::Create("root");
    for (int i = 0; i < kTransforms; ++i) {
        SceneObject* o = SceneObject::Create("t");
        o->transform().SetParent(&root->transform(), false);
        // A grid 16 wide: the last object, i = 207, lands at x = 15, z = 12.
        o->transform().SetLocalPosition({static_cast<float>(i % 16), 0, static_cast<float>(i / 16)});
        transforms.push_back(&o->transform());
    }
    const Vector3 target{0, 0, 1000};
    for (auto _ : state) {
        // At 0.05 a step towards a point about 1000 away, the transforms keep moving for roughly
        // 20,000 iterations.
        for (auto* t : transforms)
            t->SetLocalPosition(platform::engine::math::MoveTowards(t->localPosition(), target, 0.05f));
        benchmark::DoNotOptimize(transforms.front()->localPosition());
    }
    state.SetItemsProcessed(state.iterations() * kTransforms);
}
BENCHMARK(BM_PlainTransformsFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
