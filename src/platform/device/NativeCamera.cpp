#include "platform/device/NativeCamera.h"

namespace platform::device {

NativeCamera& NativeCamera::Instance() {
    static NativeCamera camera;
    return camera;
}

NativeCamera::Permission NativeCamera::TakePicture(PathCallback callback, int maxSize, bool saveAsJPEG,
                                                   PreferredCamera) {
    lastMaxSize = maxSize;
    lastSaveAsJPEG = saveAsJPEG;
    if (permission == Permission::Granted) pending_ = std::move(callback);
    return permission;
}

void NativeCamera::CompletePicture(const std::string& path) {
    auto callback = std::move(pending_);
    pending_ = nullptr;
    if (callback) callback(path);
}

}  // namespace platform::device
