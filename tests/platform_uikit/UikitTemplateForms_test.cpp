// The template forms the toolkit's components accept: enumerations by name or number, whole
// numbers given as any number, sprites by name, layout paddings as four numbers; and the
// errors for what they refuse.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "UiTestSupport.h"
#include "platform/engine/templates/Template.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/GraphicRaycaster.h"
#include "platform/uikit/HorizontalOrVerticalLayoutGroup.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RawImage.h"
#include "platform/uikit/Text.h"
#include "platform/uikit/UikitComponents.h"

using namespace uitest;

namespace {

// One row of the table. A row supplies either a check to run on the built root or the text of an
// expected error, and the test body uses just one of the two.
struct TemplateForm {
    // Becomes the last part of the generated test name, so it has to be unique within the table
    // and hold only letters, digits and underscores.
    const char* name;
    // Raw JSON text pasted into the components array by Build, so it must be one complete object
    // with no trailing comma.
    const char* component;  // one component entry of the root
    // For an accepted form: what the built root must show.
    std::function<bool(SceneObject&)> holds;
    const char* error = "";  // for a refused form: the log line's part naming the fault
};

// Each row runs as its own test with a new fixture, so the log that one row is judged by holds no
// errors from another.
class UikitTemplateForms : public ::testing::TestWithParam<TemplateForm> {
protected:
    kdvtest::EngineFixture f;

