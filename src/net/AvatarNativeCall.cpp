/*
 * Starts gallery and camera picks and saves pictures, passing the outcome to the caller's
 * callback. A pick begins with a plug-in call that takes a path handler and returns a permission;
 * the handler delivers a texture or a path, while CheckPermission deals with a refusal. A save
 * also reports failure, whether from a refusal, an exception or the plug-in's own answer. There is
 * no shared state here, so what a handler needs travels in its captures.
 */
#include "net/AvatarNativeCall.h"

#include <chrono>
#include <exception>

#include "platform/device/NativeCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/WallClock.h"

using platform::device::NativeCamera;
using platform::device::NativeGallery;
using platform::engine::EngineLog;

namespace {

// Turns a picked path into a texture limited by PickedImageMaxSize. The callback has to be set, as
// it is called without a test.
void LoadPicked(const std::string& path, const AvatarNativeCall::TextureCallback& callback) {
    if (path.empty()) return;  // cancelled
    callback(NativeGallery::LoadImageAtPath(path, AvatarNativeCall::PickedImageMaxSize, false, false));
}

}  // namespace

// The handler keeps its own copy of the callback, since it may run after this method has returned.
// A cancelled pick makes no call, so callers can't wait for one.
void AvatarNativeCall::OpenPhoto(TextureCallback callback, bool isShowToast) {
    auto permission = NativeGallery::Instance().GetImageFromGallery(
        [callback](const std::string& path) { LoadPicked(path, callback); }, "", "image/*");
    CheckPermission(permission, isShowToast, GalleryMessage);
}

// Hands over the path itself and loads nothing, which leaves decoding and size limits to the
// caller.
void AvatarNativeCall::OpenPhoto(PathCallback callback, bool isShowToast) {
    auto permission = NativeGallery::Instance().GetImageFromGallery(
        [callback](const std::string& path) {
            if (!path.empty()) callback(path);
        },
        "", "image/*");
    CheckPermission(permission, isShowToast, GalleryMessage);
}

void AvatarNativeCall::OpenCamera(TextureCallback callback, bool isShowToast) {
    auto permission = NativeCamera::Instance().TakePicture(
        [callback](const std::string& path) { LoadPicked(path, callback); }, -1, true,
        NativeCamera::PreferredCamera::Default);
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

// Both the direct failures and the plug-in's later answer end in the callback, which may be empty.
void AvatarNativeCall::SavePhoto(const std::vector<uint8_t>& data, BoolCallback callback, bool isShowToast) {
    try {
        auto permission = NativeGallery::Instance().SaveImageToGallery(
            data, platform::engine::Engine::Current().application().identifier, FileTimeName() + ".jpg",
            [callback, isShowToast](bool success, const std::string& text) {
                PhotoCallBack(success, text, callback, isShowToast);
            });
        // CheckPermission has to stay on the left of the test: it logs the refusal and opens the
        // settings even when there is no callback. Its toast flag is fixed to true here, whatever
        // the caller passed.
        if (!CheckPermission(permission, true, GalleryMessage) && callback) callback(false);
    } catch (const std::exception& e) {
        ShowLog(std::string("保存图片失败 : ") + e.what(), isShowToast);
        if (callback) callback(false);
    }
}

// Anything but Granted counts as a refusal. The message is logged before the settings open, as
// that can take the user out of the application.
bool AvatarNativeCall::CheckPermission(Permission permission, bool isShowToast, const char* message) {
    if (permission == Permission::Granted) return true;
    ShowLog(message, isShowToast);
    NativeGallery& gallery = NativeGallery::Instance();
    if (gallery.CanOpenSettings()) gallery.OpenSettings();
    return false;
}

void AvatarNativeCall::ShowLog(const std::string& text, bool isShowToast) {
    if (isShowToast) ShowToast(text);
    EngineLog::Log(text);
}

void AvatarNativeCall::ShowLogError(const std::string& text, bool isShowToast) {
    if (isShowToast) ShowToast(text);
    EngineLog::Error(text);
}

void AvatarNativeCall::ShowToast(const std::string&) {}

// The plug-in's text is appended in both cases, so a failure's reason reaches the log.
void AvatarNativeCall::PhotoCallBack(bool success, const std::string& text, const BoolCallback& callback,
                                     bool isShowToast) {
    ShowLog((success ? "保存图片成功 ! " : "保存图片失败 : ") + text, isShowToast);
    if (callback) callback(success);
}

// Adds the whole days since 1601 to the time of day in milliseconds, then scales to 100 ns units:
// one second past the epoch is 1000 ms and gives "10000000".
std::string AvatarNativeCall::FileTimeName() {
    using namespace std::chrono;
    const auto t = platform::engine::WallClock::Now();
    const sys_days day{year{t.year} / month{static_cast<unsigned>(t.month)} / std::chrono::day{static_cast<unsigned>(t.day)}};
    const sys_days fileTimeEpoch{year{1601} / January / 1};
    const long long ms = duration_cast<milliseconds>(day - fileTimeEpoch).count() +
                         ((t.hours * 60LL + t.minutes) * 60LL + t.seconds) * 1000LL + t.milliseconds;
    return std::to_string(ms * 10000LL);
}
