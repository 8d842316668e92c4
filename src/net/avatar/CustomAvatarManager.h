#pragma once
#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "net/avatar/AvatarCropper.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/scene/Routine.h"

namespace platform::engine {
class SpriteRenderer;
}

// Avatar pictures of the player: picks from the gallery or camera, JPEG files kept under the
// application's persistent data folder (loaded when present, else downloaded and stored), and
// their bytes for upload. Paths from the scripts or a server never lead outside that folder.
class CustomAvatarManager : public MonoSingleton<CustomAvatarManager> {
public:
    using EventCallback = std::function<void(const std::string&, std::any)>;
    using AvatarCallback = std::function<void(bool, const std::string&, platform::engine::Texture2DPtr)>;

    static constexpr const char* SelectedAvatarImage = "SelectedAvatarImage";

    platform::device::ImageCropper::Settings cropperSetting = AvatarCropper::AvatarSettings();

    void RegisterEvent(EventCallback onEvent) { onEvent_ = std::move(onEvent); }
    // The picked picture is cut to a square in the image-cropping interface; a confirmed crop
    // of avatarSize x avatarSize arrives as the event SelectedAvatarImage.
    void SelectFromAlbum();
    void SelectFromCamera();

    void GetAvatarSprite(const std::string& path, const std::string& url, AvatarCallback callback);
    platform::engine::Routine LoadTextureFromLocal(std::string path, AvatarCallback callback);
    platform::engine::Routine LoadTextureFromUrl(std::string url, std::string savePath, AvatarCallback callback);

    // A sprite of the whole avatar (0, 0, avatarSize, avatarSize), pivot at the centre.
    void SetSpriteWithTexture(platform::engine::SpriteRenderer& spriteRenderer,
                              platform::engine::Texture2DPtr tex) const;

    // Both throw std::invalid_argument for a refused path, std::runtime_error when writing fails.
    platform::engine::Texture2DPtr CompressFile(const std::string& path, platform::engine::Texture2DPtr tex);
    void SaveInFile(const std::string& path, const platform::engine::Texture2D& tex);
    // Empty for a refused or unreadable file.
    std::vector<uint8_t> GetFileData(const std::string& file) const;
    static std::vector<uint8_t> GetTextureData(const platform::engine::Texture2D& tex);
    // false for a refused path.
    bool CheckPath(const std::string& path) const;
    bool IsFileExists(const std::string& path) const;
    static platform::engine::Texture2DPtr ScaleTextureCutOut(const platform::engine::Texture2D& originalTexture,
                                                             int offsetX, int offsetY, float originalWidth,
                                                             float originalHeight);

    // The place of `path` inside the persistent data folder (relative paths are taken from it);
    // none when it would lie outside or the folder is not set.
    std::optional<std::filesystem::path> ResolveAvatarPath(const std::string& path) const;

    int timedOut() const { return timedOut_; }
    void SettimedOut(int seconds) { timedOut_ = seconds; }
    int avatarSize() const { return avatarSize_; }
    void SetavatarSize(int size) { avatarSize_ = size; }

private:
    void OnPicked(platform::engine::Texture2DPtr picked);
    std::filesystem::path RequirePath(const std::string& path) const;
    static void WriteJpeg(const std::filesystem::path& file, const platform::engine::Texture2D& tex);

    EventCallback onEvent_;
    int timedOut_ = 0;
    int avatarSize_ = 0;
};
