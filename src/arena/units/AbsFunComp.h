#pragma once
#include "arena/units/IUnitComp.h"
#include "arena/units/IUnitCompHost.h"

namespace ArenaSLG::FunComp::Func {

// Base of the unit's functional components: remembers the unit it serves.
class AbsFunComp : public Comp::IUnitComp {
public:
    void Dispose() override {}
    virtual void Init(IUnitCompHost* unit) { mUnit = unit; }

    IUnitCompHost* mUnit = nullptr;
};

}  // namespace ArenaSLG::FunComp::Func
