#pragma once
#include <functional>
#include <string>

#include "platform/device/NativeGallery.h"

namespace platform::device {

// The phone's camera plug-in as the headless build has it: a picture or video request is
// remembered until a test hands in the taken file's path (CompletePicture / CompleteVideo).
// Main thread only.
class NativeCamera {
public:
    using Permission = NativeGallery::Permission;
    using PathCallback = std::function<void(const std::string&)>;
    enum class PreferredCamera { Default = -1, Rear = 0, Front = 1 };
    enum class Quality { Default = -1, Low = 0, Medium = 1, High = 2 };

    static NativeCamera& Instance();

    Permission TakePicture(PathCallback callback, int maxSize, bool saveAsJPEG, PreferredCamera camera);
    // maxDuration in seconds, maxSizeBytes in bytes; 0 means no limit.
    Permission RecordVideo(PathCallback callback, Quality quality, int maxDuration, long long maxSizeBytes,
                           PreferredCamera camera);
    static engine::Texture2DPtr LoadImageAtPath(const std::string& path, int maxSize, bool markNonReadable,
                                                bool generateMipmaps) {
        return NativeGallery::LoadImageAtPath(path, maxSize, markNonReadable, generateMipmaps);
    }

    void CompletePicture(const std::string& path);
    void CompleteVideo(const std::string& path) { CompletePicture(path); }
    void Reset() { *this = NativeCamera{}; }

    Permission permission = Permission::Granted;
    int lastMaxSize = 0;
    bool lastSaveAsJPEG = false;
    Quality lastVideoQuality = Quality::Default;
    int lastMaxDuration = -1;
    long long lastMaxSizeBytes = -1;
    PreferredCamera lastCamera = PreferredCamera::Default;

private:
    PathCallback pending_;
};

}  // namespace platform::device
