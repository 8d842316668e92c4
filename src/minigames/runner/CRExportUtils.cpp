/*
 * Turns block and level records into JSON, rewrites JSON text as Lua source, and reads id-keyed
 * JSON tables. The ToJson overloads build the tree from the small helpers above them, which pick
 * the members to write from the dynamic type of each parameter record. JsonToLua works on text
 * alone, so its caller first dumps the tree to a string. LoadJsonData is separate from the export
 * path and reports a missing table differently from a malformed one.
 */
#include "minigames/runner/CRExportUtils.h"

#include <charconv>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

using nlohmann::json;

namespace {

json Vec(const CRExportUtils::Vector3& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
json Vec(const CRExportUtils::Vector2& v) { return {{"x", v.x}, {"y", v.y}}; }

void NameType(json& out, const char* actual, const char* declared, CRExportUtils::JsonSettings settings) {
    // The std::string makes this a comparison of text; two char pointers would compare addresses.
    if (settings == CRExportUtils::JsonSettings::Auto && std::string(actual) != declared) out["__type"] = actual;
}

json SceneParam(const std::shared_ptr<CRBlockSceneParam::ParamBase>& p, CRExportUtils::JsonSettings settings) {
    json out = json::object();
    // A missing record is written as an empty object, so the member is still a table in Lua.
    if (!p) return out;
    NameType(out, p->TypeName(), "ParamBase", settings);
    // A record that is neither kind adds no members of its own, leaving at most the type name.
    if (auto* byId = dynamic_cast<const CRBlockSceneParam::ById*>(p.get())) out["resId"] = byId->resId;
    if (auto* random = dynamic_cast<const CRBlockSceneParam::Random*>(p.get())) out["resIds"] = random->resIds;
    return out;
}

json EventParam(const CRLevelBlockEventParam::ParamBase& p, CRExportUtils::JsonSettings settings) {
    json out = json::object();
    NameType(out, p.TypeName(), "ParamBase", settings);
    // Written for every kind of event; the members below depend on the record's class.
    out["triggerTag"] = p.triggerTag;
    if (auto* change = dynamic_cast<const CRLevelBlockEventParam::MemberChange*>(&p)) {
        out["memberChangeType"] = change->memberChangeType;
        out["number"] = change->number;
    }
    if (auto* send = dynamic_cast<const CRLevelBlockEventParam::SendActionEvent*>(&p)) out["uuid"] = send->uuid;
    return out;
}

json EntityParam(const CRLevelBlockEntityParam::ParamBase& p, CRExportUtils::JsonSettings settings) {
    json out = json::object();
    NameType(out, p.TypeName(), "ParamBase", settings);
    out["entityParamType"] = p.entityParamType;
    if (auto* enemy = dynamic_cast<const CRLevelBlockEntityParam::Enemy*>(&p)) out["number"] = enemy->number;
    if (auto* receive = dynamic_cast<const CRLevelBlockEntityParam::ReciveActionEvent*>(&p))
        out["uuid"] = receive->uuid;
    return out;
}

template <class V, class Fn>
json OrderedArray(const std::map<int, V>& map, Fn&& each) {
    // Starting from an array makes an empty map come out as [] instead of null. The keys
    // themselves are dropped: keys 1 and 4 become two neighbouring elements.
    json out = json::array();
    for (const auto& [key, value] : map) out.push_back(each(value));
    return out;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // cannot loop forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

int ParseId(const json& id) {
    // Accepts both 12 and "12": a number is dumped to its text and then parsed the same way.
    const std::string text = id.is_string() ? id.get<std::string>() : id.dump();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one int, so "12a", 12.0 and a value too large for int all throw
    // instead of being cut short.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument("id is not an integer: " + text);
    return value;
}

}  // namespace

json CRExportUtils::ToJson(const CRBlockContent& c, JsonSettings settings) {
    json out;
    out["blockId"] = c.blockId;
    out["length"] = c.length;
    out["blockSceneInfo"] = {{"getResType", c.blockSceneInfo.getResType},
                             {"paramInfo", SceneParam(c.blockSceneInfo.paramInfo, settings)}};
    // Level objects have no derived parameter records, so the type name setting is not needed
    // here.
    out["blockObjectInfos"] = OrderedArray(c.blockObjectInfos, [](const CRBlockObjectInfo& o) {
        return json{{"resId", o.resId}, {"gamePlayId", o.gamePlayId}, {"localPos", Vec(o.localPos)}};
    });
    return out;
}

json CRExportUtils::ToJson(const CRLevelContent& c, JsonSettings settings) {
    json out;
    out["cameraInfo"] = {{"cameraLookAt", Vec(c.cameraInfo.cameraLookAt)},
                         {"cameraRotation", c.cameraInfo.cameraRotation},
                         {"cameraFOV", c.cameraInfo.cameraFOV},
                         {"cameraDistance", c.cameraInfo.cameraDistance}};
    // Set before the loop, so that a level without blocks still has the member, as an empty array.
    out["levelBlockInfos"] = json::array();
    for (const auto& block : c.levelBlockInfos) {
        json b{{"blockId", block.blockId}, {"count", block.count}};
        b["paramInfo"] = OrderedArray(block.paramInfo, [settings](const CRLevelBlockParamInfo& p) {
            json info;
            info["eventParam"] = OrderedArray(
                p.eventParam, [settings](const auto& e) { return e ? EventParam(*e, settings) : json::object(); });
            info["entityParam"] = json::array();
            // A null entry becomes an empty object instead of being skipped, which keeps later
            // entries at their positions.
            for (const auto& e : p.entityParam)
                info["entityParam"].push_back(e ? EntityParam(*e, settings) : json::object());
            return info;
        });
        out["levelBlockInfos"].push_back(std::move(b));
    }
    return out;
}

std::string CRExportUtils::JsonToLua(const std::string& jsonText, const std::string& luaClassName) {
    // Lua table keys are written bare. For example, {"resId":5,"paramInfo":null} becomes
    // {resId:5,paramInfo:null} here, {resId=5,paramInfo=null} after the character loop and
    // {resId=5,paramInfo=nil} at the end.
    static const std::regex quotedKey("\"(\\w+)\":");
    std::string text = std::regex_replace(jsonText, quotedKey, "$1:");
    for (char& ch : text) {
        if (ch == ':') ch = '=';
        else if (ch == '[') ch = '{';
        else if (ch == ']') ch = '}';
    }
    // Each pattern includes the equals sign and the character after null, so a longer word such as
    // nullable is left alone. The forms with a space serve indented JSON, those without it compact
    // JSON.
    static const std::pair<const char*, const char*> nulls[] = {
        {"= null,", "= nil,"},   {"=null,", "=nil,"},   {"= null ", "= nil "},   {"=null ", "=nil "},
        {"= null\n", "= nil\n"}, {"=null\n", "=nil\n"}, {"= null\r", "= nil\r"}, {"=null\r", "=nil\r"},
        {"= null}", "= nil}"},   {"=null}", "=nil}"},
    };
    for (const auto& [from, to] : nulls) ReplaceAll(text, from, to);
    if (luaClassName.empty()) return text;
    // With the name A, the table {x=1} becomes a chunk that declares local A={x=1} and returns A;
    // with no name the bare table is returned.
    return "local " + luaClassName + "=" + text + "\nreturn " + luaClassName;
}

std::optional<std::map<int, std::string>> CRExportUtils::LoadJsonData(const std::string& configFilePath,
                                                                      const std::string& valueName) {
    // No value means there is nothing to load: an empty argument, an empty root, or "datas" that
    // is absent, empty or not an array. An unreadable file, invalid JSON or a bad row throws.
    if (configFilePath.empty() || valueName.empty()) return std::nullopt;
    json root;
    {
        std::ifstream file(configFilePath);
        if (!file) throw std::runtime_error("cannot open the table file " + configFilePath);
        root = json::parse(file);
    }
    if (root.is_null() || root.empty()) return std::nullopt;
    // contains is false for a root that is not an object, so such a file ends in the empty result
    // below.
    const json& datas = root.contains("datas") ? root["datas"] : json();
    if (!datas.is_array() || datas.empty()) return std::nullopt;
    std::map<int, std::string> out;
    for (const json& row : datas) {
        const int id = ParseId(row.at("id"));
        const json& value = row.at(valueName);
        // Strings are stored without their quotes and other values as JSON text, so 5 becomes "5".
        // emplace does not overwrite, which is how a repeated id is noticed.
        if (!out.emplace(id, value.is_string() ? value.get<std::string>() : value.dump()).second)
            throw std::invalid_argument("duplicate id " + std::to_string(id));
    }
    return out;
}

std::optional<std::string> CRExportUtils::GetLoadStylePathName(int loadStyle) {
    // A number outside the enumeration, such as 4, matches no case and gives no value.
    switch (static_cast<CREnum::ELevelStyleType>(loadStyle)) {
        case CREnum::ELevelStyleType::Grass: return "grasslandResPath";
        case CREnum::ELevelStyleType::Ice: return "iceResPath";
        case CREnum::ELevelStyleType::Blizzard: return "blizzardResPath";
    }
    return std::nullopt;
}
