#pragma once

namespace KDV::Asset {

// How much of the asset package counts as present before the optional sub-package arrives.
enum class PatchType { Large = 0, Small = 1, Micro = 2 };

// Result codes handed to the download callbacks (as int).
enum class PatchDownloadResult {
    None = -1,
    NoDownload = 0,
    Completed = 1,
    Failed = 2,
    Downloading = 3,
    Pause = 4,
    OutOfFreeSpace = 5
};

enum class PatchDownloaderType { Tag = 0, Locations = 1 };

}  // namespace KDV::Asset
