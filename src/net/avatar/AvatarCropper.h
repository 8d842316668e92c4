#pragma once
#include "platform/device/ImageCropper.h"

// The image-cropping interface of avatar picks: one shared instance, made on first use from its
// interface template in the interface-item assets and reused for every later crop.
class AvatarCropper {
public:
    static constexpr const char* kTemplateAsset = "UI_Item/ImageCropper.prefab";

    // None when the template cannot be loaded or carries no cropper.
    static platform::device::ImageCropper* Instance();
    // A square crop on a transparent background, the result left readable, zoom on.
    static platform::device::ImageCropper::Settings AvatarSettings();
};
