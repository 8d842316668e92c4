/*
 * Holds gallery picks and saves until their outcome is handed in, and loads JPEG files as
 * textures. Picks wait in one slot for a single path and another for a list, each shared by images
 * and videos. The save overloads turn their source into bytes and meet in RememberSave, which
 * records them and keeps the callback. The Complete methods empty the matching slot before calling
 * back, so a callback may start the next request. Loading is static and touches none of this
 * state.
 */
#include "platform/device/NativeGallery.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/engine/io/JpegCodec.h"

namespace platform::device {

NativeGallery& NativeGallery::Instance() {
    static NativeGallery gallery;
    return gallery;
}

NativeGallery::Permission NativeGallery::GetImageFromGallery(PathCallback callback, const std::string&,
                                                             const std::string& mime) {
    // The type is recorded even when permission is refused, unlike the save details, which change
    // only on a granted save.
    lastMime = mime;
    // A second granted pick overwrites the waiting callback, which then never gets an answer.
    if (permission == Permission::Granted) pendingPath_ = std::move(callback);
    return permission;
}

NativeGallery::Permission NativeGallery::GetImagesFromGallery(PathsCallback callback, const std::string&,
                                                              const std::string& mime) {
    lastMime = mime;
    if (permission == Permission::Granted) pendingPaths_ = std::move(callback);
    return permission;
}

NativeGallery::Permission NativeGallery::GetVideoFromGallery(PathCallback callback, const std::string& title,
                                                             const std::string& mime) {
    // Sharing the image path means CompletePick answers a video pick too, and a video pick
    // replaces a waiting image pick.
    return GetImageFromGallery(std::move(callback), title, mime);
}

NativeGallery::Permission NativeGallery::GetVideosFromGallery(PathsCallback callback, const std::string& title,
                                                              const std::string& mime) {
    return GetImagesFromGallery(std::move(callback), title, mime);
}

NativeGallery::Permission NativeGallery::RememberSave(std::vector<uint8_t> bytes, const std::string& album,
                                                      const std::string& fileName, SaveCallback callback) {
    // Leaving before any assignment keeps the details and callback of the previous save intact
    // when permission is refused.
    if (permission != Permission::Granted) return permission;
    lastSavedBytes = std::move(bytes);
    lastAlbum = album;
    lastFileName = fileName;
    pendingSave_ = std::move(callback);
    return permission;
}

std::vector<uint8_t> NativeGallery::ReadMedia(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Failure throws instead of returning an empty vector, so an unreadable file can't be mistaken
    // for a file of zero bytes.
    if (path.empty() || !in) throw std::runtime_error("cannot read the media file " + path);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

NativeGallery::Permission NativeGallery::SaveImageToGallery(const std::vector<uint8_t>& bytes, const std::string& album,
                                                            const std::string& fileName, SaveCallback callback) {
    return RememberSave(bytes, album, fileName, std::move(callback));
}

NativeGallery::Permission NativeGallery::SaveImageToGallery(const engine::Texture2D& image, const std::string& album,
                                                            const std::string& fileName, SaveCallback callback) {
    return RememberSave(engine::JpegCodec::Encode(image), album, fileName, std::move(callback));
}

NativeGallery::Permission NativeGallery::SaveImageToGallery(const std::string& existingMediaPath,
                                                            const std::string& album, const std::string& fileName,
                                                            SaveCallback callback) {
    // RememberSave tests this again, but its arguments are evaluated first. Without the early
    // return a refused save would still read the file and could throw instead of returning the
    // permission.
    if (permission != Permission::Granted) return permission;
    return RememberSave(ReadMedia(existingMediaPath), album, fileName, std::move(callback));
}

NativeGallery::Permission NativeGallery::SaveVideoToGallery(const std::vector<uint8_t>& bytes, const std::string& album,
                                                            const std::string& fileName, SaveCallback callback) {
    return RememberSave(bytes, album, fileName, std::move(callback));
}

NativeGallery::Permission NativeGallery::SaveVideoToGallery(const std::string& existingMediaPath,
                                                            const std::string& album, const std::string& fileName,
                                                            SaveCallback callback) {
    if (permission != Permission::Granted) return permission;
    return RememberSave(ReadMedia(existingMediaPath), album, fileName, std::move(callback));
}

void NativeGallery::CompletePick(const std::string& path) {
    auto callback = std::move(pendingPath_);
    pendingPath_ = nullptr;
    if (callback) callback(path);
}

void NativeGallery::CompletePicks(const std::vector<std::string>* paths) {
    auto callback = std::move(pendingPaths_);
    pendingPaths_ = nullptr;
    // The pointer is passed on as it came, null included. The list stays the caller's, so a
    // callback that needs the paths later must copy them.
    if (callback) callback(paths);
}

// Only the callback is used up here; the recorded bytes, album and file name remain readable after
// completion.
void NativeGallery::CompleteSave(bool success, const std::string& text) {
    auto callback = std::move(pendingSave_);
    pendingSave_ = nullptr;
    if (callback) callback(success, text);
}

// The two unnamed flags, for readability and linear colour space, have no effect on the result.
engine::Texture2DPtr NativeGallery::LoadImageAtPath(const std::string& path, int maxSize, bool, bool generateMipmaps,
                                                    bool) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    engine::Texture2DPtr image = engine::JpegCodec::Decode(bytes, &error);
    if (!image) return nullptr;
    const int largest = std::max(image->width(), image->height());
    // An image that already fits is returned as decoded. If mipmaps are wanted it must still be
    // rebuilt, so maxSize becomes its own largest side and the factor below comes out as 1.
    if (maxSize <= 0 || largest <= maxSize) {
        if (!generateMipmaps) return image;
        maxSize = largest;
    }
    // One factor for both sides keeps the proportions: 4000x3000 with maxSize 1000 gives 0.25 and
    // so 1000x750. The lower bound of 1 matters for thin images, as 5000x2 would otherwise round
    // to a height of 0.
    const double factor = static_cast<double>(maxSize) / largest;
    const int w = std::max(1, static_cast<int>(std::lround(image->width() * factor)));
    const int h = std::max(1, static_cast<int>(std::lround(image->height() * factor)));
    auto fitted = std::make_shared<engine::Texture2D>(w, h, image->format(), generateMipmaps);
    // The half-pixel offset samples at the centre of each target pixel, so the scaled picture
    // isn't shifted towards a corner.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) fitted->SetPixel(x, y, image->GetPixelBilinear((x + 0.5f) / w, (y + 0.5f) / h));
    fitted->Apply();
    return fitted;
}

}  // namespace platform::device
