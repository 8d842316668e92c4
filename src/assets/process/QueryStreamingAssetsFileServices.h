#pragma once
#include "platform/bundles/BundleServices.h"

namespace KDV::Asset {

// A bundle ships with the application when the built-in file list names it.
class QueryStreamingAssetsFileServices : public platform::bundles::IQueryServices {
public:
    bool QueryStreamingAssets(const std::string& fileName) override;
};

}  // namespace KDV::Asset
