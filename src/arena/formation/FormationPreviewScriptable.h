#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "arena/units/SoldierInfo.h"
#include "platform/engine/templates/AssetObject.h"

namespace ArenaSLG {

// The preview layout (a data asset): the formations to show, in the order they are built.
class FormationPreviewScriptable : public platform::engine::AssetObject {
public:
    // A layout with more formations than the grid has cells is refused.
    static constexpr size_t kMaxSoldiers = 56;
    // Soldiers one preview formation may show.
    static constexpr int kMaxSoldierCount = 100;

    explicit FormationPreviewScriptable(std::string name = "FormationPreviewScriptable")
        : AssetObject(std::move(name)) {}

    bool _bStart = false;
    std::vector<SoldierInfo> soldiers;

    // Authoring: collecting on, list emptied; rows are appended only while collecting.
    void StartCollectSoldiers();
    void AddTypeSoldiers(int side, int soldierType, int soldierCount, const std::string& path, int posX, int posY,
                         int colNum, float spaceNum);

    // The asset from its JSON form ({"soldiers": [{side, soldierType, ...}]}); nullptr with an
    // error line for a bad document.
    static std::shared_ptr<FormationPreviewScriptable> FromJson(const nlohmann::json& fields, const std::string& name);
};

}  // namespace ArenaSLG
