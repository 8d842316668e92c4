/*
 * Builds formation templates from text or JSON and refills their melee points from scene objects.
 * Parse turns text into JSON and passes it to FromJson, which fills a fresh object; a bad document
 * ends in a logged line and nullptr. FullPt works on an existing template instead.
 */
#include "arena/formation/ArenaFormTemplate.h"

#include "core/Debuger.h"
#include "platform/engine/io/BoundedJson.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/TemplateFields.h"

namespace {
using platform::engine::SceneObject;
using platform::engine::Vector3;

void CollectActiveChildren(SceneObject* target, std::vector<Vector3>& points) {
    if (!target) return;
    // Clearing first makes a repeated run replace the points instead of appending; a target
    // without active children leaves the list empty.
    points.clear();
    auto& t = target->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        auto* child = t.GetChild(i);
        if (child->sceneObject()->activeSelf()) points.push_back(child->localPosition());
    }
}

// Throws on a malformed list and relies on FromJson to catch it. [1, 0, 2] is a point, [1, 0] is
// refused, and a string as a coordinate makes get throw as well.
std::vector<Vector3> PointsOf(const nlohmann::json& list, const char* key) {
    std::vector<Vector3> points;
    if (!list.is_array()) throw std::runtime_error(std::string(key) + " is not a list of points");
    for (const auto& p : list) {
        if (!p.is_array() || p.size() != 3)
            throw std::runtime_error(std::string(key) + " holds a point that is not [x, y, z]");
        points.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
    }
    return points;
}

}  // namespace

using platform::engine::ReadValue;

void ArenaFormTemplate::FullPt() {
    CollectActiveChildren(Target.Get(), MeleePt);
    CollectActiveChildren(TargetNoHero.Get(), MeleePt_NoHero);
}

std::shared_ptr<ArenaFormTemplate> ArenaFormTemplate::FromJson(const nlohmann::json& j, const std::string& name) {
    try {
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        // Filled here and returned only when complete: a throw halfway drops the object, so no
        // half-read template reaches a caller.
        auto t = std::make_shared<ArenaFormTemplate>(name);
        ReadValue(j, "SoliderNum", t->SoliderNum);
        ReadValue(j, "FormationColumnNum", t->FormationColumnNum);
        ReadValue(j, "HeroUnitScale", t->HeroUnitScale);
        ReadValue(j, "AttackArea", t->AttackArea);
        ReadValue(j, "AttackCD", t->AttackCD);
        ReadValue(j, "UnitSpacing", t->UnitSpacing);
        ReadValue(j, "BulletHeightRate", t->BulletHeightRate);
        ReadValue(j, "BulletSpeed", t->BulletSpeed);
        ReadValue(j, "SoliderSelfPath", t->SoliderSelfPath);
        ReadValue(j, "SoliderEnemyPath", t->SoliderEnemyPath);
        ReadValue(j, "HeroPath", t->HeroPath);
        ReadValue(j, "FormationMeleeSpacing", t->FormationMeleeSpacing);
        ReadValue(j, "BossSkillList", t->BossSkillList);
        // A missing key leaves the list empty, but a key that is present with null is an error,
        // since null is not an array.
        if (j.contains("MeleePt")) t->MeleePt = PointsOf(j.at("MeleePt"), "MeleePt");
        if (j.contains("MeleePt_NoHero")) t->MeleePt_NoHero = PointsOf(j.at("MeleePt_NoHero"), "MeleePt_NoHero");
        return t;
    } catch (const std::exception& e) {
        Debuger::LogError("ArenaFormTemplate " + name + ": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<ArenaFormTemplate> ArenaFormTemplate::Parse(const std::string& text, const std::string& name) {
    std::string unreadable;
    auto j = platform::engine::BoundedJson::TryParse(text, &unreadable);
    if (j.is_discarded()) {
        Debuger::LogError("ArenaFormTemplate " + name + ": not valid JSON: " + unreadable);
        return nullptr;
    }
    return FromJson(j, name);
}
