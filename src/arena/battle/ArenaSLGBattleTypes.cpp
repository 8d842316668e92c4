/*
 * Ties names to the code behind them: the engine's field list gets the driver's component type and
 * the asset registry gets one JSON reader per asset type. The driver lookup is set up last.
 */
#include "arena/battle/ArenaSLGBattleTypes.h"

#include "arena/battle/ArenaSLGManager.h"
#include "arena/formation/ArenaFormTemplate.h"
#include "arena/formation/ArenaSLGFormation.h"
#include "arena/formation/FormationPreviewScriptable.h"
#include "platform/bundles/DataAssetRegistry.h"
#include "platform/engine/templates/FieldList.h"

namespace ArenaSLG {

void ArenaSLGBattleTypes::Register() {
    platform::engine::FieldList<ArenaSLGManager>::Register("ArenaSLGManager");
    auto& data = platform::bundles::DataAssetRegistry::Instance();
    data.Register("ArenaFormTemplate", [](const nlohmann::json& fields, const std::string& name) {
        // The typed pointer is cast to the common asset base and still shares ownership.
        return std::static_pointer_cast<platform::engine::AssetObject>(ArenaFormTemplate::FromJson(fields, name));
    });
    data.Register("FormationPreviewScriptable", [](const nlohmann::json& fields, const std::string& name) {
        return std::static_pointer_cast<platform::engine::AssetObject>(
            FormationPreviewScriptable::FromJson(fields, name));
    });
    ArenaSLGManager::RegisterDriver();
}

}  // namespace ArenaSLG
