#pragma once
#include <functional>
#include <string>

#include "platform/device/NativeGallery.h"

namespace platform::device {

// The phone's camera plug-in as the headless build has it: a picture request is remembered
// until a test hands in the taken picture's path (CompletePicture). Main thread only.
class NativeCamera {
public:
    using Permission = NativeGallery::Permission;
    using PathCallback = std::function<void(const std::string&)>;
    enum class PreferredCamera { Default = -1, Rear = 0, Front = 1 };

    static NativeCamera& Instance();

    Permission TakePicture(PathCallback callback, int maxSize, bool saveAsJPEG, PreferredCamera camera);
    static engine::Texture2DPtr LoadImageAtPath(const std::string& path, int maxSize, bool markNonReadable,
                                               bool generateMipmaps) {
        return NativeGallery::LoadImageAtPath(path, maxSize, markNonReadable, generateMipmaps);
    }

    void CompletePicture(const std::string& path);
    void Reset() { *this = NativeCamera{}; }

    Permission permission = Permission::Granted;
    int lastMaxSize = 0;
    bool lastSaveAsJPEG = false;

private:
    PathCallback pending_;
};

}  // namespace platform::device
