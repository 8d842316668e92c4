/*
 * Checks how scene components get their Lua objects and pass life events on to them. LuaEntity
 * finds its class among the globals, LuaUISub requires it as a module, and both end in the class's
 * New function with the scene object as argument. ObjectContainer then copies its references and
 * parameters into the new table. The Lua class appends each event to a global log, so the tests
 * compare the whole order of calls as one string.
 */
#include "lua/LuaEntity.h"

#include <gtest/gtest.h>

#include "LuaTestSupport.h"
#include "lua/LuaNew.h"
#include "lua/LuaUISub.h"
#include "lua/ObjectContainer.h"
#include "platform/engine/scene/SceneObject.h"

using KDV::Lua::LuaEntity;
using KDV::Lua::LuaNew;
using KDV::Lua::LuaUISub;
using KDV::Lua::ObjectContainer;
using platform::engine::SceneObject;

namespace {

// The chunk starts by emptying log, so running it again, as a require of the same text does, also
// clears the events recorded so far.
const char* kTreeClass = R"(
    log = {}
    Tree = {}
    Tree.__index = Tree
    function Tree.New(go, data)
        local o = setmetatable({ go = go, data = data }, Tree)
        log[#log + 1] = 'New:' .. go.name
        return o
    end
    function Tree:Awake() log[#log + 1] = 'Awake' end
    function Tree:OnEnable() log[#log + 1] = 'OnEnable' end
    function Tree:Start() log[#log + 1] = 'Start' end
    function Tree:OnDisable() log[#log + 1] = 'OnDisable' end
    function Tree:Dispose() log[#log + 1] = 'Dispose' end
)";

std::string Log(luatest::LuaFixture& lf) { return lf.Eval<std::string>("table.concat(log, ' ')"); }

// The class name Tree comes from the file name in the path, and the class must already be a
// global. No script is put in the package here, so a require would fail.
TEST(LuaEntity, GlobalRoadLifeEvents) {
    luatest::LuaFixture lf;
    lf.env().DoString(kTreeClass);
    SceneObject* go = SceneObject::Create("tree1");
    go->AddComponent<ObjectContainer>();
    auto* e = go->AddComponent<LuaEntity>("Lua/Logic/Entity/Tree.lua.txt");
    // Adding the component to an active object runs Awake and OnEnable at once; Start waits for
    // the next frame.
    EXPECT_EQ(Log(lf), "New:tree1 Awake OnEnable");
    EXPECT_EQ(lf.cache->packageLoads, 0);  // no module required
    lf.fx.Step();
    go->SetActive(false);
    go->SetActive(true);
    lf.env().SetGlobal("E", e);
    EXPECT_TRUE(lf.Eval<bool>("E:GetEntity().go == E.gameObject and E.luaPath == 'Lua/Logic/Entity/Tree.lua.txt'"));
    // Destroy takes effect during the following step, which is when OnDisable and Dispose are
    // logged.
    SceneObject::Destroy(go);
    lf.fx.Step();
    EXPECT_EQ(Log(lf), "New:tree1 Awake OnEnable Start OnDisable OnEnable OnDisable Dispose");
}

// Two failures leave the component without a Lua object: an empty path, logged with the scene
// object's name, and a path whose class is no global, logged with the class name Ghost.
TEST(LuaEntity, MissingClassOrPathGivesNoObject) {
    luatest::LuaFixture lf;
    SceneObject* go = SceneObject::Create("nopath");
    auto* e = go->AddComponent<LuaEntity>();
    EXPECT_FALSE(e->GetEntity());
    EXPECT_TRUE(lf.fx.log.Contains("Lua资源文件未赋值：nopath"));
    SceneObject* go2 = SceneObject::Create("noclass");
    auto* e2 = go2->AddComponent<LuaEntity>("Lua/Logic/Ghost.lua.txt");
    EXPECT_FALSE(e2->GetEntity());
    EXPECT_TRUE(lf.fx.log.Contains("Ghost --> lua entity script is error!!!"));
    SceneObject::Destroy(go);
    SceneObject::Destroy(go2);
    lf.fx.Step();  // destroying without an object calls nothing
}

// With the entrance not initialised there is no environment to create the object in. That counts
// as a normal state: the result is empty and no error is logged.
TEST(LuaEntity, NoEnvironmentNoObject) {
    luatest::LuaFixture lf(false);
    SceneObject* go = SceneObject::Create("early");
    auto* e = go->AddComponent<LuaEntity>("Lua/Logic/Entity/Tree.lua.txt");
    EXPECT_FALSE(e->GetEntity());
    EXPECT_EQ(lf.fx.log.Count(platform::engine::LogType::Error), 0u);
}

// The module records who required it. In debug.getinfo, level 1 is the module chunk, level 2 is
// require and level 3 is the chunk that called require. That chunk is named after the path with
// .lua.txt added, so the ending appears twice.
TEST(LuaUISub, RequireRoadThroughNamedChunk) {
    luatest::LuaFixture lf;
    lf.AddScript("Lua/Logic/Entity/Tree.lua.txt",
                 std::string(kTreeClass) + " chunkName = debug.getinfo(3, 'S').source return Tree");
    SceneObject* go = SceneObject::Create("sub");
    auto* sub = go->AddComponent<LuaUISub>("Lua/Logic/Entity/Tree.lua.txt");
    ASSERT_TRUE(sub->GetUISub());
    EXPECT_EQ(lf.Eval<std::string>("chunkName"), "Lua/Logic/Entity/Tree.lua.txt.lua.txt");
    EXPECT_EQ(Log(lf), "New:sub Awake OnEnable");
    // a module without New: no object, no error line
    lf.AddScript("Lua/Plain.lua.txt", "return { }");
    // The last argument selects the road: true requires the module, false looks for a global
    // class.
    EXPECT_FALSE(LuaNew::GetLuaNewTable("Lua/Plain.lua.txt", go, true));
    EXPECT_EQ(lf.fx.log.Count(platform::engine::LogType::Error), 0u);
}

TEST(LuaUISub, OnDemandObjectOnInactiveSceneObjectIsFilled) {
    luatest::LuaFixture lf;
    lf.AddScript("Lua/Logic/Entity/Tree.lua.txt", std::string(kTreeClass) + " return Tree");
    SceneObject* go = SceneObject::Create("hidden");
    // Deactivated before the component is added, so Awake doesn't run and the Lua object can only
    // come from the GetUISub call below.
    go->SetActive(false);
    SceneObject* badge = SceneObject::Create("badge");
    auto* c = go->AddComponent<ObjectContainer>();
    c->injects.push_back({"icon", badge});
    c->extraParams.push_back({"title", "Hi"});
    auto* sub = go->AddComponent<LuaUISub>("Lua/Logic/Entity/Tree.lua.txt");
    platform::script::LuaRef obj = sub->GetUISub();
    ASSERT_TRUE(obj);
    lf.env().SetGlobal("O", obj);
    lf.env().SetGlobal("BADGE", badge);
    EXPECT_TRUE(lf.Eval<bool>("O.icon == BADGE and O.title == 'Hi' and O.RedPointCount == 0"));
    // Creation on demand calls New and fills the table, but no life event is sent while the scene
    // object is inactive.
    EXPECT_EQ(Log(lf), "New:hidden");
    go->SetActive(true);  // creation now only calls Awake on the same object
    EXPECT_EQ(Log(lf), "New:hidden Awake OnEnable");
    // Activation must not create a second object, or references already handed out would point to
    // a stale table.
    EXPECT_EQ(sub->GetUISub(), obj);
    SceneObject::DestroyImmediate(go);
    EXPECT_EQ(Log(lf), "New:hidden Awake OnEnable OnDisable Dispose");
}

// The form with a data argument passes it to New only on the global road. On the require road New
// gets no data, so the field stays nil.
TEST(LuaNew, PanelFormArguments) {
    luatest::LuaFixture lf;
    lf.env().DoString(kTreeClass);
    lf.AddScript("Lua/Logic/Entity/Tree.lua.txt", std::string(kTreeClass) + " return Tree");
    SceneObject* go = SceneObject::Create("panel");
    platform::script::LuaRef data = lf.env().NewTable();
    platform::script::LuaRef global = LuaNew::GetLuaNewTable("Lua/Logic/Entity/Tree.lua.txt", go, data, false);
    platform::script::LuaRef required = LuaNew::GetLuaNewTable("Lua/Logic/Entity/Tree.lua.txt", go, data, true);
    EXPECT_TRUE(global.Get("data") == data);
    EXPECT_FALSE(required.Get("data"));
    // The class name is the last part of the path without its .lua.txt ending.
    EXPECT_EQ(LuaNew::GetLuaClassName("ScriptsLua/Logic/UI/Panel/Arena/SLG/ArenaSLGLuaUtils.lua.txt"),
              "ArenaSLGLuaUtils");
}

TEST(ObjectContainer, WritesInOrderAndRedPointsLast) {
    luatest::LuaFixture lf;
    SceneObject* go = SceneObject::Create("c");
    auto* c = go->AddComponent<ObjectContainer>();
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    // Entries are written in list order, so for the duplicate key x the later object b wins.
    c->injects.push_back({"x", a});
    c->injects.push_back({"x", b});
    // This parameter uses the key of the red-point list. The list is written after the parameters
    // and replaces the text.
    c->extraParams.push_back({"RedPoint", "overwritten"});
    auto rp = std::make_shared<ObjectContainer::RedPoint>();
    rp->eventId = 42;
    ObjectContainer::RedPoint::RedPointData d;
    d.eventIndex = 3;
    d.isDynamicUISub = true;
    d.uiSubGameObject = a;
    rp->objects.push_back(d);
    c->redPoints->push_back(rp);
    platform::script::LuaRef t = lf.env().NewTable();
    c->SetLuaTable(t);
    c->SetLuaTable(platform::script::LuaRef());  // none: nothing happens
    lf.env().SetGlobal("T", t);
    lf.env().SetGlobal("B", b);
    EXPECT_TRUE(lf.Eval<bool>("T.x == B"));
    EXPECT_EQ(lf.Eval<int>("T.RedPointCount"), 1);
    // The host list counts from 0 in Lua. One entry with eventId 42 gives 1 * 100 + 42 = 142.
    EXPECT_EQ(lf.Eval<int>("T.RedPoint.Count * 100 + T.RedPoint[0].eventId"), 142);
    // An index past the end reads as nil and raises no error.
    EXPECT_TRUE(lf.Eval<bool>("T.RedPoint[1] == nil"));
    // Unlike the outer list, objects is indexed from 1. The copy keeps eventIndex 3 but clears the
    // dynamic flag and its scene object.
    EXPECT_TRUE(
        lf.Eval<bool>("(function() local c = T.RedPoint[0].objects[1]:CopyAndChangeDynamic() "
                      "return c.eventIndex == 3 and not c.isDynamicUISub and c.uiSubGameObject == nil end)()"));
    c->redPoints->push_back(rp);  // the scripts see the host list itself
    EXPECT_EQ(lf.Eval<int>("T.RedPoint.Count"), 2);
    // empty container: only the red-point entries
    auto* empty = SceneObject::Create("e")->AddComponent<ObjectContainer>();
    platform::script::LuaRef t2 = lf.env().NewTable();
    empty->SetLuaTable(t2);
    lf.env().SetGlobal("T2", t2);
    // The two keys are RedPoint and RedPointCount, present even with nothing to list, so scripts
    // can read them without a nil check.
    EXPECT_EQ(lf.Eval<int>("(function() local n = 0 for _ in pairs(T2) do n = n + 1 end return n end)()"), 2);
    EXPECT_EQ(lf.Eval<int>("T2.RedPointCount + #T2.RedPoint"), 0);
}

}  // namespace
