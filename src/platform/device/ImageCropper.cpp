/*
 * Runs one crop from opening to answer, with image_ doubling as the open flag. Show stores the
 * request and activates the scene object, Crop samples the selection into a new texture, and
 * Cancel gives up. Both end in Finish, which clears the request before calling back; OnDestroy
 * answers an open crop by itself.
 */
#include "platform/device/ImageCropper.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/FieldList.h"

namespace platform::device {

void ImageCropper::RegisterComponentType() { engine::FieldList<ImageCropper>::Register(kTypeName); }

bool ImageCropper::Show(engine::Texture2DPtr image, CropResult onCrop, const Settings& settings,
                        ResizePolicy croppedImageResizePolicy) {
    // A refused call leaves the running crop untouched and never invokes the new callback.
    if (!image || IsOpen()) return false;
    image_ = std::move(image);
    onCrop_ = std::move(onCrop);
    settings_ = settings;
    resizePolicy_ = std::move(croppedImageResizePolicy);
    selection_ = InitialSelection(*image_, settings_);
    sceneObject()->SetActive(true);
    return true;
}

engine::Rect ImageCropper::InitialSelection(const engine::Texture2D& image, const Settings& settings) {
    float width = static_cast<float>(image.width());
    float height = static_cast<float>(image.height());
    const float aspect = width / height;
    // Only the side that breaks a limit shrinks. With a maximum of 1, a 1920x1080 image (aspect
    // 1.78) gets width 1080 and starts at x = 420, y = 0.
    if (settings.selectionMaxAspectRatio > 0 && aspect > settings.selectionMaxAspectRatio)
        width = height * settings.selectionMaxAspectRatio;
    else if (settings.selectionMinAspectRatio > 0 && aspect < settings.selectionMinAspectRatio)
        height = width / settings.selectionMinAspectRatio;
    return {(image.width() - width) / 2, (image.height() - height) / 2, width, height};
}

void ImageCropper::Crop() {
    if (!IsOpen()) return;
    int width = static_cast<int>(std::lround(selection_.width));
    int height = static_cast<int>(std::lround(selection_.height));
    // The policy changes only the output resolution, not the selected area, so a changed aspect
    // stretches the picture. It may also set a side to zero, hence the second size test.
    if (width > 0 && height > 0 && resizePolicy_) resizePolicy_(width, height);
    if (width <= 0 || height <= 0) {
        Finish(false, nullptr);
        return;
    }
    Finish(true, CropSelection(width, height));
}

void ImageCropper::Cancel() {
    if (IsOpen()) Finish(false, nullptr);
}

engine::Texture2DPtr ImageCropper::CropSelection(int width, int height) const {
    auto cropped = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32);
    const float imageWidth = static_cast<float>(image_->width());
    const float imageHeight = static_cast<float>(image_->height());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Sampling at pixel centres, as fractions of the selection, lets the output size
            // differ from the selection's.
            const float fx = (x + 0.5f) / width, fy = (y + 0.5f) / height;
            const float px = selection_.x + fx * selection_.width;
            const float py = selection_.y + fy * selection_.height;
            const float dx = fx - 0.5f, dy = fy - 0.5f;
            // In these fractions the oval is a circle of radius 0.5, so 0.25 is its squared radius
            // whatever the aspect.
            const bool outsideOval = settings_.ovalSelection && dx * dx + dy * dy > 0.25f;
            // SetSelection takes any rectangle, so parts may lie beyond the image; they get the
            // background colour.
            const bool outsideImage = px < 0 || py < 0 || px > imageWidth || py > imageHeight;
            cropped->SetPixel(x, y,
                              outsideOval || outsideImage
                                  ? settings_.imageBackground
                                  : image_->GetPixelBilinear(px / imageWidth, py / imageHeight));
        }
    }
    cropped->Apply();
    return cropped;
}

void ImageCropper::Finish(bool result, engine::Texture2DPtr cropped) {
    // The interface closes before the callback runs, so the callback may show it again.
    auto image = std::move(image_);
    // A moved-from std::function has an unspecified value, so the member is also cleared
    // explicitly below.
    auto onCrop = std::move(onCrop_);
    image_.reset();
    onCrop_ = nullptr;
    resizePolicy_ = nullptr;
    sceneObject()->SetActive(false);
    if (onCrop) onCrop(result, std::move(image), std::move(cropped));
}

void ImageCropper::OnDestroy() {
    if (!IsOpen()) return;
    auto image = std::move(image_);
    auto onCrop = std::move(onCrop_);
    image_.reset();
    onCrop_ = nullptr;
    if (onCrop) onCrop(false, std::move(image), nullptr);
}

}  // namespace platform::device
