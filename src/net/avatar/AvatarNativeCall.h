#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/NativeGallery.h"
#include "platform/engine/render/Texture2D.h"

// Bridge to the phone's gallery and camera plug-ins, each call with a permission check that
// points the user to the application's settings. Main thread only.
class AvatarNativeCall {
public:
    using Permission = platform::device::NativeGallery::Permission;
    using TextureCallback = std::function<void(platform::engine::Texture2DPtr)>;
    using PathCallback = std::function<void(const std::string&)>;
    using BoolCallback = std::function<void(bool)>;
    using TexturesCallback = std::function<void(const std::vector<platform::engine::Texture2DPtr>&)>;
    using PathsCallback = std::function<void(const std::vector<std::string>&)>;

    static constexpr int PickedImageMaxSize = 1024;
    static constexpr const char* GalleryMessage = "当前没有相册访问权限，请在设置中打开";
    static constexpr const char* CameraMessage = "当前没有相机访问权限，请在设置中打开";

    static void OpenPhoto(TextureCallback callback, bool isShowToast);
    static void OpenPhoto(PathCallback callback, bool isShowToast);
    // One texture per picked path; null where a path is empty or its image fails to load.
    static void OpenPhotos(TexturesCallback callback, bool isShowToast);
    // A refused permission only offers the settings here.
    static void OpenPhotos(PathsCallback callback);
    static void OpenVideo(PathCallback callback, bool isShowToast);
    static void OpenVideo(PathsCallback callback, bool isShowToast);
    static void OpenCamera(TextureCallback callback, bool isShowToast);
    static void OpenCamera(PathCallback callback, bool isShowToast);
    static void OpenCameraVideo(PathCallback callback, bool isShowToast);
    static void SavePhoto(const platform::engine::Texture2D& texture, BoolCallback callback, bool isShowToast);
    static void SavePhoto(std::string_view path, BoolCallback callback, bool isShowToast);
    static void SavePhoto(const std::vector<uint8_t>& data, BoolCallback callback, bool isShowToast);
    static void SaveVideo(std::string_view path, BoolCallback callback, bool isShowToast);
    static void SaveVideo(const std::vector<uint8_t>& data, BoolCallback callback, bool isShowToast);

    static bool CheckPermission(Permission permission, bool isShowToast, const char* message = GalleryMessage);
    static void ShowLog(const std::string& text, bool isShowToast);
    static void ShowLogError(const std::string& text, bool isShowToast);
    static void ShowToast(const std::string& text);
    static void PhotoCallBack(bool success, const std::string& text, const BoolCallback& callback, bool isShowToast);
    static void VideoCallBack(bool success, const std::string& text, const BoolCallback& callback, bool isShowToast);
    // The saved file's name: the current time as a file-time number (100 ns since 1601-01-01 UTC).
    static std::string FileTimeName();
    // A saved video's name: the file-time number with the source file's extension (".mp4" for
    // bytes or a source without one).
    static std::string VideoFileName(const std::string& sourcePath = "");

private:
    // Starts one gallery save; `start` calls the plug-in with the album, the file name and the
    // completion. Permission and start failures end with callback(false).
    using SaveStart = std::function<Permission(const std::string& album, const std::string& fileName,
                                               platform::device::NativeGallery::SaveCallback done)>;
    static void SaveImage(const SaveStart& start, BoolCallback callback, bool isShowToast);
    static void SaveVideoWith(const SaveStart& start, const std::string& fileName, BoolCallback callback,
                              bool isShowToast);
    static bool OfferSettingsIfRefused(Permission permission);
};
