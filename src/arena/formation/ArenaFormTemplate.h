#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/AssetObject.h"

// A formation template asset: the make-up of a soldier block and its fight values. One asset
// is shared by every formation made from it.
class ArenaFormTemplate : public platform::engine::AssetObject {
public:
    using Vector3 = platform::engine::Vector3;

    explicit ArenaFormTemplate(std::string name = "ArenaFormTemplate") : AssetObject(std::move(name)) {}

    int SoliderNum = 12;
    int FormationColumnNum = 4;
    float HeroUnitScale = 1.5f;
    float AttackArea = 2;
    float AttackCD = 1;
    float UnitSpacing = 0.85f;
    float BulletHeightRate = 0.8f;
    float BulletSpeed = 20;
    std::string SoliderSelfPath;
    std::string SoliderEnemyPath;
    std::string HeroPath;
    float FormationMeleeSpacing = 3;
    std::vector<int> BossSkillList;
    std::vector<Vector3> MeleePt;
    std::vector<Vector3> MeleePt_NoHero;
    platform::engine::Ref<platform::engine::SceneObject> Target;
    platform::engine::Ref<platform::engine::SceneObject> TargetNoHero;

    // Authoring: the melee point lists from the local positions of the active children of
    // Target and TargetNoHero, in child order (a list without its object stays as it is).
    void FullPt();

    // The asset from its JSON form (keys are the field names, points [x, y, z]; missing keys
    // keep the initial values). nullptr with an error line for a bad document.
    static std::shared_ptr<ArenaFormTemplate> FromJson(const nlohmann::json& fields, const std::string& name);
    static std::shared_ptr<ArenaFormTemplate> Parse(const std::string& text, const std::string& name);
};
