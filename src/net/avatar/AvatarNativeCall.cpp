/*
 * Runs the gallery and camera dialogs for pictures and videos and saves both kinds to the gallery.
 * A pick gives the plug-in a handler that filters out cancelled results, then checks the
 * permission the plug-in returned. The save overloads differ only in their source: each wraps its
 * plug-in call in a small function, and SaveImage or SaveVideoWith adds the album, the file name,
 * the permission check and the error handling. Results reach the caller through callbacks, and
 * messages go through ShowLog.
 */
#include "net/avatar/AvatarNativeCall.h"

#include <chrono>
#include <exception>
#include <filesystem>

#include "platform/device/NativeCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/WallClock.h"

using platform::device::NativeCamera;
using platform::device::NativeGallery;
using platform::engine::EngineLog;

namespace {

// Shared by the single-picture picks from gallery and camera, so both obey the same
// PickedImageMaxSize limit. The callback must not be empty.
void LoadPicked(const std::string& path, const AvatarNativeCall::TextureCallback& callback) {
    if (path.empty()) return;  // cancelled
    callback(NativeGallery::LoadImageAtPath(path, AvatarNativeCall::PickedImageMaxSize, false, false));
}

}  // namespace

// The overload is chosen by what the caller's function accepts: a texture here, a path in the next
// one. Cancelling leaves the callback uncalled.
void AvatarNativeCall::OpenPhoto(TextureCallback callback, bool isShowToast) {
    auto permission = NativeGallery::Instance().GetImageFromGallery(
        [callback](const std::string& path) { LoadPicked(path, callback); }, "", "image/*");
    CheckPermission(permission, isShowToast, GalleryMessage);
}

// No image is decoded here, so an unreadable file shows up only when the caller loads it.
void AvatarNativeCall::OpenPhoto(PathCallback callback, bool isShowToast) {
    auto permission = NativeGallery::Instance().GetImageFromGallery(
        [callback](const std::string& path) {
            if (!path.empty()) callback(path);
        },
        "", "image/*");
    CheckPermission(permission, isShowToast, GalleryMessage);
}

// A refusal shows the camera message, yet the settings are opened through the gallery plug-in,
// which CheckPermission uses for both.
void AvatarNativeCall::OpenCamera(TextureCallback callback, bool isShowToast) {
    auto permission =
        NativeCamera::Instance().TakePicture([callback](const std::string& path) { LoadPicked(path, callback); }, -1,
                                             true, NativeCamera::PreferredCamera::Default);
    CheckPermission(permission, isShowToast, CameraMessage);
}

void AvatarNativeCall::OpenCamera(PathCallback callback, bool isShowToast) {
    auto permission = NativeCamera::Instance().TakePicture(
        [callback](const std::string& path) {
            if (!path.empty()) callback(path);
        },
        -1, true, NativeCamera::PreferredCamera::Default);
    CheckPermission(permission, isShowToast, CameraMessage);
}

// Loads several pictures and delivers them in one call, in the order of the picked paths.
void AvatarNativeCall::OpenPhotos(TexturesCallback callback, bool isShowToast) {
    auto permission = NativeGallery::Instance().GetImagesFromGallery(
        [callback](const std::vector<std::string>* paths) {
            if (!paths || paths->empty()) return;  // cancelled
            // Sized up front so that index i stays tied to path i. An entry that is empty or fails
            // to load stays null: if the second of three paths throws, the callback gets a
            // texture, a null and a texture, so receivers must test each one.
            std::vector<platform::engine::Texture2DPtr> textures(paths->size());
            for (size_t i = 0; i < paths->size(); ++i) {
                const std::string& path = (*paths)[i];
                if (path.empty()) continue;
                // Caught inside the loop so that one bad picture doesn't cost the user the others.
                // The index in the warning counts from 0.
                try {
                    textures[i] = NativeGallery::LoadImageAtPath(path, -1, true, true);
                } catch (const std::exception& e) {
                    EngineLog::Warning("第" + std::to_string(i) + "张图片处理失败 : " + e.what() + "\n" + path);
                }
            }
            // Called even when every load failed; the list then holds only nulls.
            callback(textures);
        },
        "", "image/*");
    CheckPermission(permission, isShowToast, GalleryMessage);
}

// Takes no toast flag and logs no message: a refusal goes straight to the settings offer.
void AvatarNativeCall::OpenPhotos(PathsCallback callback) {
    auto permission = NativeGallery::Instance().GetImagesFromGallery(
        [callback](const std::vector<std::string>* paths) {
            // The list arrives as a pointer that may be null, so it is tested before its size. The
            // callback never sees an empty list.
            if (paths && !paths->empty()) callback(*paths);
        },
        "", "image/*");
    OfferSettingsIfRefused(permission);
}

