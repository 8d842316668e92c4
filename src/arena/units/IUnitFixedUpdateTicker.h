#pragma once

namespace ArenaSLG::Comp {

// A component that its manager's FixedUpdate advances.
class IUnitFixedUpdateTicker {
public:
    virtual ~IUnitFixedUpdateTicker() = default;
    virtual void FixedUpdate(float deltaTime) = 0;
};

}  // namespace ArenaSLG::Comp
