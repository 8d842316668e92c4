#pragma once
#include <map>
#include <vector>

#include "arena/EffectData.h"
#include "arena/IUnitComp.h"
#include "arena/IUnitUpdateTicker.h"

namespace ArenaSLG::Comp {

// Effects by id that live for their destroy time (or until removed), advanced by the manager's
// update list.
class AbsEffectComp : public IUnitComp, public IUnitUpdateTicker {
public:
    // Effects whose time is up lose their object; they and the ones marked leave the map.
    void Update(float deltaTime) override;
    // Marks the effect: the next update takes it out of the map without destroying its object.
    void Remove(int id);
    // Destroys every effect's object and forgets them.
    void Dispose() override;

    std::map<int, EffectData> mDist;
    std::vector<int> mWaitingRemoveList;
};

}  // namespace ArenaSLG::Comp
