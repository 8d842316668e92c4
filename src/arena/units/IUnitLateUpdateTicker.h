#pragma once

namespace ArenaSLG::Comp {

// A component that its manager's LateUpdate advances.
class IUnitLateUpdateTicker {
public:
    virtual ~IUnitLateUpdateTicker() = default;
    virtual void LateUpdate(float deltaTime) = 0;
};

}  // namespace ArenaSLG::Comp
