#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::uikit {
class Canvas;
}

namespace KDV::UI {

// Sorts a part of a panel just above the panel's own canvas.
class UISortingOrder : public platform::engine::Component {
public:
    int addOrderNum = 1;
    bool haveUI = false;
    bool haveRenderer = false;  // the engine stand-in has no renderers to collect
    platform::engine::Ref<platform::uikit::Canvas> canvas;
    platform::engine::Ref<platform::uikit::Canvas> parentCanvas;

    void Start() override;
    int GetParentCanvasOrder();
    void SetOrder();
    void RefreshRender();
};

}  // namespace KDV::UI
