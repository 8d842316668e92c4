/*
 * Splits one value over two complementary fill images and moves an optional effect to the fill
 * edge. Awake prepares the nodes and subscribes to a slider on the same object, if there is one.
 * From then on UpdateFillAmount, called by the slider or from outside, sets the fills and starts
 * the effect, and Update counts down to hide it.
 */
#include "ui/layout/ImageExtend.h"

#include "assets/AssetManager.h"
#include "platform/engine/EngineState.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Mask.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/Slider.h"
#include "ui/assets/BundleSpriteBridge.h"
#include "ui/objects/GameObjectExtention.h"

using platform::engine::SceneObject;
using platform::uikit::Image;

void ImageExtend::Awake() {
    root = sceneObject()->GetComponent<Image>();
    rootRect = dynamic_cast<platform::uikit::RectTransform*>(&transform());
    if (auto* slider = sceneObject()->GetComponent<platform::uikit::Slider>()) {
        platform::engine::Ref<ImageExtend> self(this);
        slider->onValueChanged.AddListener([self](float value) {
            // The Ref is tested on each call, so the listener does nothing once it reads empty.
            if (self) self->UpdateFillAmount(value);
        });
    }
    normal = SetUpNode(normalNode.Get(), 1);
    fill = SetUpNode(fillNode.Get(), 0);
    // A negative show time leaves the effect on from the start; otherwise it stays hidden until
    // the first change.
    if (effectNode) SetEffectActive(effectShowTime < 0);
}

Image* ImageExtend::SetUpNode(SceneObject* node, int fillOrigin) {
    if (!node) return nullptr;
    Image* image = node->GetOrAddComponent<Image>();
    if (auto sprite = KDV::Asset::AssetManager::UI_Sprite().GetSync(kFilledSprite))
        image->SetSprite(BundleSpriteBridge::ToUiSprite(sprite.get()));
    image->SetRaycastTarget(false);
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillOrigin(fillOrigin);
    // A mask that is already on the node keeps its own showMaskGraphic setting.
    if (!node->GetComponent<platform::uikit::Mask>())
        node->AddComponent<platform::uikit::Mask>()->showMaskGraphic = false;
    return image;
}

void ImageExtend::UpdateFillAmount(float value) {
    if (Image* n = normal.Get()) n->SetFillAmount(1 - value);
    if (Image* f = fill.Get()) f->SetFillAmount(value);
    // The fills are written even for an equal value, but the effect reacts to changes only. As
    // progress starts at 0, a first value of 0 does not show it.
    if (value != progress) {
        progress = value;
        UpdateEffect();
    }
}

void ImageExtend::SetEffectActive(bool active) { GameObjectExtention::SetActiveEx(effectNode.Get(), active); }

void ImageExtend::UpdateEffect() {
    if (!effectNode || !root || !rootRect) return;
    if (effectShowTime >= 0) {
        SetEffectActive(true);
        // Each change restarts the full time, even if the effect is still showing.
        curTime = effectShowTime;
        effectTiming_ = true;
    }
    const Image& bar = *root;
    const auto size = rootRect->rect();
    float x = 0, y = 0;
    if (bar.fillMethod() == Image::FillMethod::Horizontal) {
        // Measured from the middle of the bar, using the root image's own fill and not progress.
        // With width 200 and fill 0.75, origin 0 gives x = 50 and the other origin gives -50.
        x = bar.fillOrigin() == 0 ? size.width * (bar.fillAmount() - 0.5f) : size.width * (0.5f - bar.fillAmount());
    } else if (fill && fill->fillMethod() == Image::FillMethod::Vertical) {
        y = bar.fillOrigin() == 0 ? size.height * (bar.fillAmount() - 0.5f) : size.height * (0.5f - bar.fillAmount());
    }
    GameObjectExtention::SetLocalPosition(effectNode.Get(), x, y, 0);
}

void ImageExtend::Update() {
    if (!effectTiming_) return;
    curTime -= platform::engine::Time::deltaTime();
    if (curTime <= 0) {
        effectTiming_ = false;
        SetEffectActive(false);
    }
}
