/*
 * Supplies the shared image cropper and the settings for avatar crops. The cropper is built from
 * its template when none is held, and later calls return the same one.
 */
#include "net/avatar/AvatarCropper.h"

#include "assets/AssetManager.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"

using platform::device::ImageCropper;

ImageCropper* AvatarCropper::Instance() {
    static platform::engine::Ref<ImageCropper> shared;
    if (ImageCropper* existing = shared.Get()) return existing;
    platform::engine::SceneObject* made = KDV::Asset::AssetManager::UI_Item().GetInstanceSync(kTemplateAsset);
    if (!made) return nullptr;
    ImageCropper* cropper = made->GetComponent<ImageCropper>();
    if (!cropper) {
        platform::engine::EngineLog::Error(std::string("no ImageCropper on ") + kTemplateAsset);
        // The instance is useless without its cropper, so it is removed rather than left in the
        // scene.
        platform::engine::SceneObject::Destroy(made);
        return nullptr;
    }
    // Stored only on success, so a failed attempt is tried again at the next call.
    shared = cropper;
    return cropper;
}

ImageCropper::Settings AvatarCropper::AvatarSettings() {
    ImageCropper::Settings settings;
    settings.ovalSelection = false;
    settings.markTextureNonReadable = false;
    settings.autoZoomEnabled = true;
    settings.imageBackground = {0, 0, 0, 0};
    // Equal limits of 1 fix the selection to a square.
    settings.selectionMinAspectRatio = 1;
    settings.selectionMaxAspectRatio = 1;
    return settings;
}
