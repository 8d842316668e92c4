/*
 * Stores components by id and drives them through three tick lists. AddComponent goes through
 * Insert, which guards the id, and then SetTicker, which sorts the component onto lists by the
 * ticker interfaces it implements. Update, LateUpdate and FixedUpdate share Walk, which compares a
 * per-list version number to notice a list that changed under it. The typed accessors look a
 * component up by id once and then answer from their cache fields.
 */
#include "arena/units/UnitCompManager.h"

#include "arena/formation/FormationCompDefine.h"
#include "arena/skills/EffectComp.h"
#include "arena/skills/FormationSkillComp.h"
#include "arena/units/GpuSkinAnimComp.h"
#include "arena/units/GpuSkinRenderComp.h"
#include "arena/units/HurtComp.h"
#include "arena/units/UnitCompDefine.h"
#include "arena/units/UnitEffectComp.h"

namespace ArenaSLG {

namespace {
constexpr std::size_t kInitialTickCapacity = 4;
}  // namespace

UnitCompManager::UnitCompManager() {
    mUpdateList.reserve(kInitialTickCapacity);
    mLateUpdateList.reserve(kInitialTickCapacity);
    mFixedUpdateList.reserve(kInitialTickCapacity);
}

// emplace leaves an existing entry untouched, and the throw comes before AddComponent reaches
// SetTicker, so a rejected component lands on no tick list.
void UnitCompManager::Insert(const std::shared_ptr<Comp::IUnitComp>& comp) {
    const int id = comp->CompName();
    if (!mDict.emplace(id, comp).second)
        throw UnitCompError("component id " + std::to_string(id) + " is already in the component manager");
}

// The three tests are independent, so a component with several ticker interfaces goes on several
// lists. Nothing checks for repeats: passing the same component twice makes it tick twice per
// walk. Each push must raise its list's version, or Walk would miss the change.
void UnitCompManager::SetTicker(const std::shared_ptr<Comp::IUnitComp>& comp) {
    if (!comp) return;
    if (auto ticker = std::dynamic_pointer_cast<Comp::IUnitUpdateTicker>(comp)) {
        mUpdateList.push_back(std::move(ticker));
        ++updateVersion_;
    }
    if (auto ticker = std::dynamic_pointer_cast<Comp::IUnitFixedUpdateTicker>(comp)) {
        mFixedUpdateList.push_back(std::move(ticker));
        ++fixedUpdateVersion_;
    }
    if (auto ticker = std::dynamic_pointer_cast<Comp::IUnitLateUpdateTicker>(comp)) {
        mLateUpdateList.push_back(std::move(ticker));
        ++lateUpdateVersion_;
    }
}

std::shared_ptr<Comp::IUnitComp> UnitCompManager::GetComponent(int id) const {
    auto it = mDict.find(id);
    return it == mDict.end() ? nullptr : it->second;
}

// Clears neither the tick lists nor the typed cache fields, so an accessor that has already found
// this component goes on returning it after the removal.
std::shared_ptr<Comp::IUnitComp> UnitCompManager::RemoveComponent(int id) {
    auto it = mDict.find(id);
    if (it == mDict.end()) return nullptr;
    auto comp = std::move(it->second);
    mDict.erase(it);
    return comp;
}

// The formation and unit accessors search the same map with ids from two sets of constants. The
// cast in Typed gives null when the id holds another type, and a null result is not kept, so a
// component added later is still found.
std::shared_ptr<Formation::Comp::FormationSkillComp> UnitCompManager::FormationSkillComp() {
    return Typed(FormationCompDefine::SkillCompName, mFormationSkillComp);
}
std::shared_ptr<Formation::Comp::EffectComp> UnitCompManager::EffectComp() {
    return Typed(FormationCompDefine::EffectCompName, mEffectComp);
}
std::shared_ptr<Comp::Base::GpuSkinAnimComp> UnitCompManager::UnitAnimComp() {
    return Typed(UnitCompDefine::AnimComp, mUnitAnimComp);
}
std::shared_ptr<Comp::Base::GpuSkinRenderComp> UnitCompManager::UnitRenderComp() {
    return Typed(UnitCompDefine::RenderComp, mUnitRenderComp);
}
std::shared_ptr<FunComp::Func::HurtComp> UnitCompManager::UnitHurtComp() {
    return Typed(UnitCompDefine::HurtComp, mUnitHurtComp);
}
std::shared_ptr<FunComp::Func::UnitEffectComp> UnitCompManager::UnitEffectComp() {
    return Typed(UnitCompDefine::EffectComp, mUnitEffectComp);
}

// Walked by index on a list that may grow meanwhile (lists never shrink, so the ticking
// component stays owned); a changed list ends the walk with an error instead of going on.
template <class T, class Tick>
void UnitCompManager::Walk(const Ticked<T>& list, const std::size_t& version, const char* listName, Tick tick) {
    // The version comes in by reference so that a change made inside tick shows up here. With
    // three components, if the second adds one to this list, its own tick finishes, the check
    // throws and the third is not ticked in this walk.
    const std::size_t startVersion = version;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        tick(*list[i]);
        if (version != startVersion)
            throw UnitCompError(std::string("the ") + listName +
                                " list of the component manager changed during its tick");
    }
}

void UnitCompManager::Update(float deltaTime) {
    Walk(mUpdateList, updateVersion_, "update", [deltaTime](Comp::IUnitUpdateTicker& t) { t.Update(deltaTime); });
}
void UnitCompManager::LateUpdate(float deltaTime) {
    Walk(mLateUpdateList, lateUpdateVersion_, "late update",
         [deltaTime](Comp::IUnitLateUpdateTicker& t) { t.LateUpdate(deltaTime); });
}
void UnitCompManager::FixedUpdate(float deltaTime) {
    Walk(mFixedUpdateList, fixedUpdateVersion_, "fixed update",
         [deltaTime](Comp::IUnitFixedUpdateTicker& t) { t.FixedUpdate(deltaTime); });
}

void UnitCompManager::Dispose() {
    // Held apart from the map, so a component that changes the map while disposing cannot
    // break the walk.
    std::vector<std::shared_ptr<Comp::IUnitComp>> comps;
    comps.reserve(mDict.size());
    for (const auto& [id, comp] : mDict) comps.push_back(comp);
    // Works on the copies, so a component that an earlier Dispose took out of the map is still
    // alive and still gets its own call.
    for (const auto& comp : comps) comp->Dispose();
}

}  // namespace ArenaSLG
