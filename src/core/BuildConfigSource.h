#pragma once
#include <functional>
#include <string>

// Where the build's region is read from. Until the asset layer provides its configuration
// asset, the default reads "localization" of the built-in resource
// "ScriptableObjects/AssetConfig"; the asset layer registers its own reader.
class BuildConfigSource {
public:
    using Reader = std::function<std::string()>;
    static constexpr const char* kConfigResource = "ScriptableObjects/AssetConfig";

    // The configuration's localisation text; empty when there is none.
    static std::string Localization();
    // An empty reader restores the default.
    static void SetLocalizationReader(Reader reader);
};
