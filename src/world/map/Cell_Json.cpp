/*
 * Converts the layout records to and from JSON. The library finds these functions by
 * argument-dependent lookup, so they must stay in the records' namespace, and a vector of records
 * goes through the record's own function for each element. Reading throws on a missing key.
 */
#include "world/map/Cell_Json.h"

namespace KDV::Tile2D {

namespace {
nlohmann::json Pair(const platform::engine::Vector2Int& v) { return {{"x", v.x}, {"y", v.y}}; }
// get<int> takes any JSON number, so 2.7 is read as 2 without an error.
platform::engine::Vector2Int ReadPair(const nlohmann::json& j) { return {j.at("x").get<int>(), j.at("y").get<int>()}; }
}  // namespace

void to_json(nlohmann::json& j, const Cell_Json& c) { j = {{"pn", c.pn}, {"gc", Pair(c.gc)}, {"gi", Pair(c.gi)}}; }
void from_json(const nlohmann::json& j, Cell_Json& c) {
    c.pn = j.at("pn").get<std::string>();
    c.gc = ReadPair(j.at("gc"));
    c.gi = ReadPair(j.at("gi"));
}
void to_json(nlohmann::json& j, const CellContainer_Json& c) { j = {{"cells", c.cells}}; }
void from_json(const nlohmann::json& j, CellContainer_Json& c) {
    // The vector is built in full before it is assigned, so a faulty cell leaves the old cells
    // untouched.
    c.cells = j.at("cells").get<std::vector<Cell_Json>>();
}
void to_json(nlohmann::json& j, const SerializeDecorationCell& c) { j = {{"x", c.x}, {"y", c.y}, {"id", c.id}}; }
void from_json(const nlohmann::json& j, SerializeDecorationCell& c) {
    c.x = j.at("x").get<int>();
    c.y = j.at("y").get<int>();
    c.id = j.at("id").get<int>();
}
void to_json(nlohmann::json& j, const SerializeDecorationDatas& d) { j = {{"depth", d.depth}, {"datas", d.datas}}; }
void from_json(const nlohmann::json& j, SerializeDecorationDatas& d) {
    d.depth = j.at("depth").get<int>();
    d.datas = j.at("datas").get<std::vector<SerializeDecorationCell>>();
}

}  // namespace KDV::Tile2D
