/*
 * Opens the table registry to scripts. BindTable registers one class per table type, and
 * BindJsonDataManager then binds each registry field as a static property with a getter and a
 * setter. Lookups run through raw Lua closures, which turn the row found into JSON and the JSON
 * into a Lua table. The properties read and write the static fields at the time of the call, so a
 * table replaced by a script or by ResetForTests is the one seen next.
 */
#include <nlohmann/json.hpp>

#include "core/CoreBindings_lua.h"
#include "core/tables/JsonDataManager.h"
#include "platform/engine/templates/TextAsset.h"

namespace KDV::Lua {
namespace {
using platform::script::ScriptEnv;

// A row reaches the scripts as a fresh Lua table of its fields; the table itself stays the
// host's, so a later fill cannot leave a script holding a row that is gone.
void PushJson(lua_State* L, const nlohmann::json& j) {
    // Each nesting level leaves its unfinished table on the stack while its children are pushed,
    // so room is asked for at every level.
    luaL_checkstack(L, 4, "JSON row");
    switch (j.type()) {
        case nlohmann::json::value_t::object:
            lua_createtable(L, 0, static_cast<int>(j.size()));
            for (const auto& [key, value] : j.items()) {
                PushJson(L, value);
                // The child's value is on top and its table just below, at -2; lua_setfield pops
                // the value, leaving the table on top for the next field.
                lua_setfield(L, -2, key.c_str());
            }
            return;
        case nlohmann::json::value_t::array: {
            lua_createtable(L, static_cast<int>(j.size()), 0);
            // Lua sequences start at 1: the array [5, 7] becomes t[1] = 5 and t[2] = 7.
            lua_Integer k = 1;
            for (const auto& value : j) {
                PushJson(L, value);
                lua_rawseti(L, -2, k++);
            }
            return;
        }
        case nlohmann::json::value_t::string: {
            const auto& s = j.get_ref<const std::string&>();
            // Pushed with its length, so a text that contains a zero byte arrives whole.
            lua_pushlstring(L, s.data(), s.size());
            return;
        }
        case nlohmann::json::value_t::boolean: lua_pushboolean(L, j.get<bool>()); return;
        case nlohmann::json::value_t::number_integer: lua_pushinteger(L, j.get<int64_t>()); return;
        case nlohmann::json::value_t::number_unsigned:
            lua_pushinteger(L, static_cast<lua_Integer>(j.get<uint64_t>()));
            return;
        // A float field was widened to double on its way into the JSON, so 0.1f reaches the script
        // as about 0.100000001.
        case nlohmann::json::value_t::number_float: lua_pushnumber(L, j.get<double>()); return;
        default: lua_pushnil(L); return;
    }
}

// Leaves exactly one value on the stack in either case and returns that count to Lua. The
// conversion uses the field list of the row's NLOHMANN macro, so a field not named there does not
// reach the scripts.
template <class Row>
int PushRow(lua_State* L, const Row* row) {
    // An unknown id or an index out of range gives nil, not an error.
    if (!row) lua_pushnil(L);
    else PushJson(L, nlohmann::json(*row));
    return 1;
}

// GetDataFromId / GetDataFromIndex (0-based, as the host counts) / GetLength / SetData /
// SetDataText and the two fields of a table class.
template <class Table, class Id>
void BindTable(ScriptEnv& env, const std::string& name) {
    // The keys getter returns the vector by value, so changing that copy leaves the table's own
    // order alone.
    env.BindClass<Table>(name)
        .Field("assetName", &Table::assetName)
        .Property("jsonDataKeys", [](Table* self) { return self->jsonDataKeys; })
        .Method("GetLength", [](Table* self) { return self->GetLength(); })
        .Method("SetDataText", [](Table* self, std::string text) { self->SetDataText(text); })
        .Method("SetData", [](Table* self, platform::engine::TextAsset* asset) {
            // Checked here because SetData takes a reference and the pointer is dereferenced on
            // the next line.
            if (!asset) throw platform::script::BindError("SetData needs a text asset");
            self->SetData(*asset);
        });
    // The two lookups push their own result through PushRow, so they are added to the class's
    // method table by hand. This has to follow BindClass, which registers the class that FindClass
    // looks up.
    lua_State* L = env.state();
    const auto* info = env.FindClass(typeid(Table));
    lua_rawgeti(L, LUA_REGISTRYINDEX, info->methodsRef);
    platform::script::detail::PushClosure(L, [](lua_State* S) {
        // Stack slot 1 holds the table the method is called on, slot 2 the argument.
        auto* self = platform::script::StackOf<Table*>::Get(S, 1);
        if (!self) throw platform::script::BindError("GetDataFromId needs the table");
        return PushRow(S, self->GetDataFromId(platform::script::StackOf<Id>::Get(S, 2)));
    });
    lua_setfield(L, -2, "GetDataFromId");
    platform::script::detail::PushClosure(L, [](lua_State* S) {
        auto* self = platform::script::StackOf<Table*>::Get(S, 1);
        if (!self) throw platform::script::BindError("GetDataFromIndex needs the table");
        // With three rows, 0, 1 and 2 give rows and 3 gives nil.
        return PushRow(S, self->GetDataFromIndex(platform::script::StackOf<int>::Get(S, 2)));
    });
    lua_setfield(L, -2, "GetDataFromIndex");
    // Pops the method table pushed by lua_rawgeti, so that binding leaves the Lua stack as it was.
    lua_pop(L, 1);
}

// Makes a setter that keeps the address of the registry field. The address must outlive the
// binding, which holds for the static fields passed below.
template <class Table>
auto TableSetter(std::shared_ptr<Table>* field) {
    return [field](std::shared_ptr<Table> table) {
        // Refusing none keeps a script from emptying a registry field that host code may use
        // without a check.
        if (!table) throw platform::script::BindError("a table of the registry cannot be none");
        *field = std::move(table);
    };
}
}  // namespace

// Six registry fields need only five table classes, since SoundConfigData and CRSoundConfigData
// have the same type. That type therefore cannot stop a script from assigning one to the other.
// The classes are bound before the registry whose properties hand them out.
void BindJsonDataManager(ScriptEnv& env) {
    using Language = JsonData<LanguageDataSeria, int>;
    using Translate = LangJsonData<TranslateDataSeria, std::string>;
    using Sound = JsonData<SoundConfigDataSeria, int>;
    using Skill = JsonData<SkillEventDataSeria, int>;
    using HeroSkill = JsonData<HeroSkillEventDataSeria, int>;
    BindTable<Language, int>(env, "JsonData_LanguageDataSeria");
    BindTable<Translate, std::string>(env, "LangJsonData_TranslateDataSeria");
    BindTable<Sound, int>(env, "JsonData_SoundConfigDataSeria");
    BindTable<Skill, int>(env, "JsonData_SkillEventDataSeria");
    BindTable<HeroSkill, int>(env, "JsonData_HeroSkillEventDataSeria");
    env.BindClass<JsonDataManager>("JsonDataManager")
        .StaticProperty(
            "LanguageData", [] { return JsonDataManager::LanguageData; },
            TableSetter<Language>(&JsonDataManager::LanguageData))
        .StaticProperty(
            "TranslateData", [] { return JsonDataManager::TranslateData; },
            TableSetter<Translate>(&JsonDataManager::TranslateData))
        .StaticProperty(
            "SoundConfigData", [] { return JsonDataManager::SoundConfigData; },
            TableSetter<Sound>(&JsonDataManager::SoundConfigData))
        .StaticProperty(
            "CRSoundConfigData", [] { return JsonDataManager::CRSoundConfigData; },
            TableSetter<Sound>(&JsonDataManager::CRSoundConfigData))
        .StaticProperty(
            "FormationSkillData", [] { return JsonDataManager::FormationSkillData; },
            TableSetter<Skill>(&JsonDataManager::FormationSkillData))
        .StaticProperty(
            "HeroSkillData", [] { return JsonDataManager::HeroSkillData; },
            TableSetter<HeroSkill>(&JsonDataManager::HeroSkillData));
}

}  // namespace KDV::Lua
