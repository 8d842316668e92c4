/*
 * A material asset as plain data: a shader name and float values by name.
 */
#pragma once
#include <map>
#include <string>

#include "platform/engine/templates/AssetObject.h"

namespace platform::bundles {

class Material : public engine::AssetObject {
public:
    using AssetObject::AssetObject;
    std::string shader;
    std::map<std::string, float> floats;
};

}  // namespace platform::bundles
