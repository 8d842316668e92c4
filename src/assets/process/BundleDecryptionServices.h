#pragma once
#include "platform/bundles/BundleServices.h"

namespace KDV::Asset {

// Encrypted bundles start 32 bytes into their file; no other way of opening is supported.
class BundleDecryptionServices : public platform::bundles::IDecryptionServices {
public:
    static constexpr uint64_t kFileOffset = 32;
    uint64_t LoadFromFileOffset(const platform::bundles::DecryptFileInfo& info) override;
    std::vector<uint8_t> LoadFromMemory(const platform::bundles::DecryptFileInfo& info) override;
    std::vector<uint8_t> LoadFromStream(const platform::bundles::DecryptFileInfo& info) override;
    unsigned GetManagedReadBufferSize() override;
};

}  // namespace KDV::Asset
