/*
 * Checks that a baked-animation player described in a template finds its files, takes its settings
 * and shares its loaded data with copies. The tests write the animation record and matrix texture
 * below a resource root, register the component types, parse a template and instantiate it.
 * Registration and the root must both be in place before Instantiate, which is where the files are
 * read and where a bad one makes the result null. The player object itself is looked at after an
 * engine step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BakedAnimationFile.h"
#include "BakedModel.h"

#include "TestSupport.h"
#include "arena/skinning/GPUSkinningComponentTypes.h"
#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "arena/skinning/GameObjectExtention_GPUSkinning.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/templates/Resources.h"
#include "platform/engine/templates/Template.h"
#include "ui/objects/GameObjectExtention.h"

using platform::engine::SceneObject;
using GOE = GameObjectExtention;
using Skinning = GameObjectExtention_GPUSkinning;

// The template asks for clip 1 of two, so finding "shoot" playing shows that the index was read
// from the fields and that the player did not just start the first clip.
TEST(GPUSkinningComponentTypes, ATemplateUnitPlaysItsDefaultClipAndCopiesShareTheAnimation) {
    kdvtest::EngineFixture fx;
    kdvtest::baked::ResourceFolder resources;
    kdvtest::baked::WriteFiles(resources.path() / "Baked", "Archer",
                               *kdvtest::baked::Animation("archer", {{"idle", 1, true}, {"shoot", 0.6f, false}}, 30));
    GPUSkinningComponentTypes::Register();
    auto tree = platform::engine::Template::Parse(R"({
        "name": "Archer",
        "components": [{"type": "GPUSkinningPlayerMono", "fields": {
            "animFile": "Baked/Archer.gpuskin", "textureRawData": "Baked/Archer_matrix.bytes",
            "mesh": "Archer_mesh", "mtrl": {"shader": "GPUSkinning/Unlit", "name": "Archer_mat"},
            "defaultPlayingClipIndex": 1}}]
    })",
                                                  "archer");
    ASSERT_NE(tree, nullptr);
    SceneObject* archer = tree->Instantiate();
    // Copied before any frame has run, so the original and the copy both have to set up their own
    // player during the step that follows.
    SceneObject* copy = GOE::AddChild(SceneObject::Create("squad"), archer, false);
    fx.Step();
    for (SceneObject* o : {archer, copy}) {
        auto* mono = o->GetComponent<GPUSkinningPlayerMono>();
        ASSERT_NE(mono, nullptr);
        ASSERT_NE(mono->Player(), nullptr);
        EXPECT_EQ(mono->Player()->playingClip->name, "shoot");
        EXPECT_FLOAT_EQ(Skinning::GetGPUSkinningAnimationLenght(o, 1), 0.6f);
    }
    // Compares the pointers, not the contents: original and copy must hold the very same animation
    // object, so a squad of units does not load it repeatedly.
    EXPECT_EQ(archer->GetComponent<GPUSkinningPlayerMono>()->anim, copy->GetComponent<GPUSkinningPlayerMono>()->anim);
}

namespace {

// Creates missing parent folders first, since opening a stream for writing does not create them.
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A model template whose player takes its baked record, matrix texture, mesh and material
// from the template, with its root-motion, level-of-detail and culling settings.
constexpr const char* kBakedModel = R"({
    "name": "Soldier",
    "components": [{"type": "GPUSkinningPlayerMono", "fields": {
        "animFile": "Baked/Soldier.gpuskin", "textureRawData": "Baked/Soldier_matrix.bytes",
        "mesh": "Soldier_mesh", "mtrl": {"shader": "GPUSkinning/Unlit", "name": "Soldier_mat"},
        "rootMotionEnabled": true, "lodEnabled": false, "cullingMode": 1, "defaultPlayingClipIndex": 1}}]
})";

// Gives each test its own resource folder with a matching pair of files for the sample soldier.
// The folder is declared before the constructor body uses it and outlives the destructor body.
struct BakedTemplate : ::testing::Test {
    kdvtest::EngineFixture fx;
    kdvtest::TempDir resources;
    GPUSkinningAnimation soldier = bakedfile::Soldier();

    BakedTemplate() {
        GPUSkinningComponentTypes::Register();
        platform::engine::Resources::SetRoot(resources.path());
        WriteFile(resources.path() / "Baked" / "Soldier.gpuskin", bakedfile::Write(soldier));
        // The texture file needs 8 bytes for each pixel, so its size is width * height * 8. These
        // tests depend on that size and not on the pixel values, which are all zero.
        WriteFile(
            resources.path() / "Baked" / "Soldier_matrix.bytes",
            std::vector<std::uint8_t>(static_cast<std::size_t>(soldier.textureWidth * soldier.textureHeight * 8), 0));
    }
    // The resource root is shared state outside this fixture. It is reset here, while the folder
    // member still exists, so that later tests do not inherit a path to a folder that is gone.
    ~BakedTemplate() override { platform::engine::Resources::SetRoot({}); }
};

// Runs the same checks on the original and on a copy, so a setting that the template applied but
// copying dropped would show. Culling mode 1 must arrive as CullUpdateTransforms, and clip index 1
// as "attack".
TEST_F(BakedTemplate, APlayerTakesItsBakedRecordTextureMeshMaterialAndSettingsFromTheTemplate) {
    auto tree = platform::engine::Template::Parse(kBakedModel, "soldier");
    SceneObject* model = tree->Instantiate();
    ASSERT_NE(model, nullptr);
    SceneObject* copy = GOE::AddChild(SceneObject::Create("squad"), model, false);
    fx.Step();
    for (SceneObject* o : {model, copy}) {
        auto* mono = o->GetComponent<GPUSkinningPlayerMono>();
        ASSERT_NE(mono->Player(), nullptr);
        EXPECT_NE(mono->resources, nullptr);  // registered for the shared resources: it draws
        EXPECT_EQ(mono->anim->guid, soldier.guid);
        EXPECT_EQ(mono->mesh->name, "Soldier_mesh");
        EXPECT_EQ(mono->mtrl->name, "Soldier_mat");
        EXPECT_TRUE(mono->Player()->RootMotionEnabled());
        EXPECT_FALSE(mono->Player()->LODEnabled());
        EXPECT_EQ(mono->Player()->CullingMode(), GPUSKinningCullingMode::CullUpdateTransforms);
        EXPECT_EQ(mono->Player()->PlayingClipName(), "attack");
        EXPECT_FLOAT_EQ(Skinning::GetGPUSkinningAnimationLenght(o, 0), 1.0f);
    }
    // The raw texture data is shared by pointer in the same way as the animation, not loaded again
    // for the copy.
    EXPECT_EQ(model->GetComponent<GPUSkinningPlayerMono>()->textureRawData,
              copy->GetComponent<GPUSkinningPlayerMono>()->textureRawData);
}

TEST_F(BakedTemplate, AMissingRefusedOrMismatchedFileFailsTheTemplateWithItsReason) {
    // Three bytes end before the version number at byte 8, so the reader has to refuse this record
    // as incomplete.
    WriteFile(resources.path() / "Baked" / "Broken.gpuskin", {'G', 'P', 'U'});
    // The sample texture is 8 pixels wide, so one row alone takes 64 bytes and 10 cannot be
    // enough. The file can be read; it fails for not matching the animation it is paired with.
    WriteFile(resources.path() / "Baked" / "Short.bytes", std::vector<std::uint8_t>(10, 0));
    struct Case {
        // The path to replace in the template, the path put in its place, and the text expected in
        // the error log.
        std::string from, to, reason;
    };
    for (const Case& c : {Case{"Baked/Soldier.gpuskin", "Baked/Gone.gpuskin", "not found"},
                          Case{"Baked/Soldier.gpuskin", "Baked/Broken.gpuskin", "Broken.gpuskin"},
                          Case{"Baked/Soldier_matrix.bytes", "Baked/Short.bytes", "its animation needs"}}) {
        // Starts from the good template each time and swaps one path, leaving the other file
        // valid. The old path must occur in the text, because replace throws when handed the npos
        // of a failed find.
        std::string text = kBakedModel;
        text.replace(text.find(c.from), c.from.size(), c.to);
        auto tree = platform::engine::Template::Parse(text, "soldier");
        // Parsing succeeds even with a bad path, since it does not touch the files. The failure
        // belongs to Instantiate, which returns null and logs the reason.
        ASSERT_NE(tree, nullptr) << c.to;
        EXPECT_EQ(tree->Instantiate(), nullptr) << c.to;
        EXPECT_TRUE(fx.log.Contains(platform::engine::LogType::Error, c.reason)) << c.to;
    }
}

}  // namespace
