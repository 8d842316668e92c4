#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bundles/PackageManifest.h"

// Builds a package from a source folder and its build file (build.json, see FORMAT.md of the
// bundle layer): bundles, manifest, version file and the built-in folder with its file list.
class PackageBuilder {
public:
    PackageBuilder(std::filesystem::path sourceDir, std::filesystem::path outDir, std::string scriptKey);
    // False with `error` set on any problem; nothing half-written is left as the result.
    bool Build(std::string* error);
    const platform::bundles::PackageManifest& manifest() const { return manifest_; }

private:
    struct BundleSpec {
        std::string name;
        std::vector<std::string> include;
        bool encrypted = false;
        bool buildin = true;
        std::vector<std::string> tags;
        std::vector<std::string> dependencies;
        std::vector<std::string> files;
    };
    bool ReadBuildFile(std::string* error);
    bool CollectFiles(std::string* error);
    bool WriteBundle(const BundleSpec& spec, std::string* error);
    bool WriteOutputs(std::string* error);
    bool NeedsEncryption(const std::string& relative) const;
    bool IsSprite(const std::string& relative) const;

    std::filesystem::path sourceDir_;
    std::filesystem::path outDir_;
    std::string scriptKey_;
    std::string resourcesFolder_;
    std::vector<std::string> encryptPrefixes_;
    std::vector<std::string> spritePrefixes_;  // pictures under these are packed as sprites
    std::vector<BundleSpec> specs_;
    platform::bundles::PackageManifest manifest_;
    std::vector<std::string> buildinFiles_;
};
