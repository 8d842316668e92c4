#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arena/skills/EffectData.h"
#include "arena/units/IUnitComp.h"
#include "arena/units/IUnitUpdateTicker.h"
#include "platform/engine/math/MathTypes.h"

namespace platform::engine {
class SceneObject;
class Transform;
}  // namespace platform::engine

namespace ArenaSLG::Comp {

// Effects by id that live for their destroy time (or until removed), advanced by the manager's
// update list.
class AbsEffectComp : public IUnitComp, public IUnitUpdateTicker {
public:
    using TransformCallback = std::function<void(platform::engine::Transform*)>;
    // Where an arriving effect goes (world space); none when its anchor is gone.
    using Anchor = std::function<std::optional<platform::engine::Vector3>()>;

    AbsEffectComp();
    AbsEffectComp(const AbsEffectComp&) = delete;
    AbsEffectComp& operator=(const AbsEffectComp&) = delete;

    // Effects whose time is up lose their object; they and the ones marked leave the map.
    void Update(float deltaTime) override;
    // Marks the effect: the next update takes it out of the map without destroying its object.
    void Remove(int id);
    // Destroys every effect's object and forgets them.
    void Dispose() override;

    std::map<int, EffectData> mDist;
    std::vector<int> mWaitingRemoveList;

protected:
    // Fetches the effect asset from the arena cache; when it arrives and the parent and the
    // anchor still exist, an instance goes under the parent at anchor + offset looking along
    // rot, its particles play from the start, and it is registered under the id.
    void AddInstance(int id, const std::string& effectResPath, platform::engine::SceneObject* parentGO, Anchor anchor,
                     const platform::engine::Vector3& offset, const platform::engine::Vector3& rot, float destroyTimer,
                     TransformCallback outTrans);

private:
    // Stops an asset arriving after this component is gone from touching it.
    std::shared_ptr<bool> alive_;
};

}  // namespace ArenaSLG::Comp
