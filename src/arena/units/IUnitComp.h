#pragma once

namespace ArenaSLG::Comp {

// A behaviour held by a unit's or a formation's component manager under its id.
class IUnitComp {
public:
    virtual ~IUnitComp() = default;
    virtual int CompName() const = 0;
    virtual void Dispose() = 0;
};

}  // namespace ArenaSLG::Comp
