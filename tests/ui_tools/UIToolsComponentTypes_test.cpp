// The tools' components as interface templates author them.
#include "ui/tools/UIToolsComponentTypes.h"
#include "UiToolsFixture.h"
#include "core/events/CSEventManager.h"
#include "platform/engine/templates/Template.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/UikitComponents.h"
#include "ui/assets/AtlasLoader.h"
#include "ui/layout/UIDock.h"
#include "ui/text/TextInputLengthEx.h"

namespace {
struct UIToolsComponentTypesTest : kdvtest::UiToolsFixture {
    // Templates name their components by string, so both sets of types must be registered before
    // Parse meets names such as InputField or UIDock.
    void SetUp() override {
        platform::uikit::UikitComponents::Register();
        UIToolsComponentTypes::Register();
    }
    // The panel holds an AtlasLoader, which subscribes to a process-wide event manager. Clearing
    // it here keeps that listener out of later tests.
    void TearDown() override { CSEventManager::ResetForTest(); }
};
}  // namespace

// The UIDock refers to Arrow and Bar, which come later in the text as children, so references have
// to be resolved against the whole tree; "." means the object that holds the component.
TEST_F(UIToolsComponentTypesTest, TemplatesSetTheAuthoredFieldsBeforeTheComponentsWake) {
    auto tree = platform::engine::Template::Parse(R"({
        "name": "Panel",
        "components": [{"type": "RectTransform", "fields": {"sizeDelta": [600, 400]}},
                       {"type": "UIDock", "fields": {"type": 1, "normalOffsetWidth": 12, "checkValue": 25,
                                                     "safeRectTransform": {"ref": ".", "component": "RectTransform"},
                                                     "dockGameObject": {"ref": "Arrow"},
                                                     "evadeGameObjects": [{"ref": "Bar", "component": "RectTransform"}]}},
                       {"type": "AtlasLoader", "fields": {"atlasAssetNameFormat": "Atlas/{0}"}}],
        "children": [
            {"name": "Input", "components": [{"type": "InputField", "fields": {"characterLimit": 4, "text": "abcdef"}},
                                             {"type": "TextInputLengthEx", "fields": {"autoTrim": true}}]},
            {"name": "Arrow", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [40, 30]}}]},
            {"name": "Bar", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 20]}}]}
        ]})",
                                                  "tools");
    ASSERT_TRUE(tree);
    SceneObject* panel = tree->Instantiate(safeArea);
    ASSERT_TRUE(panel);
    auto* input = panel->transform().Find("Input")->sceneObject();
    // The authored text has six letters and the limit is 4, so the field keeps "abcd". The length
    // component then measures 4, which shows that it saw the field with its limit and text already
    // set.
    EXPECT_EQ(input->GetComponent<platform::uikit::InputField>()->text(), "abcd");
    auto* limit = input->GetComponent<TextInputLengthEx>();
    EXPECT_TRUE(limit->autoTrim);
    EXPECT_EQ(limit->GetLength(), 4);
    auto* dock = panel->GetComponent<UIDock>();
    // The number 1 in the template stands for EvaDe.
    EXPECT_EQ(dock->type, DockType::EvaDe);
    EXPECT_EQ(dock->checkValue, 25);
    EXPECT_EQ(dock->evadeGameObjects.size(), 1u);
    EXPECT_EQ(panel->GetComponent<KDV::UI::AtlasLoader>()->atlasAssetNameFormat, "Atlas/{0}");
    // The fields are readable right after Instantiate, and one frame later the dock has taken its
    // measurements from the objects they point to: 40 from Arrow's width and 600 from the panel,
    // not the 1080 of the safe area around it.
    Step();
    EXPECT_TRUE(dock->isInitialized);
    EXPECT_EQ(dock->mDockWidth, 40);
    EXPECT_EQ(dock->UIScreenWidth(), 600);
}
