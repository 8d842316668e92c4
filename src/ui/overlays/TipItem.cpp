/*
 * Fills, moves and recycles the view of one tip. Awake finds the panels, SetContent picks the
 * panel for the kind of data and fills its labels, and TweenStart slides the panel to a given
 * height, replacing any move still running. ResetState puts the view back to age zero at a resting
 * height so it can carry another tip. An effect template loads asynchronously, so its callback
 * checks that the view still exists and still wants that effect.
 */
#include "ui/overlays/TipItem.h"

#include <nlohmann/json.hpp>

#include "assets/AssetManager.h"
#include "platform/bundles/AssetFactory.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/Text.h"

namespace KDV::UI {

using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::engine::Transform;
using platform::uikit::RectTransform;

void TipItem::Awake() {
    Transform& root = transform();
    // A missing path or a node of another type leaves a null reference, which the later methods
    // check for.
    panelRectTrans = dynamic_cast<RectTransform*>(root.Find("tip_canvas/panel"));
    contentPanel = root.Find("tip_canvas/panel/content");
    resourcePanel = root.Find("tip_canvas/panel/resource");
}

// A template still on its way finds the name cleared and is dropped.
void TipItem::OnDestroy() {
    effectAssetPath.clear();
    PauseSequence();
}

void TipItem::SetContent(const std::shared_ptr<ITipData>& tipData) {
    // Null data or another kind matches neither cast and leaves the view as it was.
    if (auto* content = dynamic_cast<const TipData_Content*>(tipData.get())) {
        if (contentPanel) contentPanel->sceneObject()->SetActive(true);
        if (resourcePanel) resourcePanel->sceneObject()->SetActive(false);
        SetContentText(*content);
        // Stored before the request, since the load callback compares its own name with this one.
        effectAssetPath = content->effectName;
        ShowEffect(*content);
    } else if (auto* resource = dynamic_cast<const TipData_Resource*>(tipData.get())) {
        if (contentPanel) contentPanel->sceneObject()->SetActive(false);
        if (resourcePanel) resourcePanel->sceneObject()->SetActive(true);
        SetResourceTexts(*resource);
    }
}

void TipItem::SetContentText(const TipData_Content& data) { SetLabel(contentPanel.Get(), "text", data.content); }

void TipItem::SetResourceTexts(const TipData_Resource& data) {
    SetLabel(resourcePanel.Get(), "text1", data.resource1);
    SetLabel(resourcePanel.Get(), "text2", data.resource2);
    SetLabel(resourcePanel.Get(), "text3", data.resource3);
    SetLabel(resourcePanel.Get(), "text4", data.resource4);
}

void TipItem::SetLabel(Transform* panel, const char* path, const std::string& text) {
    Transform* child = panel ? panel->Find(path) : nullptr;
    // A missing panel, child or Text component makes the call do nothing.
    auto* label = child ? child->sceneObject()->GetComponent<platform::uikit::Text>() : nullptr;
    if (label) label->SetText(text);
}

// A view keeps the first effect object made for it, whatever later tips name.
void TipItem::ShowEffect(const TipData_Content& data) {
    if (data.effectName.empty()) {
        if (SceneObject* obj = effect.Get()) obj->SetActive(false);
        return;
    }
    if (SceneObject* obj = effect.Get()) {
        obj->SetActive(true);
        return;
    }
    // The view may be destroyed before the template arrives, so the callback holds a checked
    // reference and its own copies of the data.
    Ref<TipItem> self = this;
    const std::string name = data.effectName;
    const float x = data.offsetX, y = data.offsetY;
    Asset::AssetManager::Prefab().Get(name, [self, name, x, y](std::shared_ptr<platform::bundles::TemplateAsset> tree) {
        TipItem* item = self.Get();
        if (!item || !tree || tree->IsDestroyed()) return;
        // Drops a late arrival: if this view was reused for effect B while A was loading, A finds
        // another name here. If two loads of the same name were in flight, the second finds the
        // effect already set.
        if (item->effectAssetPath.empty() || item->effectAssetPath != name || item->effect) return;
        SceneObject* instance = tree->Instantiate(nullptr);
        if (!instance) return;
        instance->SetName(
            tree->tree().tree().value("name", platform::bundles::AssetFactory::SceneNameOf(tree->name())));
        item->OnEffectLoaded(name, x, y, instance);
    });
}

void TipItem::OnEffectLoaded(const std::string&, float offsetX, float offsetY, SceneObject* instance) {
    instance->transform().SetLocalPosition({offsetX, offsetY, 0});
    if (contentPanel) instance->transform().SetParent(contentPanel.Get(), false);
    effect = instance;
    instance->SetActive(true);
}

void TipItem::SetTipActive(bool active) { sceneObject()->SetActive(active); }

void TipItem::TweenStart(float endY) {
    // A move lasts 0.5 s but tips can come every 0.3 s, so a restack can land mid-move; the old
    // move is killed and the new one starts from wherever the panel is.
    PauseSequence();
    RectTransform* panel = panelRectTrans.Get();
    if (!panel) return;
    // The accessors hold the bare panel pointer, so the move must end before the panel does;
    // OnDestroy kills it.
    auto move = platform::tween::Tweens::To([panel] { return panel->anchoredPosition().y; },
                                            [panel](const float& y) {
                                                auto p = panel->anchoredPosition();
                                                p.y = y;
                                                panel->SetAnchoredPosition(p);
                                            },
                                            endY, kMoveSeconds);
    move->SetTarget(panel);
    sequence = platform::tween::Tweens::MakeSequence();
    sequence->Append(move);
    sequence->SetTarget(panel);
    sequence->SetUpdate(true);
    Ref<TipItem> self = this;
    sequence->OnComplete([self] {
        if (TipItem* item = self.Get()) item->OnTweenComplete();
    });
}

void TipItem::OnTweenComplete() {
    if (callback) callback(this);
}

void TipItem::ResetState(float baseY) {
    showTime = 0;
    // The move is stopped first, or it would go on writing y over the resting height.
    PauseSequence();
    if (RectTransform* panel = panelRectTrans.Get()) {
        auto p = panel->anchoredPosition();
        p.y = baseY;
        panel->SetAnchoredPosition(p);
    }
}

float TipItem::PanelY() const {
    RectTransform* panel = panelRectTrans.Get();
    return panel ? panel->anchoredPosition().y : 0;
}

// A paused sequence is never resumed, so it is ended without completing.
void TipItem::PauseSequence() {
    if (sequence) sequence->Kill();
    sequence.reset();
}

}  // namespace KDV::UI
