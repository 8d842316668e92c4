/*
 * Lets the user drag a cell of a layout group and swap it with the cell it is dropped on. Begin
 * hides the original and puts a copy on top in its own sorting order, drag moves the copy, and end
 * removes it and works out the target index from the distance moved. Start must have run first,
 * since it measures the cell and the pixel scale. The copy and the borrowed order last for one
 * drag and are given back by CleanUp.
 */
#include "ui/input/UIDragExcahngeComponent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/HorizontalOrVerticalLayoutGroup.h"
#include "platform/uikit/RectTransform.h"
#include "ui/UIGlobal.h"
#include "ui/objects/GameObjectExtention.h"
#include "ui/panels/UIManager.h"

namespace KDV::UI {

using platform::engine::SceneObject;
using platform::uikit::RectTransform;

namespace {
// Interface units per screen pixel on one axis; 1 when there is nothing to measure against.
float UnitsPerPixel(int interfaceSize, int screenPixels) {
    if (interfaceSize <= 0 || screenPixels <= 0) return 1;
    // An interface 1280 wide on a screen of 2560 pixels gives 0.5: two pixels move the copy by one
    // unit.
    return static_cast<float>(interfaceSize) / static_cast<float>(screenPixels);
}
}  // namespace

void UIDragExcahngeComponent::Start() {
    canvasGroup = sceneObject()->GetOrAddComponent<platform::uikit::CanvasGroup>();
    canvasGroup->SetAlpha(1);
    if (RectTransform* cell = layoutElement.Get()) cellRect = cell->sizeDelta();
    // Read without making a root: a scene without one keeps the 1:1 scale.
    if (UIGlobal* root = UIGlobal::Existing()) {
        const auto& screen = platform::engine::Engine::Current().screen();
        screenScale = {UnitsPerPixel(root->FullScreenSizeWidth(), screen.width),
                       UnitsPerPixel(root->FullScreenSizeHeight(), screen.height)};
    }
}

void UIDragExcahngeComponent::OnBeginDrag(PointerEventData&) {
    // A begin without an end (a script calling the handler) must not leave a stray copy behind.
    if (RectTransform* stale = copyTransform.Get()) SceneObject::Destroy(stale->sceneObject());
    copyTransform = nullptr;
    GiveBackOrder();
    platform::engine::Transform* parent = transform().parent();
    SceneObject* copy = parent ? GameObjectExtention::AddChild(parent->sceneObject(), sceneObject(), false) : nullptr;
    UIManager* manager = copy ? UIManager::Instance() : nullptr;
    if (copy && manager) {
        auto* canvas = copy->GetOrAddComponent<platform::uikit::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(manager->AddOrder());
        // Remembering the manager marks the order as taken, so that GiveBackOrder returns it to
        // the same manager.
        orderTakenFrom_ = manager;
        copyTransform = dynamic_cast<RectTransform*>(&copy->transform());
    }
    // Hidden by alpha, not deactivated: the cell keeps its place in the group, and OnDisable does
    // not cut the drag short.
    if (auto* group = canvasGroup.Get()) group->SetAlpha(0);
}

void UIDragExcahngeComponent::OnDrag(PointerEventData& eventData) {
    isDragging_ = true;
    RectTransform* copy = copyTransform.Get();
    if (!copy) return;
    // Measured from the press point each time, so no error adds up over the drag.
    copyPosition = (eventData.position - eventData.pressPosition) * screenScale;
    copy->SetAnchoredPosition(copyPosition);
}

void UIDragExcahngeComponent::OnEndDrag(PointerEventData& eventData) {
    // The exchange reads only the event's positions, so the copy can go first.
    CleanUp();
    OnExchange(eventData);
}

// A drag cut off by disabling is cleaned up without an exchange.
void UIDragExcahngeComponent::OnDisable() { CleanUp(); }

// May run again after a finished drag: the emptied references keep the copy and the order from
// being given up twice.
void UIDragExcahngeComponent::CleanUp() {
    isDragging_ = false;
    if (RectTransform* copy = copyTransform.Get()) SceneObject::Destroy(copy->sceneObject());
    copyTransform = nullptr;
    GiveBackOrder();
    if (auto* group = canvasGroup.Get()) group->SetAlpha(1);
}

void UIDragExcahngeComponent::GiveBackOrder() {
    if (UIManager* manager = orderTakenFrom_.Get()) manager->ReduceOrder();
    orderTakenFrom_ = nullptr;
}

void UIDragExcahngeComponent::OnExchange(const PointerEventData& eventData) {
    auto* group = layoutGroup.Get();
    if (!group) return;
    // Other kinds of layout group have no single axis to count cells along, so they are left
    // alone.
    const bool horizontal = dynamic_cast<platform::uikit::HorizontalLayoutGroup*>(group) != nullptr;
    const bool vertical = dynamic_cast<platform::uikit::VerticalLayoutGroup*>(group) != nullptr;
    if (!horizontal && !vertical) return;
    RectTransform* cell = layoutElement.Get();
    const int src = GetIndex(cell ? cell->sceneObject() : nullptr);
    if (src < 0) return;  // the cell is not in the group
    // Children of a vertical group run from top to bottom, against the screen's y axis.
    const float moved = horizontal ? eventData.position.x - eventData.pressPosition.x
                                   : eventData.pressPosition.y - eventData.position.y;
    const float scale = horizontal ? screenScale.x : screenScale.y;
    const float cellStep = (horizontal ? cellRect.x : cellRect.y) + group->spacing;
    // Without a cell size there is no step to count in.
    if (!(cellStep > 0)) return;
    // Rounds to the nearest cell. From index 1 with a step of 120, a move of 100 units gives
    // ceil(1.33) = 2. Exactly half a step, 60, gives ceil(1.0) = 1 and stays, while -60 gives 0
    // and moves.
    const double target = std::ceil(src - 0.5 + static_cast<double>(moved) * scale / cellStep);
    // A drop beyond either end is ignored, not clamped. The test comes before the cast because
    // converting a double outside the int range is undefined.
    if (!std::isfinite(target) || target < 0 || target >= group->transform().childCount()) return;
    const int tgt = static_cast<int>(target);
    if (tgt != src) ExchangeLayoutGroupIndex(src, tgt);
}

// Only a direct child of the group has an index; a null object, an empty group or a deeper child
// gives -1.
int UIDragExcahngeComponent::GetIndex(SceneObject* obj) const {
    auto* group = layoutGroup.Get();
    if (!group || !obj || obj->transform().parent() != &group->transform()) return -1;
    return obj->transform().GetSiblingIndex();
}

bool UIDragExcahngeComponent::IsLocked(int index) const {
    return std::find(lockedIndices.begin(), lockedIndices.end(), index) != lockedIndices.end();
}

void UIDragExcahngeComponent::ExchangeLayoutGroupIndex(int srcIndex, int tgtIndex) {
    // One locked end is enough to stop the swap. Locked cells between the two do not matter, as
    // they keep their index.
    if (IsLocked(srcIndex) || IsLocked(tgtIndex)) return;
    auto* group = layoutGroup.Get();
    if (!group) return;
    platform::engine::Transform& parent = group->transform();
    const int count = parent.childCount();
    if (srcIndex < 0 || tgtIndex < 0 || srcIndex >= count || tgtIndex >= count) return;
    // Both children are fetched before either moves, because the first move shifts the indices
    // between them. Swapping 0 and 2 in A B C D gives B C A D, then C B A D.
    platform::engine::Transform* a = parent.GetChild(srcIndex);
    platform::engine::Transform* b = parent.GetChild(tgtIndex);
    a->SetSiblingIndex(tgtIndex);
    b->SetSiblingIndex(srcIndex);
}

}  // namespace KDV::UI
