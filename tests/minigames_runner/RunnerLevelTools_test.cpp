/*
 * Covers the level export tools: turning JSON text into Lua source, exporting blocks and levels,
 * loading id-keyed tables from files, and placing the preview camera. Exported data goes from
 * component fields to JSON, then to Lua text, and is finally run in a script environment, so the
 * checks see what a script would see. The table loader has two kinds of failure: an empty result
 * when there is nothing to load, and an exception when the content is bad.
 */
#include <fstream>

#include "RunnerFixture.h"
#include "minigames/runner/CRBlockInfo.h"
#include "minigames/runner/CRExportUtils.h"
#include "minigames/runner/CRLevelInfo.h"
#include "platform/engine/render/Camera.h"
#include "platform/script/LuaCall.h"
#include "platform/script/ScriptEnv.h"

using namespace runnertest;

namespace {

struct JsonToLua : ::testing::Test {};

TEST_F(JsonToLua, KeysLoseQuotesPunctuationTurnsAndNullsBecomeNil) {
    struct Case {
        const char* json;
        const char* name;
        const char* lua;
    };
    // The conversion works on the text, not on a parsed tree, so colons and square brackets inside
    // string values are changed as well. A key loses its quotes only when it is a plain name: b_2
    // does, -a does not. A null becomes nil after a key, with the white space around it kept, but
    // stays null as an array element.
    const Case cases[] = {
        {R"({"blockId":3,"length":20})", "Block3", "local Block3={blockId=3,length=20}\nreturn Block3"},
        {"[1,2]", "", "{1,2}"},
        {R"({"a":"x:[y]"})", "", R"({a="x={y}"})"},
        {R"({"-a":1,"b_2":2})", "", R"({"-a"=1,b_2=2})"},
        {R"({"a":null,"b":null})", "", "{a=nil,b=nil}"},
        {"{\"a\": null }", "", "{a= nil }"},
        {"{\"a\": null\n}", "", "{a= nil\n}"},
        {"{\"a\":null\r\n}", "", "{a=nil\r\n}"},
        {"[null,1]", "", "{null,1}"},
    };
    for (const Case& c : cases) EXPECT_EQ(CRExportUtils::JsonToLua(c.json, c.name), c.lua) << c.json;
}

TEST_F(JsonToLua, ExportedBlocksAndLevelsLoadAsLuaTables) {
    kdvtest::EngineFixture fx;
    auto* obj = platform::engine::SceneObject::Create("Block");
    obj->transform().SetPosition({0, 0, 100});
    auto* block = obj->AddComponent<CR::CRBlockInfo>();
    block->blockId = 7;
    block->blockSceneInfo.getResType = static_cast<int>(CREnum::EGetResType::Random);
    block->blockSceneInfo.resIds = {4, 5};
    auto* placed = platform::engine::SceneObject::Create("Gate");
    placed->transform().SetPosition({2, 0, 103});
    block->blockObjectInfos.push_back({11, 2, &placed->transform()});
    block->RebuildOutline();
    ASSERT_EQ(block->linePos.size(), 5u);
    // The outline is in the block's own space: the corner is at 20 on both axes although the block
    // stands at z 100.
    EXPECT_EQ(block->linePos[2], Vector3(20, 0, 20));

    auto* level = platform::engine::SceneObject::Create("Level")->AddComponent<CR::CRLevelInfo>();
    CRLevelBlockInfo b;
    b.blockId = 7;
    b.count = 2;
    CRLevelBlockParamInfo params;
    CRLevelBlockEnenyParamInfo change;
    change.triggerTag = 3;
    change.eventParamType = static_cast<int>(CREnum::ELevelBlockEventParamType::MemberChange);
    change.memberChangeInfo.memberChangeType = static_cast<int>(CREnum::EMemberChangeType::Multiply);
    change.memberChangeInfo.number = 2;
    // The level is put together from the inside out, because push_back stores a copy and later
    // changes to the local value would not reach it.
    params.levelBlockEventParamInfos.push_back(change);
    CRLevelBlockEntityParamInfo enemy;
    enemy.entityParamType = static_cast<int>(CREnum::ELevelBlockEntityParamType::Enemy);
    enemy.enemyInfo.number = 30;
    params.levelBlockEntityParamInfos.push_back(enemy);
    b.levelBlockParamInfos.push_back(params);
    level->levelBlockInfos.push_back(b);

    platform::script::ScriptEnv env;
    // The block uses the settings that write a __type for its paramInfo and compact text. The
    // level uses the settings that leave __type out and indented text, so both layouts go through
    // the converter.
    const auto blockLua = CRExportUtils::JsonToLua(
        CRExportUtils::ToJson(block->Export(), CRExportUtils::JsonSettingsAuto).dump(), "Block7");
    const auto levelLua = CRExportUtils::JsonToLua(
        CRExportUtils::ToJson(level->Export(), CRExportUtils::JsonSettingsNone).dump(2), "Level1");
    // Each converted text ends in a return, so it is wrapped in a function that is called at once.
    // That lets both stand in one chunk and keeps their local names apart.
    env.DoString("block = (function() " + blockLua + " end)() level = (function() " + levelLua + " end)()");
    auto check = [&](const std::string& expr) {
        return platform::script::Call<bool>(env.LoadString("return " + expr));
    };
    EXPECT_TRUE(check("block.blockId == 7 and block.length == 20 and block.blockSceneInfo.getResType == 2"));
    EXPECT_TRUE(
        check("block.blockSceneInfo.paramInfo.__type == 'Random' and block.blockSceneInfo.paramInfo.resIds[2] == 5"));
    // The gate is at z 103 in the world and the block at 100, so the exported position is 3.
    EXPECT_TRUE(check("block.blockObjectInfos[1].resId == 11 and block.blockObjectInfos[1].localPos.z == 3"));
    EXPECT_TRUE(check("level.cameraInfo.cameraRotation == 50 and level.cameraInfo.cameraLookAt.x == 0"));
    EXPECT_TRUE(check("level.levelBlockInfos[1].count == 2"));
    EXPECT_TRUE(check("level.levelBlockInfos[1].paramInfo[1].eventParam[1].memberChangeType == 3"));
    EXPECT_TRUE(check("level.levelBlockInfos[1].paramInfo[1].eventParam[1].triggerTag == 3"));
    EXPECT_TRUE(check("level.levelBlockInfos[1].paramInfo[1].entityParam[1].number == 30"));
    EXPECT_TRUE(check("level.levelBlockInfos[1].paramInfo[1].entityParam[1].__type == nil"));
}

struct TableFiles : ::testing::Test {
    kdvtest::TempDir dir;
    std::string Write(const std::string& name, const std::string& text) {
        const auto path = (dir.path() / name).string();
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned.
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(TableFiles, LoadsIdKeyedValuesAndFailsOnBadRows) {
    // An id may be a number or a string of digits, and a value that is not a string is stored as
    // text, so 7 is read back as "7".
    const auto good = Write("good.json", R"({"datas":[{"id":1,"iceResPath":"Ice/A"},{"id":"2","iceResPath":7}]})");
    const auto table = CRExportUtils::LoadJsonData(good, "iceResPath");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), 2u);
    EXPECT_EQ(table->at(1), "Ice/A");
    EXPECT_EQ(table->at(2), "7");

