/*
 * Creates circular lists from JSON templates and by copying objects, and checks that fields,
 * references and the resulting layout come through. SetUp registers the component types before a
 * template naming them is parsed. A created list has no cell factory yet, so tests that show cells
 * take one from the fixture's Lua state and then call Init and ShowList, in that order. The last
 * test feeds in templates that must be refused.
 */
#include "ScrollViewFixture.h"

#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/templates/Template.h"
#include "platform/uikit/UikitComponents.h"
#include "ui/scroll/ExpandCircularScrollView.h"
#include "ui/scroll/ExpandTipsCircularScrollView.h"
#include "ui/scroll/ScrollRectDynamicFPS.h"
#include "ui/scroll/ScrollRectExtend.h"
#include "ui/scroll/ScrollViewComponentTypes.h"

namespace {

using CircularScrollView::ExpandCircularScrollView;
using CircularScrollView::UICircularScrollView;
using platform::engine::Template;

// The references Content and End name children described further down in the same text. The
// content has no size of its own yet, as ShowList sets its length. Row count and spacings are 2, 4
// and 6, all different, so a swapped field shows.
const char* kList = R"({
  "name": "List",
  "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [400, 300]}},
    {"type": "ScrollRect", "fields": {"content": {"ref": "Content", "component": "RectTransform"},
                                      "horizontal": false}},
    {"type": "UICircularScrollView", "fields": {"m_Direction": "Vertical", "m_Row": 2, "m_RowSpacing": 4,
                                                "m_Spacing": 6, "m_PointingEndArrow": {"ref": "End"}}},
    {"type": "ScrollRectExtend", "fields": {"m_autoAlignment": true}},
    {"type": "ScrollRectDynamicFPS"}
  ],
  "children": [
    {"name": "Content", "components": [{"type": "RectTransform", "fields": {
        "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [0, 0]}}],
     "children": [{"name": "Cell", "components": [{"type": "RectTransform", "fields": {
        "anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [100, 50]}}]}]},
    {"name": "End"}
  ]
})";

struct ScrollViewTemplates : kdvtest::ScrollViewFixture {
    void SetUp() override {
        platform::uikit::UikitComponents::Register();
        CircularScrollView::ScrollViewComponentTypes::Register();
    }
};

TEST_F(ScrollViewTemplates, AListFromATemplateCarriesItsEditorFields) {
    auto tpl = Template::Parse(kList, "List");
    ASSERT_TRUE(tpl);
    SceneObject* list = tpl->Instantiate();
    ASSERT_NE(list, nullptr);
    auto* view = list->GetComponent<UICircularScrollView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_Direction, e_Direction::Vertical);
    EXPECT_EQ(view->m_Row, 2);
    EXPECT_FLOAT_EQ(view->m_Spacing, 6);
    EXPECT_EQ(view->m_PointingEndArrow->name(), "End");
    EXPECT_TRUE(list->GetComponent<ScrollRectExtend>()->autoAlignment());

    view->addCellCallback =
        platform::script::LuaCallable<platform::script::LuaRef(int, SceneObject*)>(env->Global("Factory"));
    view->Init();
    view->ShowList(20, false);
    EXPECT_EQ(Bound(*view), "0,1,2,3,4,5,6,7,8,9,10,11") << "two per line, a line every 54";
    EXPECT_EQ(Made(), 12);
}

TEST_F(ScrollViewTemplates, ATipsListIsItsOwnTypeAndShowsItsCellsAsThePlainList) {
    std::string text = kList;
    // The search includes the quotes: 20 letters of the type name plus 2 make the 22 characters
    // replaced. The other fields stay, so the expected cells are the plain list's.
    text.replace(text.find("\"UICircularScrollView\""), 22, "\"ExpandTipsCircularScrollView\"");
    auto tpl = Template::Parse(text, "Tips");
    ASSERT_TRUE(tpl);
    SceneObject* list = tpl->Instantiate();
    auto* view = list->GetComponent<CircularScrollView::ExpandTipsCircularScrollView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_Row, 2);
    // Lua must know the type as well; if the entry is missing, assert raises an error in the
    // chunk.
    env->DoString("assert(CircularScrollView.ExpandTipsCircularScrollView ~= nil)", "tips");
    view->addCellCallback =
        platform::script::LuaCallable<platform::script::LuaRef(int, SceneObject*)>(env->Global("Factory"));
    view->Init();
    view->ShowList(20, false);
    EXPECT_EQ(Bound(*view), "0,1,2,3,4,5,6,7,8,9,10,11");
}

TEST_F(ScrollViewTemplates, ACopiedListKeepsItsEditorFieldsAndPointsIntoTheCopy) {
    auto tpl = Template::Parse(kList, "List");
    ASSERT_TRUE(tpl);
    SceneObject* list = tpl->Instantiate();
    ASSERT_NE(list, nullptr);
    // Copied before Init and ShowList, so the copy starts from the template's values and has no
    // cells yet.
    SceneObject* copy = platform::engine::ObjectCopy::Instantiate(*list);
    ASSERT_NE(copy, nullptr);
    auto* view = copy->GetComponent<UICircularScrollView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_Direction, e_Direction::Vertical);
    EXPECT_EQ(view->m_Row, 2);
    EXPECT_FLOAT_EQ(view->m_RowSpacing, 4);
    EXPECT_FLOAT_EQ(view->m_Spacing, 6);
    ASSERT_NE(view->m_PointingEndArrow.Get(), nullptr);
    // Both arrows are called End, so a comparison by name would also pass for a pointer into the
    // original; comparing objects does not.
    EXPECT_EQ(view->m_PointingEndArrow.Get(), copy->transform().Find("End")->sceneObject()) << "the copy's own arrow";
    EXPECT_FALSE(view->addCellCallback) << "the factory stays with the original";
    ASSERT_NE(copy->GetComponent<ScrollRectExtend>(), nullptr);
    EXPECT_TRUE(copy->GetComponent<ScrollRectExtend>()->autoAlignment());
    EXPECT_NE(copy->GetComponent<ScrollRectDynamicFPS>(), nullptr);
    EXPECT_FALSE(fx.log.Contains("has no copier"));

    view->addCellCallback =
        platform::script::LuaCallable<platform::script::LuaRef(int, SceneObject*)>(env->Global("Factory"));
    view->Init();
    view->ShowList(20, false);
    EXPECT_EQ(Bound(*view), "0,1,2,3,4,5,6,7,8,9,10,11") << "the copy lays out as the template says";
}

TEST_F(ScrollViewTemplates, UnknownFieldsAndBadValuesAreTemplateErrors) {
    // The cases are a field name that does not exist (m_Rows for m_Row), a number for m_IsExpand,
    // and a word that is no direction.
    const char* bad[] = {
        R"({"name": "X", "components": [{"type": "UICircularScrollView", "fields": {"m_Rows": 2}}]})",
        R"({"name": "X", "components": [{"type": "ExpandCircularScrollView", "fields": {"m_IsExpand": 1}}]})",
        R"({"name": "X", "components": [{"type": "FlipPageCircularScrollView", "fields": {"m_Direction": "Up"}}]})",
    };
    for (const char* text : bad) {
        // Cleared for each case, so an error logged by the case before cannot satisfy the check
        // below.
        fx.log.Clear();
        auto tpl = Template::Parse(text, "bad");
        // The refusal may come from Parse or from Instantiate; either one gives null here.
        EXPECT_EQ(tpl ? tpl->Instantiate() : nullptr, nullptr) << text;
        EXPECT_TRUE(fx.log.Contains(platform::engine::LogType::Error, "Template")) << text;
    }
}

}  // namespace
