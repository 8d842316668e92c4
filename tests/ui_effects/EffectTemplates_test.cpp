/*
 * Checks that the text and shape effects can be created from JSON templates. Component types are
 * registered first, then a template is parsed, instantiated under the canvas and inspected through
 * its components. One test follows several effects stacked on a label down to the final vertices,
 * one builds polygon and clipping objects with children, and one confirms that bad field values
 * reject the template and log a reason.
 */
#include <gtest/gtest.h>

#include "EffectsTestSupport.h"
#include "platform/engine/physics/PolygonCollider2D.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/templates/Template.h"
#include "platform/uikit/UikitComponents.h"
#include "ui/effects/PolygonImage.h"
#include "ui/effects/RendererRectMask2D.h"
#include "ui/effects/UIEffectComponentTypes.h"
#include "ui/effects/UIPolygonDraw.h"
#include "ui/text/CurvePro.h"
#include "ui/text/GradientColorPro.h"
#include "ui/text/OutlinePro.h"
#include "ui/text/SpacingPro.h"

using namespace effectstest;

namespace {

struct EffectTemplates : CanvasFixture {
    // Registration has to come before parsing, because templates refer to components by type name.
    // The base fixture has already created the canvas at this point.
    EffectTemplates() {
        UikitComponents::Register();
        UIEffectComponentTypes::Register();
    }
    // Returns null when parsing fails and otherwise whatever Instantiate returns, so callers can
    // use one null check for both steps.
    SceneObject* Make(const std::string& json) {
        auto tpl = Template::Parse(json, "effects");
        return tpl ? tpl->Instantiate(&canvas->transform()) : nullptr;
    }
};

TEST_F(EffectTemplates, TemplatesConfigureTheEffectsOnALabel) {
    // Enum fields accept a name or a number: gradientDirection is given as "Horizontal", while
    // colorMode 2 is read as Multiply. The curve has the value 1 at both ends with flat tangents,
    // so it lifts the text by the full strength of 3.
    SceneObject* obj = Make(R"({
      "name": "Title",
      "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
        {"type": "Text", "fields": {"text": "abc", "fontSize": 20}},
        {"type": "GradientColorPro", "fields": {"gradientDirection": "Horizontal", "colorMode": 2, "firstColor": [1, 0, 0]}},
        {"type": "CurvePro", "fields": {"m_CurveMode": "FullRect", "curve": [[0, 1, 0, 0], [1, 1, 0, 0]], "strength": 3}},
        {"type": "SpacingPro", "fields": {"offset": 10}},
        {"type": "OutlinePro", "fields": {"effectColor": [0, 0, 0, 1], "effectDistance": [2, 2]}}
      ]})");
    ASSERT_NE(obj, nullptr);
    auto* gradient = obj->GetComponent<TextPro::GradientColorPro>();
    EXPECT_EQ(gradient->gradientDirection(), TextPro::GradientColorPro::GradientDirection::Horizontal);
    EXPECT_EQ(gradient->colorMode(), TextPro::GradientColorPro::ColorMode::Multiply);
    EXPECT_EQ(obj->GetComponent<TextPro::CurvePro>()->m_CurveMode, TextPro::CurvePro::CurveMode::FullRect);
    // Effects run in component order: gradient, curve (+3), spacing, then the outline copies.
    const auto v = obj->GetComponent<Text>()->vertices();
    // Three glyphs make 18 vertices. The outline adds eight shifted copies and keeps the original
    // glyphs as the ninth and last block, which therefore starts at 8 * 18.
    ASSERT_EQ(v.size(), 9u * 18u);
    const UIVertex& glyphB = v[8 * 18 + 6];  // top-left of "b" among the unchanged glyphs
    // The glyph "b" starts at x -90 without spacing, and the spacing offset of 10 moves it by 2
    // units at font size 20.
    EXPECT_NEAR(glyphB.position.x, -90 + 2, 1e-4);
    EXPECT_NEAR(glyphB.position.y, 50 + 3, 1e-4);
    // The label is white, so multiplying leaves the first colour as it is. That colour has three
    // numbers in the template, and its alpha comes out as full.
    EXPECT_EQ(glyphB.color, C32(255, 0, 0, 255));
}

TEST_F(EffectTemplates, TemplatesBuildPolygonsAndClips) {
    SceneObject* obj = Make(R"({
      "name": "Region",
      "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}},
        {"type": "PolygonImage"},
        {"type": "PolygonCollider2D", "fields": {"points": [[0, 50], [50, 0], [0, -50]]}},
        {"type": "RendererRectMask2D"}
      ],
      "children": [
        {"name": "Radar", "components": [{"type": "RectTransform"}, {"type": "UIPolygonDraw", "fields": {"sides": 5, "rotation": 18, "fill": false}}]},
        {"name": "Spark", "components": [{"type": "ParticleSystem"}, {"type": "MeshRenderer", "fields": {"shader": "Particles/Clipped"}}]}
      ]})");
    ASSERT_NE(obj, nullptr);
    // The image is listed before the collider in the template, so this also shows that Polygon()
    // finds a collider added after it.
    EXPECT_EQ(obj->GetComponent<PolygonImage>()->Polygon()->points.size(), 3u);
    auto* radar = obj->transform().Find("Radar")->sceneObject()->GetComponent<UIPolygonDraw>();
    EXPECT_EQ(radar->sides, 5);
    EXPECT_FALSE(radar->fill);
    auto* spark = obj->transform().Find("Spark")->sceneObject()->GetComponent<MeshRenderer>();
    EXPECT_EQ(spark->sharedMaterial->shaderName(), "Particles/Clipped");
    // Called directly because the test runs no frames. It has to reach the renderer on the child
    // object and set the clip rectangle on its material.
    obj->GetComponent<RendererRectMask2D>()->RefreshMaterialRect();
    EXPECT_TRUE(spark->material().HasVector("_ClipRect"));
}

TEST_F(EffectTemplates, BadFieldsFailTheTemplateWithAReason) {
    struct Case {
        const char* component;
        const char* reason;
    } cases[] = {
        {R"({"type": "SpacingPro", "fields": {"ofset": 1}})", "has no field ofset"},
        {R"({"type": "GradientColorPro", "fields": {"gradientMode": "Sideways"}})", "unknown value"},
        {R"({"type": "CurvePro", "fields": {"curve": [[0, 1]]}})", "not [time, value, in, out]"},
        {R"({"type": "UIPolygonDraw", "fields": {"sides": 2.5}})", "not a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // Clears the messages of the previous case, so the reason found below must come from this
        // one.
        f.log.Clear();
        // The faulty component is placed after two valid ones. The whole template is still
        // refused, and no partly built object is returned. A value such as 2.5 sides is rejected
        // and not cut down to 2.
        EXPECT_EQ(Make(std::string(R"({"name": "Bad", "components": [{"type": "RectTransform"}, {"type": "Text"}, )") +
                       c.component + "]}"),
                  nullptr);
        EXPECT_TRUE(f.log.Contains(LogType::Error, c.reason));
    }
}

}  // namespace
