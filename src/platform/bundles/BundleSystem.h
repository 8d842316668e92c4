#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/bundles/ResourcePackage.h"

namespace platform::bundles {

// The asset-bundle manager: the packages of the run and the default one. Main thread only.
class BundleSystem {
public:
    static void Initialize();
    static bool IsInitialized();
    // Drops every package (their assets read as none afterwards).
    static void Destroy();

    // Creates a package; nothing when one of that name exists already.
    static std::shared_ptr<ResourcePackage> CreatePackage(const std::string& packageName);
    static std::shared_ptr<ResourcePackage> GetPackage(const std::string& packageName);
    static bool ContainsPackage(const std::string& packageName);
    static void SetDefaultPackage(const std::shared_ptr<ResourcePackage>& package);
    static std::shared_ptr<ResourcePackage> GetDefaultPackage();

private:
    struct State {
        bool initialized = false;
        std::map<std::string, std::shared_ptr<ResourcePackage>> packages;
        std::shared_ptr<ResourcePackage> defaultPackage;
    };
    static State& state();
};

}  // namespace platform::bundles
