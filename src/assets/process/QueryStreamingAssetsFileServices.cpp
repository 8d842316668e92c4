/*
 * Answers the bundle system's query from the list held by BuildinFilesUtils, which must be loaded
 * first.
 */
#include "assets/process/QueryStreamingAssetsFileServices.h"

#include "assets/process/BuildinFilesUtils.h"

namespace KDV::Asset {

bool QueryStreamingAssetsFileServices::QueryStreamingAssets(const std::string& fileName) {
    return BuildinFilesUtils::FileExists(fileName);
}

}  // namespace KDV::Asset
