#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/BaseMeshEffect.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/GraphicRaycaster.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/Text.h"
#include "platform/uikit/UIVertex.h"
#include "platform/uikit/VertexHelper.h"

namespace effectstest {

using namespace platform::engine;
using namespace platform::uikit;

// A screen-overlay canvas (world units are screen pixels) for one test.
struct CanvasFixture : ::testing::Test {
    kdvtest::EngineFixture f;
    Canvas* canvas = nullptr;

    CanvasFixture() {
        auto* obj = SceneObject::Create("Canvas");
        canvas = obj->AddComponent<Canvas>();
        obj->AddComponent<GraphicRaycaster>();
    }

    // A child rect of the canvas centred at `centre` (from the canvas centre) with `size`.
    RectTransform* Box(const std::string& name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
        auto* obj = SceneObject::Create(name);
        auto* rt = EnsureRectTransform(obj);
        rt->SetParent(parent ? parent : canvas->rectTransform(), false);
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return rt;
    }

    // A label in a 200 x 100 box at the centre: font size 20 gives 10-unit glyphs and
    // 24-unit lines, so upper-left glyph k spans x -100 + 10k .. -90 + 10k, y 26 .. 50.
    Text* Label(const std::string& text, TextAnchor alignment = TextAnchor::UpperLeft, Vector2 size = {200, 100}) {
        auto* label = Box("label", {0, 0}, size)->sceneObject()->AddComponent<Text>();
        label->SetFontSize(20);
        label->SetAlignment(alignment);
        label->SetText(text);
        return label;
    }
};

inline Color32 C32(int r, int g, int b, int a) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(a)};
}

// x of the top-left vertex of each quad.
inline std::vector<float> QuadLefts(const std::vector<UIVertex>& v) {
    std::vector<float> out;
    for (size_t i = 0; i + 5 < v.size(); i += 6) out.push_back(v[i].position.x);
    return out;
}

}  // namespace effectstest

namespace platform::engine {
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace platform::engine
