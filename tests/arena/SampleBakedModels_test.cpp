// The sample game's baked models: the records and matrix textures in its built-in resources
// are the ones generated here, and every unit template of its battle sets a player up.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BakedAnimationFile.h"
#include "BakedModel.h"
#include "TestSupport.h"
#include "arena/skinning/GPUSkinningComponentTypes.h"
#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/Resources.h"
#include "platform/engine/templates/Template.h"

namespace {

using kdvtest::baked::ClipSpec;

struct SampleModel {
    std::string stem;
    std::vector<ClipSpec> clips;
};

// Clip order is the unit kinds' clip indices: soldiers, ballistas and the boss share the
// soldier clips (the boss adds its skills), the hero has its own.
std::vector<SampleModel> SampleModels() {
    const std::vector<ClipSpec> soldier = {{"Idle", 1, true},       {"Run", 1, true},   {"Walk", 1, true},
                                           {"Attack", 0.5f, false}, {"Dead", 1, false}, {"Victory", 1, true}};
    std::vector<ClipSpec> boss = soldier;
    boss.push_back({"BossSkill_1", 1, false});
    boss.push_back({"BossSkill_2", 1, false});
    const std::vector<ClipSpec> hero = {{"Hero_Walk", 1, true},
                                        {"Hero_Attack", 1.2f, false},
                                        {"Hero_Idle", 1, true},
                                        {"Hero_Run", 1, true},
                                        {"Hero_Dead", 1, false}};
    return {{"Soldier", soldier}, {"Boss", boss}, {"Hero", hero}};
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path SampleResources() { return kdvtest::SourceDir() / "sample" / "package" / "Resources"; }

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// On a difference the fresh files are left in the build folder, to be copied over.
TEST(SampleBakedModels, TheSampleCarriesTheGeneratedRecordsAndMatrixTextures) {
    const auto fresh = kdvtest::BuildDir() / "sample-baked";
    for (const SampleModel& model : SampleModels()) {
        const auto anim = kdvtest::baked::Animation("sample-" + model.stem, model.clips);
        kdvtest::baked::WriteFiles(fresh, model.stem, *anim);
        for (const std::string& file : {model.stem + ".gpuskin", model.stem + "_matrix.bytes"}) {
            const auto committed = ReadBytes(SampleResources() / "Baked" / file);
            EXPECT_FALSE(committed.empty()) << file;
            EXPECT_EQ(committed, ReadBytes(fresh / file)) << file << " differs from the one generated in " << fresh;
        }
    }
}

TEST(SampleBakedModels, EveryBattleUnitTemplateOfTheSampleSetsUpAPlayerThatDraws) {
    kdvtest::EngineFixture fx;
    platform::engine::Resources::SetRoot(SampleResources());
    GPUSkinningComponentTypes::Register();
    const auto folder = kdvtest::SourceDir() / "sample" / "package" / "Prefab" / "SLG";
    int units = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        auto tree = platform::engine::Template::Parse(ReadText(entry.path()), name);
        ASSERT_NE(tree, nullptr) << name;
        platform::engine::SceneObject* unit = tree->Instantiate();
        ASSERT_NE(unit, nullptr) << name;
        fx.Step();
        auto* mono = unit->GetComponent<GPUSkinningPlayerMono>();
        ASSERT_NE(mono, nullptr) << name;
        ASSERT_NE(mono->Player(), nullptr) << name;
        EXPECT_NE(mono->resources, nullptr) << name;
        EXPECT_EQ(mono->Player()->PlayingClipName(), mono->anim->clips.at(0).name) << name;
        ++units;
    }
    EXPECT_EQ(units, 8);
    platform::engine::Resources::SetRoot({});
}

}  // namespace
