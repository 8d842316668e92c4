#pragma once
#include <cstdint>
#include <string>

#include "arena/battle/ArenaSLGRandom.h"
#include "platform/engine/math/MathTypes.h"

namespace platform::engine {
class Component;
class SceneObject;
}  // namespace platform::engine

namespace ArenaSLG {

class ArenaSLGUnit;

// What the battle's parts share: the grid and its cell-to-position rule, the constants and
// asset names, the formation template key, the shared random generator and small lookups.
class ArenaSLGUtil {
public:
    using Vector3 = platform::engine::Vector3;

    static constexpr int kCellRow = 14;
    static constexpr int kCellCloumn = 4;
    static constexpr int kTotalCells = 56;
    static constexpr float kCellSize = 4;

    static constexpr float kPrepareTime = 0;
    static constexpr float kStartBattleTime = 2;
    static constexpr float kShowResultTime = 3;
    static constexpr float kClientTimeScale = 1;
    static constexpr int kMaxRandomIndex = 20;
    static constexpr float kUnitReachError = 0.1f;
    static constexpr float kUnitRotateSpeed = 3;
    static constexpr float kBallistaMoveSpeed = 0.8f;
    static constexpr float kFailFleeScaleSpeed = 2;
    static constexpr float kFailFleeDistance = 100;
    static constexpr float KProjectileHeightRate = 0.8f;

    static constexpr const char* kArcherBulletPath = "Prefab/Effect/Puzzle_Effect/Perfab/Common/FX_Gongjian.prefab";
    static constexpr const char* kBallistaBulletPath = "Prefab/Effect/Puzzle_Effect/Perfab/Common/FX_Gongjian01.prefab";
    static constexpr const char* kBallistaBulletHitPath =
        "Prefab/Effect/Puzzle_Effect/Perfab/Common/FX_Ballista_T8_LL_Hit.prefab";
    static constexpr const char* kArcherBulletPrefabName = "FX_Gongjian";
    static constexpr const char* kBallistaBulletPrefabName = "FX_Gongjian01";
    static constexpr const char* kBallistaBulletHitPrefabName = "FX_Ballista_T8_LL_Hit";
    static constexpr const char* kBulletPoolName = "ArenaSLGBullets";
    static constexpr const char* kWarriorAttackFxPath =
        "Prefab/Effect/Puzzle_Effect/Perfab/Common/FX_Common_SLG_Atk_01.prefab";
    static constexpr const char* kCavalryAttackFxPath =
        "Prefab/Effect/Puzzle_Effect/Perfab/Common/FX_Common_SLG_Atk_02.prefab";
    static constexpr const char* KHeroLightRing = "SLG/Effects/Prefabs/Currency/FX_Ring_01.prefab";
    static constexpr const char* PreviewFormationDataPath = "SLG/Template/FormationPreview.asset";

    static inline bool LogEnable = false;

    static ArenaSLGRandom& Random();

    // Local position of a cell (column x, row z) under the battle driver's object.
    static Vector3 GetCoordPos(float x, float z);
    static Vector3 GetTeamAngle(int side);
    static Vector3 GetUnitFleeLocalPos(int side);
    static Vector3 GetFormationFleeLocalPos(int side);
    // The formation template asset of a soldier type and unit type; "" for a pair without one.
    static std::string GetFormationTemplate(int soliderType, int unitType);
    static int GetFormationSkillId(int soldierType);
    static bool IsGroupSolider(int soldierType);
    // Adds the soldier-kind component of that type (the unit classes register their component
    // types under their class names); nullptr for other types or an unregistered kind.
    static platform::engine::Component* AddSoliderScript(platform::engine::SceneObject* obj, int soldierType);
    // A random live soldier of the target unit's formation; nullptr without one.
    static ArenaSLGUnit* RanGetLiveUnit(int64_t targetUnitId);
};

}  // namespace ArenaSLG
