#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform::bundles {

// What the bundle layer tells a decryption service about a bundle file.
struct DecryptFileInfo {
    std::string bundleName;
    std::string fileLoadPath;
};

// Host-given: how to open a bundle the manifest marks encrypted.
class IDecryptionServices {
public:
    virtual ~IDecryptionServices() = default;
    virtual uint64_t LoadFromFileOffset(const DecryptFileInfo& info) = 0;
    virtual std::vector<uint8_t> LoadFromMemory(const DecryptFileInfo& info) = 0;
    virtual std::vector<uint8_t> LoadFromStream(const DecryptFileInfo& info) = 0;
    virtual unsigned GetManagedReadBufferSize() = 0;
};

// Host-given: whether a bundle file ships inside the built-in data folder.
class IQueryServices {
public:
    virtual ~IQueryServices() = default;
    virtual bool QueryStreamingAssets(const std::string& fileName) = 0;
};

// Host-given: where the server copies of a package's files are (used by the downloaders).
class IRemoteServices {
public:
    virtual ~IRemoteServices() = default;
    virtual std::string GetRemoteMainURL(const std::string& fileName) = 0;
    virtual std::string GetRemoteFallbackURL(const std::string& fileName) = 0;
};

}  // namespace platform::bundles
