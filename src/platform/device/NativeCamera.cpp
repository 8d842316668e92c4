/*
 * Keeps camera requests in a single callback slot shared by pictures and videos. A request records
 * its arguments and, when permission is granted, stores its callback; CompletePicture later takes
 * the callback out and calls it with the path.
 */
#include "platform/device/NativeCamera.h"

namespace platform::device {

NativeCamera& NativeCamera::Instance() {
    static NativeCamera camera;
    return camera;
}

NativeCamera::Permission NativeCamera::TakePicture(PathCallback callback, int maxSize, bool saveAsJPEG,
                                                   PreferredCamera camera) {
    lastMaxSize = maxSize;
    lastSaveAsJPEG = saveAsJPEG;
    lastCamera = camera;
    // A new granted request replaces a waiting one, whose callback is then never called. Without
    // permission the new callback is dropped and the older one stays.
    if (permission == Permission::Granted) pending_ = std::move(callback);
    return permission;
}

NativeCamera::Permission NativeCamera::RecordVideo(PathCallback callback, Quality quality, int maxDuration,
                                                   long long maxSizeBytes, PreferredCamera camera) {
    lastVideoQuality = quality;
    lastMaxDuration = maxDuration;
    lastMaxSizeBytes = maxSizeBytes;
    lastCamera = camera;
    if (permission == Permission::Granted) pending_ = std::move(callback);
    return permission;
}

void NativeCamera::CompletePicture(const std::string& path) {
    // Emptying the slot first lets the callback start another request without having it erased
    // afterwards.
    auto callback = std::move(pending_);
    pending_ = nullptr;
    if (callback) callback(path);
}

}  // namespace platform::device
