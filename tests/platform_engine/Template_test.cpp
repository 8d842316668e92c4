/*
 * Builds object trees from JSON templates, both from strings and from resource files. Widget is
 * registered under a type name with a function that fills its fields from JSON, and it notes in
 * Awake what was already set. kTree is the well-formed input for the tree and resource tests,
 * while a table of broken texts checks that a failure logs an error and leaves no objects. The
 * component registry is shared by the whole process, so the fixture registers the type before each
 * test and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/Resources.h"
#include "platform/engine/templates/Template.h"
#include "platform/engine/templates/TemplateContext.h"

using namespace platform::engine;
using nlohmann::json;

namespace {

// A component whose fields a template sets, and which records what it saw when it woke.
struct Widget : Component {
    int count = 0;
    SceneObject* target = nullptr;
    Widget* peer = nullptr;
    // Starts at -1 so that three outcomes stay apart: -1 means Awake never ran, 0 that it ran
    // before the fields were set, and 7 that the template's count was already there.
    int countAtAwake = -1;
    SceneObject* targetAtAwake = nullptr;
    void Awake() override {
        countAtAwake = count;
        targetAtAwake = target;
    }
};

class TemplateTest : public ::testing::Test {
protected:
    kdvtest::EngineFixture f;
    void SetUp() override {
        ComponentRegistry::Instance().Register<Widget>("Widget",
                                                       std::function<void(Widget&, const json&, TemplateContext&)>(
                                                           [](Widget& w, const json& fields, TemplateContext& ctx) {
                                                               // A missing count gives 0, but a count that is not a
                                                               // number makes the JSON library throw.
                                                               w.count = fields.value("count", 0);
                                                               // References are optional: without the key the
                                                               // pointer stays null and nothing is looked up.
                                                               if (fields.contains("target"))
                                                                   w.target = ctx.ResolveObject(fields["target"]);
                                                               if (fields.contains("peer"))
                                                                   w.peer = ctx.Resolve<Widget>(fields["peer"]);
                                                           }));
    }
    void TearDown() override { ComponentRegistry::Instance().Unregister("Widget"); }
};

// A ref is a slash-separated path from the template's root, and an empty ref means the root
// itself. The root's Widget refers to Body/Icon, which the text describes only later, so
// references cannot be resolved in one pass in reading order.
const char* kTree = R"({
  "name": "Panel", "layer": 5, "tag": "UI",
  "transform": {"position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2]},
  "components": [{"type": "Widget", "fields": {"count": 7, "target": {"ref": "Body/Icon"},
                                               "peer": {"ref": "Body/Icon", "component": "Widget"}}}],
  "children": [
    {"name": "Body", "children": [
      {"name": "Icon", "components": [{"type": "Widget", "fields": {"count": 1, "target": {"ref": ""}}}]}
    ]},
    {"name": "Hidden", "active": false}
  ]
})";

}  // namespace

TEST_F(TemplateTest, BuildsTheTreeWithFieldsSetBeforeAwakeAndReferencesToLaterNodes) {
    auto tpl = Template::Parse(kTree, "Panel");
    ASSERT_TRUE(tpl);
    SceneObject* root = tpl->Instantiate();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Panel");
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(root->tag(), "UI");
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_NEAR(root->transform().localPosition().y, 2.f, 1e-5);
    EXPECT_NEAR(root->transform().localScale().x, 2.f, 1e-5);
    EXPECT_NEAR(root->transform().localEulerAngles().y, 90.f, 1e-3);

    auto* w = root->GetComponent<Widget>();
    ASSERT_NE(w, nullptr);
    SceneObject* icon = root->transform().Find("Body/Icon")->sceneObject();
    EXPECT_EQ(w->target, icon);
    EXPECT_EQ(w->peer, icon->GetComponent<Widget>());
    EXPECT_EQ(w->countAtAwake, 7);
    // Awake already saw the icon, so the whole tree exists and its references are filled in before
    // this component wakes.
    EXPECT_EQ(w->targetAtAwake, icon);
    EXPECT_EQ(icon->GetComponent<Widget>()->target, root);
    EXPECT_FALSE(root->transform().Find("Hidden")->sceneObject()->activeSelf());
}

TEST_F(TemplateTest, TwoInstancesAreIndependentTrees) {
    auto tpl = Template::Parse(kTree);
    ASSERT_TRUE(tpl);
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* a = tpl->Instantiate(&parent->transform());
    SceneObject* b = tpl->Instantiate(&parent->transform());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    auto* wa = a->GetComponent<Widget>();
    auto* wb = b->GetComponent<Widget>();
    // Each copy must resolve Body/Icon inside its own tree. A pointer stored once in the parsed
    // template would make both widgets share the first icon.
    EXPECT_EQ(wa->target, a->transform().Find("Body/Icon")->sceneObject());
    EXPECT_EQ(wb->target, b->transform().Find("Body/Icon")->sceneObject());
    wa->count = 99;
    EXPECT_EQ(wb->count, 7);
    SceneObject::Destroy(a);
    // Destroy is deferred, so a frame has to pass before the first tree is gone and the second can
    // be shown to survive it.
    f.Step();
    EXPECT_TRUE(Ref<SceneObject>(b));
    EXPECT_EQ(wb->target->name(), "Icon");
}

TEST_F(TemplateTest, BadTemplatesGiveAnErrorAndLeaveNothingBehind) {
    const struct {
        const char* text;
        const char* logFragment;
    } cases[] = {
        {"{not json", "not valid JSON"},
        {"[1, 2]", "root must be a JSON object"},
        {R"({"name": "X", "components": [{"type": "NoSuchThing"}]})", "unknown component type \"NoSuchThing\""},
        {R"({"name": "X", "components": [{"type": "Widget", "fields": {"target": {"ref": "Missing"}}}]})",
         "missing object: Missing"},
        {R"({"name": "X", "transform": {"position": [1, 2]}})", "needs 3 numbers"},
        {R"({"name": "X", "children": [{"name": 5}]})", "Template"},
    };
    for (const auto& c : cases) {
        // Taken anew for each row: an equal count afterwards shows that objects made before the
        // error was met were removed again.
        const size_t before = f.engine->LiveObjectCount();
        // Without this, an error logged for an earlier row could satisfy the check for this one.
        f.log.Clear();
        auto tpl = Template::Parse(c.text, "bad");
        // A row may fail while parsing or while instantiating; both end as a null pointer here, so
        // the table need not say which.
        SceneObject* made = tpl ? tpl->Instantiate() : nullptr;
        EXPECT_EQ(made, nullptr) << c.text;
        EXPECT_TRUE(f.log.Contains(LogType::Error, c.logFragment)) << c.text;
        EXPECT_EQ(f.engine->LiveObjectCount(), before) << c.text;
    }
}

TEST_F(TemplateTest, ResourcesFindFilesByPathWithoutExtensionAndStayInTheirFolder) {
    const auto root = f.dir.path() / "streaming" / "Resources";
    std::filesystem::create_directories(root / "PreLogin");
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // anything loads the file.
    std::ofstream(root / "PreLogin" / "PreLoginPanel.json") << kTree;
    std::ofstream(root / "note.txt") << "hello";
    // Lies one level above the Resources folder, so "../secret" names a file that does exist, and
    // its refusal below cannot be put down to a missing file.
    std::ofstream(f.dir.path() / "streaming" / "secret.txt") << "outside";

    EXPECT_EQ(Resources::LoadText("note").value_or(""), "hello");
    EXPECT_EQ(Resources::Load("note")->text(), "hello");
    EXPECT_FALSE(Resources::LoadText("missing"));
    EXPECT_FALSE(Resources::LoadText("../secret"));
    EXPECT_FALSE(Resources::LoadText("/etc/hostname"));
    auto tpl = Resources::LoadTemplate("PreLogin/PreLoginPanel");
    ASSERT_TRUE(tpl);
    EXPECT_NE(tpl->Instantiate(), nullptr);
}
