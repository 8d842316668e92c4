/*
 * Collects the rows of a preview layout, either one by one in authoring or all at once from JSON.
 * Collecting has to be on before rows can be added, while loading checks each row and gives up the
 * whole asset at the first bad one. Both ways fill the same list, in call or document order.
 */
#include "arena/formation/FormationPreviewScriptable.h"

#include "core/Debuger.h"
#include "platform/engine/templates/TemplateFields.h"

namespace ArenaSLG {

void FormationPreviewScriptable::StartCollectSoldiers() {
    _bStart = true;
    soldiers.clear();
}

void FormationPreviewScriptable::AddTypeSoldiers(int side, int soldierType, int soldierCount, const std::string& path,
                                                 int posX, int posY, int colNum, float spaceNum) {
    if (!_bStart) return;
    // The braces fill SoldierInfo by position, with path last although it is the fourth parameter.
    soldiers.push_back(SoldierInfo{side, soldierType, soldierCount, posX, posY, colNum, spaceNum, path});
}

std::shared_ptr<FormationPreviewScriptable> FormationPreviewScriptable::FromJson(const nlohmann::json& j,
                                                                                 const std::string& name) {
    using platform::engine::ReadValue;
    try {
        // The checks throw so that each refusal ends in the one catch below, which also takes the
        // JSON library's own exceptions.
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        auto asset = std::make_shared<FormationPreviewScriptable>(name);
        // A stored true lets rows be appended to the loaded asset without another start, which
        // would empty the list.
        ReadValue(j, "_bStart", asset->_bStart);
        // No list is a valid, empty layout, not an error.
        if (!j.contains("soldiers")) return asset;
        const auto& rows = j.at("soldiers");
        if (!rows.is_array()) throw std::runtime_error("soldiers is not a list");
        if (rows.size() > kMaxSoldiers) throw std::runtime_error("more soldiers than the grid has cells");
        for (const auto& row : rows) {
            if (!row.is_object()) throw std::runtime_error("a soldier row is not an object");
            SoldierInfo info;
            ReadValue(row, "side", info.side);
            ReadValue(row, "soldierType", info.soldierType);
            ReadValue(row, "soldierCount", info.soldierCount);
            ReadValue(row, "x", info.x);
            ReadValue(row, "y", info.y);
            ReadValue(row, "colNum", info.colNum);
            ReadValue(row, "spaceNum", info.spaceNum);
            ReadValue(row, "path", info.path);
            // 0 and 100 pass; -1 or 101 refuses the whole document.
            if (info.soldierCount < 0 || info.soldierCount > kMaxSoldierCount)
                throw std::runtime_error("soldierCount " + std::to_string(info.soldierCount) + " is out of range");
            asset->soldiers.push_back(std::move(info));
        }
        return asset;
    } catch (const std::exception& e) {
        Debuger::LogError("FormationPreviewScriptable " + name + ": " + e.what());
        return nullptr;
    }
}

}  // namespace ArenaSLG
