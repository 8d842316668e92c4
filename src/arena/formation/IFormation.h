#pragma once
#include <vector>

#include "platform/engine/math/MathTypes.h"

namespace ArenaSLG {

// A layout of a soldier block: offsets of the soldiers from the block's centre.
class IFormation {
public:
    virtual ~IFormation() = default;
    virtual std::vector<platform::engine::Vector3> GetPositions(int num) const = 0;
};

}  // namespace ArenaSLG
