/*
 * Makes the arena manager and two kinds of data asset creatable by name, then registers the
 * manager's driver.
 */
#include "arena/ArenaSLGBattleTypes.h"

#include "arena/ArenaFormTemplate.h"
#include "arena/ArenaSLGFormation.h"
#include "arena/ArenaSLGManager.h"
#include "arena/FormationPreviewScriptable.h"
#include "platform/bundles/DataAssetRegistry.h"
#include "platform/engine/ComponentRegistry.h"

namespace ArenaSLG {

void ArenaSLGBattleTypes::Register() {
    auto& components = platform::engine::ComponentRegistry::Instance();
    // The reader is empty: whatever fields a template gives, the manager keeps its defaults.
    components.Register<ArenaSLGManager>("ArenaSLGManager", [](ArenaSLGManager&, const nlohmann::json&,
                                                               platform::engine::TemplateContext&) {});
    auto& data = platform::bundles::DataAssetRegistry::Instance();
    data.Register("ArenaFormTemplate", [](const nlohmann::json& fields, const std::string& name) {
        // The registry deals in the base type; the cast pointer still shares ownership of the
        // template that FromJson made.
        return std::static_pointer_cast<platform::engine::AssetObject>(ArenaFormTemplate::FromJson(fields, name));
    });
    data.Register("FormationPreviewScriptable", [](const nlohmann::json& fields, const std::string& name) {
        return std::static_pointer_cast<platform::engine::AssetObject>(
            FormationPreviewScriptable::FromJson(fields, name));
    });
    ArenaSLGManager::RegisterDriver();
}

}  // namespace ArenaSLG
