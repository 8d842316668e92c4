#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/render/Texture2D.h"

namespace platform::device {

// The phone's gallery plug-in as the headless build has it. A pick or save is remembered
// until a test hands in the user's answer (CompletePick / CompleteSave). Main thread only.
class NativeGallery {
public:
    enum class Permission { Denied = 0, Granted = 1, ShouldAsk = 2 };
    using PathCallback = std::function<void(const std::string&)>;
    using PathsCallback = std::function<void(const std::vector<std::string>*)>;
    using SaveCallback = std::function<void(bool, const std::string&)>;

    static NativeGallery& Instance();

    Permission GetImageFromGallery(PathCallback callback, const std::string& title, const std::string& mime);
    Permission GetImagesFromGallery(PathsCallback callback, const std::string& title, const std::string& mime);
    Permission GetVideoFromGallery(PathCallback callback, const std::string& title, const std::string& mime);
    Permission GetVideosFromGallery(PathsCallback callback, const std::string& title, const std::string& mime);
    Permission SaveImageToGallery(const std::vector<uint8_t>& bytes, const std::string& album,
                                  const std::string& fileName, SaveCallback callback);
    // The texture is saved as a JPEG image.
    Permission SaveImageToGallery(const engine::Texture2D& image, const std::string& album, const std::string& fileName,
                                  SaveCallback callback);
    // Throws std::runtime_error when the file cannot be read.
    Permission SaveImageToGallery(const std::string& existingMediaPath, const std::string& album,
                                  const std::string& fileName, SaveCallback callback);
    Permission SaveVideoToGallery(const std::vector<uint8_t>& bytes, const std::string& album,
                                  const std::string& fileName, SaveCallback callback);
    // Throws std::runtime_error when the file cannot be read.
    Permission SaveVideoToGallery(const std::string& existingMediaPath, const std::string& album,
                                  const std::string& fileName, SaveCallback callback);
    // JPEG files only; larger images are scaled down to fit maxSize (<= 0: no limit).
    // nullptr when the file cannot be read or decoded.
    static engine::Texture2DPtr LoadImageAtPath(const std::string& path, int maxSize, bool markNonReadable,
                                                bool generateMipmaps, bool linearColorSpace = false);
    bool CanOpenSettings() const { return canOpenSettings; }
    void OpenSettings() { ++settingsOpened; }

    // The user's side, for tests.
    void CompletePick(const std::string& path);
    void CompletePicks(const std::vector<std::string>* paths);
    void CompleteSave(bool success, const std::string& text);
    bool HasPendingPick() const { return static_cast<bool>(pendingPath_) || static_cast<bool>(pendingPaths_); }
    void Reset() { *this = NativeGallery{}; }

    Permission permission = Permission::Granted;
    bool canOpenSettings = true;
    int settingsOpened = 0;
    std::string lastMime;
    std::string lastAlbum;
    std::string lastFileName;
    std::vector<uint8_t> lastSavedBytes;

private:
    Permission RememberSave(std::vector<uint8_t> bytes, const std::string& album, const std::string& fileName,
                            SaveCallback callback);
    static std::vector<uint8_t> ReadMedia(const std::string& path);

    PathCallback pendingPath_;
    PathsCallback pendingPaths_;
    SaveCallback pendingSave_;
};

}  // namespace platform::device