    // Returns null both when the text fails to parse and when the parsed template fails to build,
    // so a refusal counts the same at either stage.
    SceneObject* Build(const std::string& component) {
        // Comes before the parse because the entries name their component types only as text.
        UikitComponents::Register();
        // The component goes in second, after a RectTransform. For EnumByNumber the list becomes
        // RectTransform followed by Canvas with renderMode 1.
        auto tpl = Template::Parse(R"({"name": "Root", "components": [{"type": "RectTransform"}, )" + component + "]}",
                                   "Forms");
        return tpl ? tpl->Instantiate() : nullptr;
    }
};

TEST_P(UikitTemplateForms, AreReadOrRefusedWithTheFieldNamed) {
    const TemplateForm& form = GetParam();
    SceneObject* root = Build(form.component);
    // The error text picks the branch. Refused rows pass an empty function as holds, and calling
    // that would throw, so it is called only in the accepted branch.
    if (std::string(form.error).empty()) {
        // Has to stop the test here, since the next line dereferences root.
        ASSERT_NE(root, nullptr) << "refused";
        EXPECT_TRUE(form.holds(*root));
        // A form can build and still have logged a complaint; an accepted one must do neither more
        // nor less than build quietly.
        EXPECT_EQ(f.log.Count(LogType::Error), 0u);
    } else {
        // Does not stop the test, so the log is still checked and a wrongly accepted form also
        // shows whether its error was reported.
        EXPECT_EQ(root, nullptr) << "accepted";
        EXPECT_TRUE(f.log.Contains(LogType::Error, form.error)) << "no error naming: " << form.error;
    }
}

// Fetches the component under test for the checks in the table. It throws because the fatal
// assertions of GoogleTest work only in functions returning void; the framework reports the
// exception as a failure of that row.
template <class C>
C& Of(SceneObject& root) {
    C* c = root.GetComponent<C>();
    if (!c) throw std::runtime_error("no component of the kind");
    return *c;
}

// Accepted forms come first, refused ones after them. For a new field kind, add a row to both
// halves, and keep the expected error specific enough to name the field at fault.
INSTANTIATE_TEST_SUITE_P(
    Toolkit, UikitTemplateForms,
    ::testing::Values(
        TemplateForm{"EnumByName", R"({"type": "Canvas", "fields": {"renderMode": "WorldSpace"}})",
                     [](SceneObject& r) { return Of<Canvas>(r).renderMode() == RenderMode::WorldSpace; }},
        TemplateForm{"EnumByNumber", R"({"type": "Canvas", "fields": {"renderMode": 1}})",
                     [](SceneObject& r) { return Of<Canvas>(r).renderMode() == RenderMode::ScreenSpaceCamera; }},
        TemplateForm{"WholeNumberAsAnyNumber",
                     R"({"type": "Text", "fields": {"fontSize": 20.7, "alignment": "LowerRight"}})",
                     [](SceneObject& r) {
                         // 20.7 must arrive as 20: the fraction is dropped, whereas rounding would
                         // give 21.
                         return Of<Text>(r).fontSize() == 20 && Of<Text>(r).alignment() == TextAnchor::LowerRight;
                     }},
        TemplateForm{"SpriteByName", R"({"type": "Image", "fields": {"sprite": "frame"}})",
                     [](SceneObject& r) { return Of<Image>(r).sprite() && Of<Image>(r).sprite()->name == "frame"; }},
        TemplateForm{"NoSprite", R"({"type": "Image", "fields": {"sprite": null}})",
                     [](SceneObject& r) { return Of<Image>(r).sprite() == nullptr; }},
        TemplateForm{"UvRectAsFourNumbers", R"({"type": "RawImage", "fields": {"uvRect": [0.25, 0.5, 0.5, 0.25]}})",
                     [](SceneObject& r) {
                         // Quarters and halves are exact in binary floating point, so plain
                         // equality is enough here. Values such as 0.1 would need more care.
                         return Of<RawImage>(r).uvRect() == (Rect{0.25f, 0.5f, 0.5f, 0.25f});
                     }},
        TemplateForm{"PaddingLeftRightTopBottom",
                     R"({"type": "HorizontalLayoutGroup", "fields": {"padding": [1, 2, 3, 4], "childAlignment": 4}})",
                     [](SceneObject& r) {
                         // Four different paddings reveal any swapped pair: 1, 2, 3, 4 must land
                         // in left, right, top, bottom. The alignment given as 4 must read as
                         // MiddleCenter.
                         const auto& g = Of<HorizontalLayoutGroup>(r);
                         return g.padding.left == 1 && g.padding.right == 2 && g.padding.top == 3 &&
                                g.padding.bottom == 4 && g.childAlignment == TextAnchor::MiddleCenter;
                     }},
        TemplateForm{"RaycasterIgnoresItsFields", R"({"type": "GraphicRaycaster", "fields": {"anything": 1}})",
                     [](SceneObject& r) { return r.GetComponent<GraphicRaycaster>() != nullptr; }},
        TemplateForm{"UnknownKey", R"({"type": "Toggle", "fields": {"isOff": true}})", {}, "Toggle has no field isOff"},
        TemplateForm{"UnknownEnumName",
                     R"({"type": "Canvas", "fields": {"renderMode": "Sideways"}})",
                     {},
                     R"(field renderMode has an unknown value: "Sideways")"},
        TemplateForm{"EnumNumberOutOfRange",
                     R"({"type": "ScrollRect", "fields": {"movementType": 3}})",
                     {},
                     "field movementType has an unknown value: 3"},
        TemplateForm{
            "SpriteNotAName", R"({"type": "Image", "fields": {"sprite": 5}})", {}, "field sprite is not a name"},
        TemplateForm{"WholeNumberNotANumber",
                     R"({"type": "EventSystem", "fields": {"pixelDragThreshold": "far"}})",
                     {},
                     "field pixelDragThreshold is not a number"},
        TemplateForm{"PaddingOfThree",
                     R"({"type": "VerticalLayoutGroup", "fields": {"padding": [1, 2, 3]}})",
                     {},
                     "field padding is not"},
        TemplateForm{"UvRectOfThree",
                     R"({"type": "RawImage", "fields": {"uvRect": [0, 0, 1]}})",
                     {},
                     "field uvRect is not [x, y, width, height]"},
        TemplateForm{"FieldsNotAnObject",
                     R"({"type": "CanvasGroup", "fields": 1})",
                     {},
                     "CanvasGroup fields are not an object"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
