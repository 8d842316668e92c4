#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/device/NativeGallery.h"
#include "platform/engine/Texture2D.h"

// Bridge to the phone's gallery and camera plug-ins, each call with a permission check that
// points the user to the application's settings. Main thread only.
class AvatarNativeCall {
public:
    using Permission = platform::device::NativeGallery::Permission;
    using TextureCallback = std::function<void(platform::engine::Texture2DPtr)>;
    using PathCallback = std::function<void(const std::string&)>;
    using BoolCallback = std::function<void(bool)>;

    static constexpr int PickedImageMaxSize = 1024;
    static constexpr const char* GalleryMessage = "当前没有相册访问权限，请在设置中打开";
    static constexpr const char* CameraMessage = "当前没有相机访问权限，请在设置中打开";

    static void OpenPhoto(TextureCallback callback, bool isShowToast);
    static void OpenPhoto(PathCallback callback, bool isShowToast);
    static void OpenCamera(TextureCallback callback, bool isShowToast);
    static void OpenCamera(PathCallback callback, bool isShowToast);
    static void SavePhoto(const std::vector<uint8_t>& data, BoolCallback callback, bool isShowToast);

    static bool CheckPermission(Permission permission, bool isShowToast, const char* message = GalleryMessage);
    static void ShowLog(const std::string& text, bool isShowToast);
    static void ShowLogError(const std::string& text, bool isShowToast);
    static void ShowToast(const std::string& text);
    static void PhotoCallBack(bool success, const std::string& text, const BoolCallback& callback, bool isShowToast);
    // The saved file's name: the current time as a file-time number (100 ns since 1601-01-01 UTC).
    static std::string FileTimeName();
};
