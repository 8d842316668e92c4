#pragma once
#include <vector>

#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::uikit {
class Canvas;
}

namespace KDV::UI {

// Sorts a part of a panel just above the panel's own canvas.
class UISortingOrder : public platform::engine::Component {
public:
    int addOrderNum = 1;
    bool haveUI = false;
    bool haveRenderer = false;

    // Authored; the canvases and renderers are found at run time.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("addOrderNum", &UISortingOrder::addOrderNum, Template);
        d.Field("haveUI", &UISortingOrder::haveUI, Template);
        d.Field("haveRenderer", &UISortingOrder::haveRenderer, Template);
    }

    platform::engine::Ref<platform::uikit::Canvas> canvas;
    // Every renderer under the object, inactive ones included, as last collected.
    std::vector<platform::engine::Ref<platform::engine::Renderer>> renderers;
    platform::engine::Ref<platform::uikit::Canvas> parentCanvas;

    void Start() override;
    int GetParentCanvasOrder();
    void SetOrder();
    void RefreshRender();

private:
    void CollectRenderers();
};

}  // namespace KDV::UI
