#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "arena/battle/SLGBattleReportS2CData.h"
#include "arena/skills/SLGBattleHeroSkillData.h"
#include "arena/units/ArmyTypeAttrData.h"
#include "platform/engine/math/MathTypes.h"

namespace ArenaSLG {

// The scripts' entry into the arena battle: the report, the army timing table, the preview
// switch and the boss-fight settings, kept across scenes for the driver, formations and units;
// the boss-fight rewrite of a report; questions about report units; and the calls that start,
// change and end the running battle. Main thread only.
class ArenaSLGLuaUtil {
public:
    using Report = SLGBattleReportS2CData;
    using UnitRecord = SlgBattleReportUnitData;

    static inline std::shared_ptr<SLGBattleReportS2CData> ReportS2CData;
    static inline std::shared_ptr<ArenaSLG::ArmyTypeAttrData> ArmyTypeAttrData;
    static inline bool IsPreview = false;
    static inline std::map<int, std::shared_ptr<SLGBattleHeroSkillData>> HeroSkillInfoDict;
    static inline std::unordered_map<int64_t, std::shared_ptr<SlgBattleReportUnitData>> mUnitBaseInfoDict;
    static inline bool isFightBoss = false;
    static inline std::string bossPrefabPath = "Prefab/March/Boss_Zerg_Queen_LL.prefab";
    static inline float prefabScale = 2;
    static inline float prefabSize = 4;
    static inline platform::engine::Vector3 prefabPosiOffset{0, 0, 0};
    static inline int idleRandom = 2;
    static inline std::optional<std::vector<int>> skillIdList = std::vector<int>{4, 5};
    static inline float bossAttackTime = 2.5f;
    static inline float unitAddTime = 2.5f;

    // Installs the report, rebuilds the unit index and runs the boss-fight rewrite. Two units
    // with one id throw ArenaSLGError, the report installed and the index holding the units
    // before the duplicate.
    static void OnReceiveReport(std::shared_ptr<SLGBattleReportS2CData> report);
    static void SetArmyData(std::shared_ptr<ArenaSLG::ArmyTypeAttrData> data);
    static void SetIsPreview(bool isPreVIew);
    static void SetFightBossData(const std::string& p_bossPrefabPath, float p_size, float p_prefabScale,
                                 int p_idleRandom, const platform::engine::Vector3& p_prefabPosiOffset,
                                 std::optional<std::vector<int>> p_skillIdList);

    // Forwarded to the battle driver; without one they throw ArenaSLGError.
    static void OnSceneComplete();
    static void ChangeFormations(int useSoldierType, int side, float time);
    static void OnLevelScene();

    static float GetHeroSkillInfos(int heroId, int skillIndex);
    static int GetHeroIdByUnit(int64_t unitId);
    static int GetUnitSoldierType(int64_t unitId);
    static int GetUnitType(int64_t unitId);
    static int GetArenaSLGVersion() { return 1; }

    // The unit of the installed report with that id, or nullptr.
    static const SlgBattleReportUnitData* FindUnit(int64_t unitId);

    // Tests only: every field back to its initial value.
    static void ResetForTests();

private:
    static void RebuildUnitIndex(const SLGBattleReportS2CData& report);
    static void FightBossRewrite();
};

}  // namespace ArenaSLG
