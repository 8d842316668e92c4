#pragma once
#include <functional>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/scene/Component.h"

namespace platform::device {

struct ImageCropperSettings {
    bool ovalSelection = false;
    // Accepted for the plug-in's sake: every texture is readable in this build.
    bool markTextureNonReadable = true;
    bool autoZoomEnabled = true;
    engine::Color imageBackground{0, 0, 0, 1};
    // Width / height limits of the selection; 0 leaves that side free.
    float selectionMinAspectRatio = 0;
    float selectionMaxAspectRatio = 0;
};

// The image-cropping interface as the headless build has it: shown with an image, it keeps a
// selection rectangle (in image pixels, row 0 at the bottom) until the user confirms (Crop) or
// cancels (Cancel); the result goes to the callback given to Show. One crop at a time.
class ImageCropper : public engine::Component {
public:
    static constexpr const char* kTypeName = "ImageCropper";

    using Settings = ImageCropperSettings;
    using CropResult =
        std::function<void(bool result, engine::Texture2DPtr originalImage, engine::Texture2DPtr croppedImage)>;
    using ResizePolicy = std::function<void(int& width, int& height)>;

    // Template component type "ImageCropper".
    static void RegisterComponentType();
    // Set up by Show: templates name it bare and copies leave it out.
    template <class D>
    static void DescribeFields(D&) {}

    // false (and nothing shown) without an image or while a crop is open.
    bool Show(engine::Texture2DPtr image, CropResult onCrop, const Settings& settings = {},
              ResizePolicy croppedImageResizePolicy = nullptr);
    bool IsOpen() const { return static_cast<bool>(image_); }
    const engine::Texture2DPtr& image() const { return image_; }
    const Settings& settings() const { return settings_; }
    // The selection the interface opens with: the largest centred rectangle the aspect limits allow.
    engine::Rect selection() const { return selection_; }

    // The user's side.
    void SetSelection(const engine::Rect& selection) { selection_ = selection; }
    void Crop();
    void Cancel();

    void OnDestroy() override;

private:
    engine::Texture2DPtr CropSelection(int width, int height) const;
    void Finish(bool result, engine::Texture2DPtr cropped);
    static engine::Rect InitialSelection(const engine::Texture2D& image, const Settings& settings);

    engine::Texture2DPtr image_;
    CropResult onCrop_;
    ResizePolicy resizePolicy_;
    Settings settings_;
    engine::Rect selection_;
};

}  // namespace platform::device
