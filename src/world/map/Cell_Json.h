#pragma once
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/math/Vector2Int.h"

namespace KDV::Tile2D {

// The layout records; the field names are the keys of their JSON form, a grid pair is {"x", "y"}.
struct Cell_Json {
    std::string pn;                     // template name
    platform::engine::Vector2Int gc{};  // grid count
    platform::engine::Vector2Int gi{};  // grid index
    Cell_Json() = default;
    Cell_Json(std::string prefabName, platform::engine::Vector2Int gridCount, platform::engine::Vector2Int gridIndex)
        : pn(std::move(prefabName)), gc(gridCount), gi(gridIndex) {}
};

struct CellContainer_Json {
    std::vector<Cell_Json> cells;
};

struct SerializeDecorationCell {
    int x = 0;
    int y = 0;
    int id = 0;
};

struct SerializeDecorationDatas {
    int depth = 0;
    std::vector<SerializeDecorationCell> datas;
};

void to_json(nlohmann::json& j, const Cell_Json& c);
void from_json(const nlohmann::json& j, Cell_Json& c);
void to_json(nlohmann::json& j, const CellContainer_Json& c);
void from_json(const nlohmann::json& j, CellContainer_Json& c);
void to_json(nlohmann::json& j, const SerializeDecorationCell& c);
void from_json(const nlohmann::json& j, SerializeDecorationCell& c);
void to_json(nlohmann::json& j, const SerializeDecorationDatas& d);
void from_json(const nlohmann::json& j, SerializeDecorationDatas& d);

}  // namespace KDV::Tile2D
