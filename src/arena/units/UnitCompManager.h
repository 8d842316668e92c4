#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arena/units/IUnitComp.h"
#include "arena/units/IUnitFixedUpdateTicker.h"
#include "arena/units/IUnitLateUpdateTicker.h"
#include "arena/units/IUnitUpdateTicker.h"
#include "arena/units/UnitCompError.h"

namespace ArenaSLG::Comp::Base {
class GpuSkinAnimComp;
class GpuSkinRenderComp;
}  // namespace ArenaSLG::Comp::Base
namespace ArenaSLG::FunComp::Func {
class HurtComp;
class UnitEffectComp;
}  // namespace ArenaSLG::FunComp::Func
namespace ArenaSLG::Formation::Comp {
class EffectComp;
class FormationSkillComp;
}  // namespace ArenaSLG::Formation::Comp

namespace ArenaSLG {

// A unit's or a formation's components by id, and the tick lists their kinds put them on
// (in registration order). Components are shared: one taken out of the map stays on its tick
// lists and stays alive there. Main thread only.
class UnitCompManager {
public:
    template <class T>
    using Ticked = std::vector<std::shared_ptr<T>>;

    UnitCompManager();

    // Creates a T and adds it under its CompName, then puts it on its tick lists. An id already
    // present throws UnitCompError and adds nothing.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto comp = std::make_shared<T>(std::forward<Args>(args)...);
        Insert(comp);
        SetTicker(comp);
        return comp.get();
    }
    void SetTicker(const std::shared_ptr<Comp::IUnitComp>& comp);
    std::shared_ptr<Comp::IUnitComp> GetComponent(int id) const;
    // Takes the component out of the map only; it stays on the tick lists.
    std::shared_ptr<Comp::IUnitComp> RemoveComponent(int id);

    std::shared_ptr<Formation::Comp::FormationSkillComp> FormationSkillComp();
    std::shared_ptr<Formation::Comp::EffectComp> EffectComp();
    std::shared_ptr<Comp::Base::GpuSkinAnimComp> UnitAnimComp();
    std::shared_ptr<Comp::Base::GpuSkinRenderComp> UnitRenderComp();
    std::shared_ptr<FunComp::Func::HurtComp> UnitHurtComp();
    std::shared_ptr<FunComp::Func::UnitEffectComp> UnitEffectComp();

    // Each walks its list in registration order; a list that changes during the walk throws
    // UnitCompError once the component that changed it returns.
    void Update(float deltaTime);
    void LateUpdate(float deltaTime);
    void FixedUpdate(float deltaTime);
    // Dispose() on every component of the map, in id order; map and lists stay as they are.
    void Dispose();

    std::map<int, std::shared_ptr<Comp::IUnitComp>> mDict;
    Ticked<Comp::IUnitUpdateTicker> mUpdateList;
    Ticked<Comp::IUnitLateUpdateTicker> mLateUpdateList;
    Ticked<Comp::IUnitFixedUpdateTicker> mFixedUpdateList;

    std::shared_ptr<Formation::Comp::FormationSkillComp> mFormationSkillComp;
    std::shared_ptr<Formation::Comp::EffectComp> mEffectComp;
    std::shared_ptr<Comp::Base::GpuSkinAnimComp> mUnitAnimComp;
    std::shared_ptr<Comp::Base::GpuSkinRenderComp> mUnitRenderComp;
    std::shared_ptr<FunComp::Func::HurtComp> mUnitHurtComp;
    std::shared_ptr<FunComp::Func::UnitEffectComp> mUnitEffectComp;

private:
    void Insert(const std::shared_ptr<Comp::IUnitComp>& comp);
    // The cached component, else the one under the id when it is a T (cached then).
    template <class T>
    std::shared_ptr<T> Typed(int id, std::shared_ptr<T>& cache) const {
        if (cache) return cache;
        cache = std::dynamic_pointer_cast<T>(GetComponent(id));
        return cache;
    }
    template <class T, class Tick>
    static void Walk(const Ticked<T>& list, const std::size_t& version, const char* listName, Tick tick);

    std::size_t updateVersion_ = 0;
    std::size_t lateUpdateVersion_ = 0;
    std::size_t fixedUpdateVersion_ = 0;
};

}  // namespace ArenaSLG
