#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/bundles/PackageManifest.h"
#include "platform/engine/templates/AssetObject.h"

namespace platform::bundles {

// Turns the bytes of a bundle entry into the engine object of its kind (formats in FORMAT.md).
class AssetFactory {
public:
    // Nothing (and `error` set) when the bytes do not hold an asset of that kind.
    static std::shared_ptr<engine::AssetObject> Create(const std::string& assetName, AssetKind kind, std::string bytes,
                                                       std::string* error);
    // The kind the packer gives a source file, from its extension.
    static AssetKind KindFromFileName(const std::string& fileName);
    // The kind of a source file, from its extension and, for ".asset", its content.
    static AssetKind KindOf(const std::string& fileName, const std::string& bytes);
    // "Scene/a.b.scene" -> "a".
    static std::string SceneNameOf(const std::string& assetName);
};

}  // namespace platform::bundles