void AvatarNativeCall::OpenVideo(PathCallback callback, bool isShowToast) {
    auto permission = NativeGallery::Instance().GetVideoFromGallery(
        [callback](const std::string& path) {
            if (!path.empty()) callback(path);
        },
        "", "video/*");
    CheckPermission(permission, isShowToast, GalleryMessage);
}

// As with several pictures, one call brings the whole list, but only paths are passed on and no
// video is opened.
void AvatarNativeCall::OpenVideo(PathsCallback callback, bool isShowToast) {
    auto permission = NativeGallery::Instance().GetVideosFromGallery(
        [callback](const std::vector<std::string>* paths) {
            if (paths && !paths->empty()) callback(*paths);
        },
        "", "video/*");
    CheckPermission(permission, isShowToast, GalleryMessage);
}

// Records a new video instead of picking one, so a refusal names the camera permission.
void AvatarNativeCall::OpenCameraVideo(PathCallback callback, bool isShowToast) {
    auto permission = NativeCamera::Instance().RecordVideo(
        [callback](const std::string& path) {
            if (!path.empty()) callback(path);
        },
        NativeCamera::Quality::Default, 0, 0, NativeCamera::PreferredCamera::Default);
    CheckPermission(permission, isShowToast, CameraMessage);
}

// The common part of the picture saves. It calls start before returning, which is why the callers'
// functions may capture their source by reference. The handler given to start may run later and
// therefore copies the callback and the flag.
void AvatarNativeCall::SaveImage(const SaveStart& start, BoolCallback callback, bool isShowToast) {
    try {
        auto permission = start(platform::engine::Engine::Current().application().productName, FileTimeName() + ".jpg",
                                [callback, isShowToast](bool success, const std::string& text) {
                                    PhotoCallBack(success, text, callback, isShowToast);
                                });
        // A refusal is reported as a failed save. CheckPermission comes first because its log
        // entry and settings offer are needed even without a callback.
        if (!CheckPermission(permission, true, GalleryMessage) && callback) callback(false);
    } catch (const std::exception& e) {
        // An exception from starting the save ends here, so the caller learns of it through false
        // and not through a throw.
        ShowLog(std::string("保存图片失败 : ") + e.what(), isShowToast);
        if (callback) callback(false);
    }
}

// The video twin of SaveImage. The file name is a parameter because its extension depends on the
// source, while pictures are named .jpg throughout.
void AvatarNativeCall::SaveVideoWith(const SaveStart& start, const std::string& fileName, BoolCallback callback,
                                     bool isShowToast) {
    try {
        auto permission = start(platform::engine::Engine::Current().application().productName, fileName,
                                [callback, isShowToast](bool success, const std::string& text) {
                                    VideoCallBack(success, text, callback, isShowToast);
                                });
        if (!CheckPermission(permission, true, GalleryMessage) && callback) callback(false);
    } catch (const std::exception& e) {
        // Written to the log as well: the toast alone is shown nowhere.
        ShowLog(std::string("保存视频失败 : ") + e.what(), isShowToast);
        if (callback) callback(false);
    }
}

void AvatarNativeCall::SavePhoto(const platform::engine::Texture2D& texture, BoolCallback callback, bool isShowToast) {
    SaveImage(
        [&texture](const std::string& album, const std::string& name, NativeGallery::SaveCallback done) {
            return NativeGallery::Instance().SaveImageToGallery(texture, album, name, std::move(done));
        },
        std::move(callback), isShowToast);
}

// Saves a file that is already on disk. The view is copied into a string that lives until
// SaveImage has returned, and so outlasts the call to start that refers to it.
void AvatarNativeCall::SavePhoto(std::string_view sourcePath, BoolCallback callback, bool isShowToast) {
    const std::string path(sourcePath);
    SaveImage(
        [&path](const std::string& album, const std::string& name, NativeGallery::SaveCallback done) {
            return NativeGallery::Instance().SaveImageToGallery(path, album, name, std::move(done));
        },
        std::move(callback), isShowToast);
}

// The bytes are passed on unchanged under a .jpg name, with no conversion here.
void AvatarNativeCall::SavePhoto(const std::vector<uint8_t>& data, BoolCallback callback, bool isShowToast) {
    SaveImage(
        [&data](const std::string& album, const std::string& name, NativeGallery::SaveCallback done) {
            return NativeGallery::Instance().SaveImageToGallery(data, album, name, std::move(done));
        },
        std::move(callback), isShowToast);
}

