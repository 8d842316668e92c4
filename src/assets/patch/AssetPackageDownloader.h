#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace KDV::Asset {

// A bundle downloader as the asset process drives it: the file count and total bytes are fixed
// when it is made; the handlers run on the main thread while it downloads.
class AssetPackageDownloader {
public:
    using ErrorHandler = std::function<void(const std::string& fileName, const std::string& error)>;
    using ProgressHandler = std::function<void(int totalCount, int doneCount, int64_t totalBytes, int64_t doneBytes)>;
    virtual ~AssetPackageDownloader() = default;
    virtual int TotalDownloadCount() const = 0;
    virtual int64_t TotalDownloadBytes() const = 0;
    virtual void SetErrorHandler(ErrorHandler handler) = 0;
    virtual void SetProgressHandler(ProgressHandler handler) = 0;
    virtual void BeginDownload() = 0;
    virtual bool isDone() const = 0;
    virtual bool Succeeded() const = 0;
    virtual std::string Error() const = 0;
};

}  // namespace KDV::Asset
