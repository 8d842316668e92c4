#pragma once

namespace ArenaSLG::Comp {

// A component that its manager's Update advances.
class IUnitUpdateTicker {
public:
    virtual ~IUnitUpdateTicker() = default;
    virtual void Update(float deltaTime) = 0;
};

}  // namespace ArenaSLG::Comp
