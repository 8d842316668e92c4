#pragma once
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/EventHandlers.h"
#include "platform/uikit/PointerEventData.h"

namespace platform::engine {
class SceneObject;
}
namespace platform::uikit {
class CanvasGroup;
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
}  // namespace platform::uikit

namespace KDV::UI {

class UIManager;

// Reorders the cells of a horizontal or vertical layout group by dragging: while the finger
// drags, a copy of this element follows it above the interface and the element is hidden; on
// release its cell swaps places with the cell under the drop point unless either position is
// locked. The scripts read the new order from the group's children.
class UIDragExcahngeComponent : public platform::engine::Component,
                                public platform::uikit::BeginDragHandler,
                                public platform::uikit::DragHandler,
                                public platform::uikit::EndDragHandler {
public:
    using PointerEventData = platform::uikit::PointerEventData;
    template <class T>
    using Ref = platform::engine::Ref<T>;

    Ref<platform::uikit::HorizontalOrVerticalLayoutGroup> layoutGroup;
    Ref<platform::uikit::RectTransform> layoutElement;
    Ref<platform::uikit::CanvasGroup> canvasGroup;
    Ref<platform::uikit::RectTransform> copyTransform;
    platform::engine::Vector2 copyPosition{0, 0};
    platform::engine::Vector2 cellRect{0, 0};
    platform::engine::Vector2 screenScale{1, 1};
    std::vector<int> lockedIndices;

    // The group and the cell are authored; the canvas group is taken (or added) on the first
    // frame and the rest is drag state. The locked positions are the scripts' setting.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        using Self = UIDragExcahngeComponent;
        d.Field("layoutGroup", &Self::layoutGroup, Authored);
        d.Field("layoutElement", &Self::layoutElement, Authored);
        d.Field("canvasGroup", &Self::canvasGroup, Script);
        d.Field("copyTransform", &Self::copyTransform, Script);
        d.Field("copyPosition", &Self::copyPosition, Script);
        d.Field("cellRect", &Self::cellRect, Script);
        d.Field("screenScale", &Self::screenScale, Script);
        d.Field("lockedIndices", &Self::lockedIndices, Script | Copy);
    }

    bool IsDragging() const { return isDragging_; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnExchange(const PointerEventData& eventData);
    int GetIndex(platform::engine::SceneObject* obj) const;
    void ExchangeLayoutGroupIndex(int srcIndex, int tgtIndex);
    void SetLockedIndices(std::vector<int> locked) { lockedIndices = std::move(locked); }

    void Start() override;
    void OnDisable() override;

private:
    void CleanUp();
    bool IsLocked(int index) const;
    // Gives back the sorting step the copy took from the panel manager.
    void GiveBackOrder();
    bool isDragging_ = false;
    platform::engine::Ref<UIManager> orderTakenFrom_;
};

}  // namespace KDV::UI