// The name is built from the source path, so the saved video keeps its extension.
void AvatarNativeCall::SaveVideo(std::string_view sourcePath, BoolCallback callback, bool isShowToast) {
    const std::string path(sourcePath);
    SaveVideoWith(
        [&path](const std::string& album, const std::string& name, NativeGallery::SaveCallback done) {
            return NativeGallery::Instance().SaveVideoToGallery(path, album, name, std::move(done));
        },
        VideoFileName(path), std::move(callback), isShowToast);
}

// Raw bytes carry no file name, so VideoFileName is called without a path.
void AvatarNativeCall::SaveVideo(const std::vector<uint8_t>& data, BoolCallback callback, bool isShowToast) {
    SaveVideoWith(
        [&data](const std::string& album, const std::string& name, NativeGallery::SaveCallback done) {
            return NativeGallery::Instance().SaveVideoToGallery(data, album, name, std::move(done));
        },
        VideoFileName(), std::move(callback), isShowToast);
}

// The quiet half of the permission check: it returns true only for Granted and otherwise opens the
// settings where the device allows it. False is returned even after the settings were opened, so
// the user has to start the action again.
bool AvatarNativeCall::OfferSettingsIfRefused(Permission permission) {
    if (permission == Permission::Granted) return true;
    NativeGallery& gallery = NativeGallery::Instance();
    if (gallery.CanOpenSettings()) gallery.OpenSettings();
    return false;
}

// Logs first and then leaves the settings to OfferSettingsIfRefused, whose result here is false
// because Granted has already been handled.
bool AvatarNativeCall::CheckPermission(Permission permission, bool isShowToast, const char* message) {
    if (permission == Permission::Granted) return true;
    ShowLog(message, isShowToast);
    return OfferSettingsIfRefused(permission);
}

// The log entry is written whatever the flag says, so silent calls can still be traced.
void AvatarNativeCall::ShowLog(const std::string& text, bool isShowToast) {
    if (isShowToast) ShowToast(text);
    EngineLog::Log(text);
}

void AvatarNativeCall::ShowLogError(const std::string& text, bool isShowToast) {
    if (isShowToast) ShowToast(text);
    EngineLog::Error(text);
}

// Does nothing, so the toast flag has no visible effect and messages are found in the log.
void AvatarNativeCall::ShowToast(const std::string&) {}

// Ends a picture save once the plug-in has answered: the outcome is logged before the caller's
// code runs, so the entry exists even if the callback throws.
void AvatarNativeCall::PhotoCallBack(bool success, const std::string& text, const BoolCallback& callback,
                                     bool isShowToast) {
    ShowLog((success ? "保存图片成功 ! " : "保存图片失败 : ") + text, isShowToast);
    if (callback) callback(success);
}

void AvatarNativeCall::VideoCallBack(bool success, const std::string& text, const BoolCallback& callback,
                                     bool isShowToast) {
    ShowLog((success ? "保存视频成功 ! " : "保存视频失败 : ") + text, isShowToast);
    if (callback) callback(success);
}

// Joins the time number with the source's extension, dot included: "clip.mov" gives ".mov", while
// "clip" gives ".mp4".
std::string AvatarNativeCall::VideoFileName(const std::string& sourcePath) {
    const std::string extension = std::filesystem::path(sourcePath).extension().string();
    return FileTimeName() + (extension.empty() ? ".mp4" : extension);
}

// Builds names that sort by time and differ for saves at least a millisecond apart.
std::string AvatarNativeCall::FileTimeName() {
    using namespace std::chrono;
    const auto t = platform::engine::WallClock::UtcNow();  // file times count from 1601 UTC
    const sys_days day{year{t.year} / month{static_cast<unsigned>(t.month)} /
                       std::chrono::day{static_cast<unsigned>(t.day)}};
    const sys_days fileTimeEpoch{year{1601} / January / 1};
    // Days and time of day are added in milliseconds, then multiplied by 10000 to reach 100 ns
    // units. For 1601-01-02 00:00:01.500 that is 86400000 + 1500 = 86401500 ms, giving
    // "864015000000". Present-day values far exceed 32 bits, hence long long.
    const long long ms = duration_cast<milliseconds>(day - fileTimeEpoch).count() +
                         ((t.hours * 60LL + t.minutes) * 60LL + t.seconds) * 1000LL + t.milliseconds;
    return std::to_string(ms * 10000LL);
}