    // An empty path or field name gives an empty result, and so does a datas entry that is
    // missing, has no rows or is not an array.
    EXPECT_FALSE(CRExportUtils::LoadJsonData("", "iceResPath"));
    EXPECT_FALSE(CRExportUtils::LoadJsonData(good, ""));
    EXPECT_FALSE(CRExportUtils::LoadJsonData(Write("empty.json", R"({"datas":[]})"), "x"));
    EXPECT_FALSE(CRExportUtils::LoadJsonData(Write("root.json", "{}"), "x"));
    EXPECT_FALSE(CRExportUtils::LoadJsonData(Write("object.json", R"({"datas":{"id":1}})"), "x"));
    // In order: a row without the wanted field, two rows with the same id, an id with trailing
    // letters, and text that is not JSON.
    for (const char* bad : {R"({"datas":[{"id":1}]})", R"({"datas":[{"id":1,"x":1},{"id":1,"x":2}]})",
                            R"({"datas":[{"id":"1a","x":1}]})", "not json"}) {
        const auto path = Write("bad.json", bad);
        EXPECT_ANY_THROW(CRExportUtils::LoadJsonData(path, "x")) << bad;
    }
    EXPECT_ANY_THROW(CRExportUtils::LoadJsonData((dir.path() / "missing.json").string(), "x"));
}

TEST_F(TableFiles, StyleNamesAndTheCameraPreview) {
    EXPECT_EQ(CRExportUtils::GetLoadStylePathName(1), "grasslandResPath");
    EXPECT_EQ(CRExportUtils::GetLoadStylePathName(2), "iceResPath");
    EXPECT_EQ(CRExportUtils::GetLoadStylePathName(3), "blizzardResPath");
    EXPECT_FALSE(CRExportUtils::GetLoadStylePathName(0));

    kdvtest::EngineFixture fx;
    auto* level = platform::engine::SceneObject::Create("Level")->AddComponent<CR::CRLevelInfo>();
    level->RefreshCamera();  // no main camera: nothing
    auto* camObj = platform::engine::SceneObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<platform::engine::Camera>();
    // The two values are x and z on the ground, so the camera has to look at (3, 0, 4) from 60
    // units away.
    level->cameraInfo.cameraLookAt = {3, 4};
    level->cameraInfo.cameraFOV = 25;
    level->RefreshCamera();
    ASSERT_EQ(platform::engine::Camera::main(), cam);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 25);
    const Vector3 toTarget = Vector3(3, 0, 4) - camObj->transform().position();
    EXPECT_NEAR(glm::length(toTarget), 60, 1e-2f);
    // A dot product above 0.999 allows the view direction to be off by less than about 2.6
    // degrees.
    EXPECT_GT(glm::dot(glm::normalize(toTarget), camObj->transform().forward()), 0.999f);
}

}  // namespace
