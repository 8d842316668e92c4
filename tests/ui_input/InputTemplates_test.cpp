/*
 * Builds small scene trees from JSON and checks that fields and references to other nodes reach
 * the live components. Build parses and instantiates in one go. Authored values are read straight
 * away, while values that a component works out for itself are read after a Step.
 */
#include "UiInputFixture.h"
#include "platform/engine/templates/Template.h"
#include "platform/uikit/HorizontalOrVerticalLayoutGroup.h"
#include "platform/uikit/Toggle.h"
#include "platform/uikit/UikitComponents.h"
#include "ui/input/ClickAnimation.h"
#include "ui/input/ToggleExtend.h"
#include "ui/input/UIDragExcahngeComponent.h"
#include "ui/input/UIEventTrigger.h"
#include "ui/input/UIInputComponentTypes.h"

using namespace uiinput;

namespace {

struct InputTemplatesTest : UiInputFixture {
    void SetUp() override {
        // JSON names components by type string, so both sets of types are registered before a test
        // calls Build.
        UikitComponents::Register();
        UIInputComponentTypes::Register();
    }
    // Passes a failed parse on as null, so a test can check for a refused template without a
    // crash.
    SceneObject* Build(const char* json) {
        auto tree = Template::Parse(json, "input");
        return tree ? tree->Instantiate() : nullptr;
    }
};

TEST_F(InputTemplatesTest, ComponentsTakeTheirAuthoredFields) {
    SceneObject* root = Build(R"({
        "name": "Row",
        "components": [{"type": "RectTransform"}, {"type": "HorizontalLayoutGroup", "fields": {"spacing": 10}}],
        "children": [{
            "name": "Cell",
            "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 80]}}],
            "children": [{
                "name": "Item",
                "components": [
                    {"type": "RectTransform"},
                    {"type": "UIEventTrigger", "fields": {"isBlockEvent": false, "clickInvertal": 0.2}},
                    {"type": "ClickAnimation", "fields": {"baseScale": [1, 1, 1], "animationSpeed": 0.3,
                                                           "uiEventTrigger": {"ref": "Cell/Item", "component": "UIEventTrigger"}}},
                    {"type": "UIDragExcahngeComponent", "fields": {
                        "layoutGroup": {"ref": ".", "component": "HorizontalLayoutGroup"},
                        "layoutElement": {"ref": "Cell", "component": "Transform"}}}
                ]
            }]
        }]
    })");
    ASSERT_NE(root, nullptr);
    SceneObject* item = root->transform().Find("Cell/Item")->sceneObject();
    auto* trigger = item->GetComponent<UIEventTrigger>();
    EXPECT_FALSE(trigger->isBlockEvent);
    EXPECT_FLOAT_EQ(trigger->clickInvertal, 0.2f);
    EXPECT_FLOAT_EQ(item->GetComponent<ClickAnimation>()->animationSpeed, 0.3f);
    auto* drag = item->GetComponent<KDV::UI::UIDragExcahngeComponent>();
    // The reference "." is the template's root, and paths such as Cell/Item start there too.
    EXPECT_EQ(drag->layoutGroup.Get(), root->GetComponent<HorizontalLayoutGroup>());
    // cellRect is not authored: it comes from the size of the layoutElement, here the Cell's 100
    // by 80, once a frame has run.
    Step();
    EXPECT_EQ(drag->cellRect, Vector2(100, 80));
}

TEST_F(InputTemplatesTest, AnEmptyToggleSlotIsKeptAndReportedWhenTheToggleSwitches) {
    SceneObject* root = Build(R"({
        "name": "Tab",
        "components": [{"type": "Toggle", "fields": {"isOn": true}},
                       {"type": "ToggleExtend", "fields": {"activeNodes": [{"ref": "Page"}, null], "inactiveNodes": [{"ref": "Dim"}]}}],
        "children": [{"name": "Page", "active": false}, {"name": "Dim"}]
    })");
    ASSERT_NE(root, nullptr);
    // The toggle starts on, so its first refresh activates Page, meets the null at index 1, logs
    // it and stops before it reaches inactiveNodes.
    Step();
    EXPECT_TRUE(root->transform().Find("Page")->sceneObject()->activeSelf());
    EXPECT_TRUE(root->transform().Find("Dim")->sceneObject()->activeSelf());  // after the gap: untouched
    EXPECT_TRUE(f.log.Contains(LogType::Error, "activeNodes[1] is missing"));
    // A number where a list of nodes belongs makes the whole build fail, while a null inside the
    // list does not.
    EXPECT_EQ(Build(R"({"components": [{"type": "ToggleExtend", "fields": {"activeNodes": 3}}]})"), nullptr);
}

}  // namespace
