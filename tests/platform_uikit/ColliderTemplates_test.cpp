// Box colliders from templates: their shape and whether they are triggers.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/templates/Template.h"
#include "platform/uikit/UikitComponents.h"

using platform::engine::BoxCollider;
using platform::engine::Template;

// Goes through both ends of a template: one with valid fields that is built and read back, and one
// with a wrong field type that is turned down.
TEST(ColliderTemplates, ABoxReadsItsShapeAndTriggerFlag) {
    kdvtest::EngineFixture f;
    // BoxCollider is named only by a string in the JSON, so the kinds are registered before the
    // first template is used.
    platform::uikit::UikitComponents::Register();
    auto tpl = Template::Parse(R"({"name": "Gate", "components": [
        {"type": "BoxCollider", "fields": {"center": [0, 1, 0], "size": [2, 2, 1], "isTrigger": true}}],
      "children": [{"name": "Wall", "components": [{"type": "BoxCollider"}]}]})",
                               "Gate");
    ASSERT_TRUE(tpl);
    auto* gate = tpl->Instantiate();
    auto* box = gate->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FLOAT_EQ(box->center.y, 1);
    EXPECT_FLOAT_EQ(box->size.x, 2);
    // Wall lists no fields, so this reads the default: a box is no trigger unless its template
    // says so.
    EXPECT_FALSE(gate->transform().Find("Wall")->sceneObject()->GetComponent<BoxCollider>()->isTrigger);
    // A flag that is no boolean is a template error: nothing is made.
    auto bad = Template::Parse(
        R"({"name": "Bad", "components": [{"type": "BoxCollider", "fields": {"isTrigger": 1}}]})", "Bad");
    // The refusal may come from Parse or from Instantiate; both end as nullptr here, so the test
    // does not fix the stage.
    EXPECT_EQ(bad ? bad->Instantiate() : nullptr, nullptr);
    EXPECT_TRUE(f.log.Contains(platform::engine::LogType::Error, "Template"));
}
