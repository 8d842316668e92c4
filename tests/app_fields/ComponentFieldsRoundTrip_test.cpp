// Every component type the start-up registers with a field description: a sample value of each
// field goes through a template, then a copy, then a script read, and the three agree with what
// the description says of the field.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "E2ESupport.h"
#include "lua/LuaEntrance.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/ComponentFields.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/Template.h"
#include "platform/script/ClassInfo.h"
#include "platform/script/LuaStack.h"
#include "platform/script/ScriptEnv.h"

namespace {

using nlohmann::json;
using platform::engine::Component;
using platform::engine::ComponentFields;
using platform::engine::ComponentRegistry;
using platform::engine::FieldUse;
using platform::engine::Object;
using platform::engine::SceneObject;
using platform::engine::Transform;
using platform::engine::Uses;
using ValueType = ComponentFields::ValueType;
using Field = ComponentFields::Field;

// Finds the scene object behind an object: the object itself, a component's owner, or null for any
// other kind.
const SceneObject* ObjectOf(const Object& o) {
    if (auto* obj = dynamic_cast<const SceneObject*>(&o)) return obj;
    if (auto* c = dynamic_cast<const Component*>(&o)) return c->sceneObject();
    return nullptr;
}

// A reference's target as its path below `root` and its own type; a target outside `root`
// says so, so a copy that points back into the original differs from one that points at its own.
ComponentFields::TargetName NamesBelow(const SceneObject& root) {
    // The lambda keeps root by reference, so the root must outlive the returned function.
    return [&root](const Object& target) -> json {
        const SceneObject* obj = ObjectOf(target);
        std::string path;
        // Climbs from the target towards the top and puts each name in front. For B below A below
        // root the path grows from "B" to "A/B" and the climb stops at root, whose own name is
        // left out; a target on root itself gives ".".
        for (const SceneObject* at = obj; at;
             at = at->transform().parent() ? at->transform().parent()->sceneObject() : nullptr) {
            if (at == &root) return {{"path", path.empty() ? "." : path}, {"type", typeid(target).name()}};
            path = path.empty() ? at->name() : at->name() + "/" + path;
        }
        // Reached when the parents run out without meeting root, or at once when the target has no
        // scene object, which leaves the path empty.
        return {{"outside", path}, {"type", typeid(target).name()}};
    };
}

// Compares dynamic types exactly, so a component of a derived class does not count; null when
// there is no match.
Component* OwnComponent(const SceneObject& obj, std::type_index type) {
    for (const auto& c : obj.components())
        if (std::type_index(typeid(*c)) == type) return c.get();
    return nullptr;
}

// Tells whether a sample can be made and compared: the field needs a dump and no custom handling,
// and neither its type nor, for a list, its element type may be Other.
bool Sampled(const Field& f) {
    if (f.custom || !f.dump) return false;
    if (f.type == ValueType::Other) return false;
    return f.type != ValueType::List || f.element != ValueType::Other;
}

// One registered component of each type name, made on its own inactive object, to learn the
// types' defaults and which type a reference may name.
class Specimens {
public:
    // An object is recorded before its factory runs, so the destructor also removes those whose
    // factory gave no component. Such names are missing from made_, and Of answers null for them.
    Specimens() {
        for (const std::string& name : ComponentRegistry::Instance().Names()) {
            SceneObject* obj = SceneObject::Create("Specimen " + name);
            obj->SetActive(false);
            owners_.push_back(obj);
            if (Component* c = ComponentRegistry::Instance().Find(name)->factory(*obj)) made_[name] = c;
        }
    }
    // made_ holds plain pointers into these objects, so a component obtained from Of must not be
    // used after this.
    ~Specimens() {
        for (SceneObject* obj : owners_) SceneObject::DestroyImmediate(obj);
    }
    Component* Of(const std::string& name) const {
        auto it = made_.find(name);
        return it == made_.end() ? nullptr : it->second;
    }
    // The first registered type a reference field accepts, or "" for none.
    std::string TargetFor(const Field& f) const {
        // The map is ordered by name, so the same set of registered types gives the same choice in
        // each run.
        for (const auto& [name, c] : made_)
            if (f.accepts(*c)) return name;
        return "";
    }

private:
    std::vector<SceneObject*> owners_;
    std::map<std::string, Component*> made_;
};

// Builds the template of one described type and one of its fields: the type on the root, with
// the field's sample when templates set it, and the objects a reference names as children.
// One field at a time, so that a field whose value depends on another's (a value clamped to
// bounds) meets the others' defaults.
class SampleTree {
public:
    // Samples just the field that is `only`. It is recognised by its address, so it must be an
    // element of fields.fields() and not a copy of one.
    SampleTree(const ComponentFields& fields, const Field& only, const Specimens& specimens)
        : fields_(fields), specimens_(specimens) {
        Component* specimen = specimens.Of(fields.typeName());
        SceneObject* owner = specimen ? specimen->sceneObject() : nullptr;
        int salt = 0;
        for (const Field& f : fields.fields()) {
            // The salt is the field's position counted from 1. It advances for passed-over fields
            // too, so a field's sample depends on its place in the description and not on which
            // field is being tested.
            ++salt;
            if (&f != &only || !Sampled(f)) continue;
            // The default is dumped relative to the specimen's own object, so a reference within
            // it gets a short path and not an "outside" one.
            json deflt = specimen ? f.dump(*specimen, NamesBelow(*owner)) : json();
            json sample = Sample(f, f.type, salt, deflt);
            // No sample could be made, so the field stays out of the maps; CheckField notices its
            // absence from expected() and stops there.
            if (sample.is_discarded()) continue;
            // values_ becomes the template's content and so takes only fields that templates set.
            // The other maps are filled for script-only fields too, since CheckField writes their
            // samples from Lua.
            if (Uses(f.uses, FieldUse::Template)) values_[f.name] = sample;
            samples_[f.name] = sample;
            expected_[f.name] = Expected(f, sample);
            defaults_[f.name] = deflt;
        }
    }

    // The targets created while sampling go in as children of the root, so the names used by
    // references in values_ belong to objects of the same tree.
    json Template() const {
        json components = json::array({{{"type", "RectTransform"}}});
        components.push_back({{"type", fields_.typeName()}, {"fields", values_}});
        return {{"name", "Root"}, {"active", false}, {"components", components}, {"children", children_}};
    }
    // The dump of each sampled field once read from the template (template fields), or nothing.
    const std::map<std::string, json>& expected() const { return expected_; }
    const std::map<std::string, json>& defaults() const { return defaults_; }
    // Throws for a field without a sample, so check expected() first.
    const json& sample(const std::string& field) const { return samples_.at(field); }
    bool InTemplate(const std::string& field) const { return values_.contains(field); }
    const std::vector<std::string>& skipped() const { return skipped_; }

private:
    // Turns a type, a salt and the default into a template value. Scalars are picked to differ
    // from the default, so a field that was never set cannot pass for one that was: an integer
    // with default 5 at salt 3 becomes 5 + 2 + 3 = 10. A discarded value means that no sample
    // exists.
    json Sample(const Field& f, ValueType type, int salt, const json& deflt) {
        switch (type) {
            case ValueType::Bool: return deflt.is_boolean() ? !deflt.get<bool>() : true;
            case ValueType::Integer: return (deflt.is_number_integer() ? deflt.get<int>() : 0) + 2 + salt;
            case ValueType::Enum: return deflt == json(1) ? 0 : 1;
            case ValueType::Number: {
                // Within [0, 1], where bounded values live.
                double v = 0.25 * (1 + salt % 3);
                // Salt 2 gives 0.25 * 3 = 0.75; if that is already the default, 0.875 is taken,
                // still inside the range. The fractions used for samples are exact in binary, so a
                // float field gives them back unchanged and can be compared for equality.
                return deflt == json(v) ? v + 0.125 : v;
            }
            case ValueType::Text: return "sample " + f.name;
            case ValueType::Vec2: return json::array({salt + 0.5, salt + 1.5});
            case ValueType::Vec3: return json::array({salt + 0.5, salt + 1.5, salt + 2.5});
            case ValueType::Vec4: return json::array({salt + 0.5, salt + 1.5, salt + 2.5, salt + 3.5});
            case ValueType::Color: return json::array({0.25, 0.5, 0.75, 0.125});
            case ValueType::Rect: return json::array({salt + 0.25, salt + 0.5, salt + 1.25, salt + 1.5});
            // This is the form in which a template writes a reference; ExpectedOne later turns it
            // into the path and type that a dump gives.
            case ValueType::Object: return {{"ref", NewTarget("")}};
            case ValueType::Component: {
                std::string target = specimens_.TargetFor(f);
                if (target.empty()) {
                    skipped_.push_back(f.name + " (no registered type it may name)");
                    return json::value_t::discarded;
                }
                return {{"ref", NewTarget(target)}, {"component", target}};
            }
            case ValueType::List: {
                // Elements are sampled without a default and with neighbouring salts. An integer
                // list at salt 4 becomes [6, 7], so swapped elements would show; in a list of
                // references each element gets a target of its own.
                json first = Sample(f, f.element, salt, json());
                json second = Sample(f, f.element, salt + 1, json());
                if (first.is_discarded() || second.is_discarded()) return json::value_t::discarded;
                return json::array({first, second});
            }
            case ValueType::Other: break;
        }
        return json::value_t::discarded;
    }

    // A child of the root that a reference names (with a component of `type` when given).
    std::string NewTarget(const std::string& type) {
        // The number is the count of children so far, giving Target0, then Target1. The names are
        // therefore unique below the root and can serve as paths. An empty type in targetTypes_
        // marks a plain object without a named component.
        std::string name = "Target" + std::to_string(children_.size());
        json child = {{"name", name}};
        if (!type.empty()) child["components"] = json::array({{{"type", type}}});
        targetTypes_[name] = type;
        children_.push_back(child);
        return name;
    }

    // Translates a sample into the dump it should produce after loading, element by element for a
    // list.
    json Expected(const Field& f, const json& sample) const {
        if (f.type == ValueType::List) {
            json out = json::array();
            for (const json& e : sample) out.push_back(ExpectedOne(e));
            return out;
        }
        return ExpectedOne(sample);
    }
    json ExpectedOne(const json& sample) const {
        // Plain values are expected back as they were written; only an object with "ref" needs
        // translating.
        if (!sample.is_object() || !sample.contains("ref")) return sample;
        const std::string path = sample["ref"].get<std::string>();
        const std::string type = targetTypes_.at(path);
        if (type.empty()) return {{"path", path}, {"type", typeid(SceneObject).name()}};
        // Dereferencing the specimen makes typeid report its dynamic type, which is what
        // NamesBelow writes for the loaded target. The specimen exists, because TargetFor took the
        // name from the same map.
        return {{"path", path}, {"type", typeid(*specimens_.Of(type)).name()}};
    }

    // Both are held by reference, so the description and the specimens must outlive the tree.
    const ComponentFields& fields_;
    const Specimens& specimens_;
    json values_ = json::object();
    json children_ = json::array();
    std::map<std::string, std::string> targetTypes_;
    std::map<std::string, json> expected_;
    std::map<std::string, json> defaults_;
    std::map<std::string, json> samples_;
    std::vector<std::string> skipped_;
};

// A field read in real Lua through the bound class, as JSON of the same form as the dump.
class ScriptReader {
public:
    explicit ScriptReader(platform::script::ScriptEnv& env) : env_(env), L_(env.state()) {
        // Access goes through these small Lua functions so that an error raised by a binding
        // happens inside lua_pcall and is returned. A direct lua_getfield from C++ would run the
        // metamethod unprotected.
        env_.DoString(
            "function __fieldsGet(c, k) return c[k] end\n"
            "function __fieldsSet(c, k, v) c[k] = v end",
            "fields round trip");
    }

    // Pushes the component as its own bound class.
    void PushComponent(const ComponentFields& fields, Component& c) {
        // The cast to const void* yields the address of the complete object, the same whichever
        // base class the reference came through.
        platform::script::detail::PushObject(L_, fields.As(c), dynamic_cast<const void*>(&c), fields.type(), nullptr,
                                             c.weak_from_this(), true);
    }

    // The field's value, or a string saying why there is none.
    json Read(const ComponentFields& fields, Component& c, const Field& f, const ComponentFields::TargetName& name) {
        lua_getglobal(L_, "__fieldsGet");
        PushComponent(fields, c);
        lua_pushstring(L_, f.name.c_str());
        // The call consumes the function and its two arguments and leaves one item, the value or
        // the error message, so a single pop restores the stack on either path.
        if (lua_pcall(L_, 2, 1, 0) != LUA_OK) {
            json error = std::string("error: ") + lua_tostring(L_, -1);
            lua_pop(L_, 1);
            return error;
        }
        json value = Convert(-1, f.type, f.element, name);
        lua_pop(L_, 1);
        return value;
    }
    // Whether scripts see nothing under the field's name (nil, no error).
    bool ReadsNil(const ComponentFields& fields, Component& c, const Field& f) {
        lua_getglobal(L_, "__fieldsGet");
        PushComponent(fields, c);
        lua_pushstring(L_, f.name.c_str());
        // An error counts as not nil, so a name that raises on access fails the check. The value
        // is tested before the pop removes it.
        const bool nil = lua_pcall(L_, 2, 1, 0) == LUA_OK && lua_isnil(L_, -1);
        lua_pop(L_, 1);
        return nil;
    }

    // Writes a sample value of a plain type from Lua (vectors and colours as tables); false when
    // Lua refuses it or the type has no plain Lua form.
    bool Write(const ComponentFields& fields, Component& c, const Field& f, const json& sample) {
        // Turns references and unsupported element types away before anything is pushed, so this
        // exit leaves the stack untouched.
        if (!PlainLua(f.type) && !(f.type == ValueType::List && PlainLua(f.element))) return false;
        lua_getglobal(L_, "__fieldsSet");
        PushComponent(fields, c);
        lua_pushstring(L_, f.name.c_str());
        PushPlain(sample, f.type, f.element);
        // No results are requested, so there is something to pop, the error message, only after a
        // failure.
        if (lua_pcall(L_, 3, 0, 0) != LUA_OK) {
            lua_pop(L_, 1);
            return false;
        }
        return true;
    }
    // Types whose value can be built from Lua numbers, strings, booleans and tables alone. A list
    // is not plain by itself; Write judges it by its element.
    static bool PlainLua(ValueType type) {
        return type != ValueType::Object && type != ValueType::Component && type != ValueType::List &&
               type != ValueType::Other;
    }

    // Writes nil, false, 0, "" or an empty table (by the field's type) from Lua; false when Lua refuses.
    bool WriteEmpty(const ComponentFields& fields, Component& c, const Field& f) {
        lua_getglobal(L_, "__fieldsSet");
        PushComponent(fields, c);
        lua_pushstring(L_, f.name.c_str());
        PushEmpty(f.type);
        if (lua_pcall(L_, 3, 0, 0) != LUA_OK) {
            lua_pop(L_, 1);
            return false;
        }
        return true;
    }
    // The dump expected after WriteEmpty, which must stay in step with PushEmpty type by type.
    // References become null and lists an empty array; a Vec2 has two zeros here although the Lua
    // table for it also carries z and w.
    static json Empty(ValueType type) {
        switch (type) {
            case ValueType::Bool: return false;
            case ValueType::Integer:
            case ValueType::Enum: return 0;
            case ValueType::Number: return 0.0;
            case ValueType::Text: return "";
            case ValueType::Vec2: return json::array({0.0, 0.0});
            case ValueType::Vec3: return json::array({0.0, 0.0, 0.0});
            case ValueType::Vec4: return json::array({0.0, 0.0, 0.0, 0.0});
            case ValueType::Color: return json::array({0.0, 0.0, 0.0, 0.0});
            case ValueType::Rect: return json::array({0.0, 0.0, 0.0, 0.0});
            case ValueType::List: return json::array();
            default: return json();
        }
    }

private:
    void PushEmpty(ValueType type) {
        switch (type) {
            case ValueType::Bool: lua_pushboolean(L_, false); break;
            case ValueType::Integer:
            case ValueType::Enum: lua_pushinteger(L_, 0); break;
            case ValueType::Number: lua_pushnumber(L_, 0); break;
            case ValueType::Text: lua_pushstring(L_, ""); break;
            case ValueType::Vec2:
            case ValueType::Vec3:
            case ValueType::Vec4:
                // The function, component and field name of the pending call already lie on the
                // stack, so DoString has to leave the stack as it found it. The table travels
                // through a global and is pushed from there as the third argument, with one set of
                // keys serving the three vector types.
                env_.DoString("__fieldsEmpty = {x = 0, y = 0, z = 0, w = 0}");
                lua_getglobal(L_, "__fieldsEmpty");
                break;
            case ValueType::Color:
                env_.DoString("__fieldsEmpty = {r = 0, g = 0, b = 0, a = 0}");
                lua_getglobal(L_, "__fieldsEmpty");
                break;
            case ValueType::Rect:
                env_.DoString("__fieldsEmpty = {x = 0, y = 0, width = 0, height = 0}");
                lua_getglobal(L_, "__fieldsEmpty");
                break;
            case ValueType::List: lua_newtable(L_); break;
            default: lua_pushnil(L_); break;
        }
    }

    // Pairs array values with keys by position: [1.5, 2.5] with x and y becomes {x = 1.5, y =
    // 2.5}. The array must hold at least as many numbers as there are keys, or at() throws.
    void PushComponents(const json& v, std::initializer_list<const char*> keys) {
        lua_newtable(L_);
        size_t k = 0;
        for (const char* key : keys) {
            lua_pushnumber(L_, v.at(k++).get<double>());
            // The number is on top, which puts the table at -2; setting the field pops the number
            // again.
            lua_setfield(L_, -2, key);
        }
    }
    void PushPlain(const json& v, ValueType type, ValueType element) {
        switch (type) {
            case ValueType::Bool: lua_pushboolean(L_, v.get<bool>()); break;
            case ValueType::Integer:
            case ValueType::Enum: lua_pushinteger(L_, v.get<lua_Integer>()); break;
            case ValueType::Number: lua_pushnumber(L_, v.get<double>()); break;
            case ValueType::Text: lua_pushstring(L_, v.get<std::string>().c_str()); break;
            case ValueType::Vec2: PushComponents(v, {"x", "y"}); break;
            case ValueType::Vec3: PushComponents(v, {"x", "y", "z"}); break;
            case ValueType::Vec4: PushComponents(v, {"x", "y", "z", "w"}); break;
            case ValueType::Color: PushComponents(v, {"r", "g", "b", "a"}); break;
            case ValueType::Rect: PushComponents(v, {"x", "y", "width", "height"}); break;
            case ValueType::List:
                lua_createtable(L_, static_cast<int>(v.size()), 0);
                for (size_t k = 0; k < v.size(); ++k) {
                    // Elements carry no element type of their own, so lists are supported one
                    // level deep.
                    PushPlain(v[k], element, ValueType::Other);
                    // Lua sequences start at 1, so the array's element 0 goes to slot 1.
                    lua_rawseti(L_, -2, static_cast<lua_Integer>(k + 1));
                }
                break;
            default: lua_pushnil(L_); break;
        }
    }

    json Number(int index, const char* key) {
        lua_getfield(L_, index, key);
        // An absent component turns into a text such as "missing z", so the comparison fails and
        // prints which key was lacking.
        json v = lua_isnumber(L_, -1) ? json(lua_tonumber(L_, -1)) : json("missing " + std::string(key));
        lua_pop(L_, 1);
        return v;
    }
    json Components(int index, std::initializer_list<const char*> keys) {
        // Returns a description instead of reading on, since indexing a value that is not a table
        // could raise a Lua error outside a protected call.
        if (!lua_istable(L_, index)) return std::string("not a table but ") + luaL_typename(L_, index);
        json out = json::array();
        for (const char* k : keys) out.push_back(Number(index, k));
        return out;
    }

    // Gives the value the JSON form that a dump uses, so the two can be compared directly. A value
    // of the wrong Lua type becomes a description of that type instead, and shows up in the
    // failure message.
    json Convert(int at, ValueType type, ValueType element, const ComponentFields::TargetName& name) {
        // Reading keys and elements pushes further items, which would shift what -1 refers to; an
        // absolute index keeps naming the same value.
        const int index = lua_absindex(L_, at);
        switch (type) {
            case ValueType::Bool:
                return lua_isboolean(L_, index) ? json(static_cast<bool>(lua_toboolean(L_, index))) : json(Kind(index));
            case ValueType::Integer:
            // Lua keeps integers and floats apart, so 3.0 under an integer field is reported as "a
            // Lua number" and does not match 3.
            case ValueType::Enum: return lua_isinteger(L_, index) ? json(lua_tointeger(L_, index)) : json(Kind(index));
            case ValueType::Number:
                // lua_isnumber would also accept a string that looks like a number, and
                // lua_isstring would accept a number. Comparing the exact type, here and for text,
                // keeps such a mix-up visible.
                return lua_type(L_, index) == LUA_TNUMBER ? json(lua_tonumber(L_, index)) : json(Kind(index));
            case ValueType::Text:
                return lua_type(L_, index) == LUA_TSTRING ? json(lua_tostring(L_, index)) : json(Kind(index));
            case ValueType::Vec2: return Components(index, {"x", "y"});
            case ValueType::Vec3: return Components(index, {"x", "y", "z"});
            case ValueType::Vec4: return Components(index, {"x", "y", "z", "w"});
            case ValueType::Color: return Components(index, {"r", "g", "b", "a"});
            case ValueType::Rect: return Components(index, {"x", "y", "width", "height"});
            case ValueType::Object:
            case ValueType::Component: {
                if (lua_isnil(L_, index)) return json();
                // A reference has to be a box around a living object. It is then named by the
                // caller's function, giving the same path and type form as the dump.
                platform::script::Box* box = platform::script::detail::ToBox(L_, index);
                if (!box || !box->Alive() || !box->object) return Kind(index);
                return name(*box->object);
            }
            case ValueType::List: {
                if (!lua_istable(L_, index)) return Kind(index);
                json out = json::array();
                const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L_, index));
                for (lua_Integer k = 1; k <= n; ++k) {
                    lua_rawgeti(L_, index, k);
                    // The element is converted from the top of the stack and then popped, so the
                    // stack does not grow with the length of the list.
                    out.push_back(Convert(-1, element, ValueType::Other, name));
                    lua_pop(L_, 1);
                }
                return out;
            }
            case ValueType::Other: break;
        }
        return Kind(index);
    }
    json Kind(int index) { return std::string("a Lua ") + luaL_typename(L_, index); }

    platform::script::ScriptEnv& env_;
    lua_State* L_;
};

// The client started as a player's would be: its start-up registered every component type and
// its entrance made the scripts' environment with every binding.
struct ComponentFieldsRoundTrip : ::testing::Test {
    kdvtest::E2EClient client;
    platform::script::ScriptEnv* env = nullptr;
    std::vector<std::shared_ptr<const ComponentFields>> described;

    void SetUp() override {
        client.server.SetStrategyAnswer(client.Answer(0));
        client.Start();
        // Nothing below may run before the game has started, since the environment and the
        // registered types come from the start-up. A fatal failure in SetUp makes GoogleTest skip
        // the test body.
        ASSERT_TRUE(client.RunUntil(&kdvtest::E2EClient::GameStarted));
        env = KDV::Lua::LuaEntrance::Instance()->GetLuaEnv();
        ASSERT_NE(env, nullptr);
        described = ComponentFields::All();
        // With no descriptions the loops of the tests would have nothing to check.
        ASSERT_FALSE(described.empty()) << "no component type is described";
    }
};

// Compares the names in both directions, so a type missing from either the registry or the
// descriptions is reported by name.
TEST_F(ComponentFieldsRoundTrip, EveryRegisteredTypeIsDescribed) {
    std::set<std::string> names;
    for (const auto& d : described) names.insert(d->typeName());
    const auto registered = ComponentRegistry::Instance().Names();
    ASSERT_FALSE(registered.empty());
    for (const std::string& name : registered)
        EXPECT_TRUE(names.contains(name)) << name << " is registered but its fields are not described";
    for (const std::string& name : names)
        EXPECT_TRUE(ComponentRegistry::Instance().Has(name)) << name << " is described but not registered";
    std::cout << registered.size() << " component types registered and described\n";
}

// What one field's round trip checked, by kind.
struct Checked {
    // templated and setFromLua count the ways a sample got in, copied and kept the two outcomes of
    // copying, scripted and written the accesses from Lua, and hidden the fields that scripts
    // cannot see. unchecked collects names with a reason for the printed list.
    int templated = 0, copied = 0, kept = 0, scripted = 0, written = 0, setFromLua = 0, hidden = 0;
    std::vector<std::string> unchecked;
};

// Takes one field through template, copy and script on the same built object. The order matters:
// the copy has to be made while the original still holds its sample, because the script step ends
// by writing an empty value into it.
void CheckField(const ComponentFields& fields, const Field& field, const Specimens& specimens, ScriptReader& lua,
                Checked& checked) {
    SCOPED_TRACE(fields.typeName() + "." + field.name);
    SampleTree tree(fields, field, specimens);
    for (const std::string& s : tree.skipped()) checked.unchecked.push_back(fields.typeName() + "." + s);
    if (!tree.expected().contains(field.name)) return;
    auto parsed = platform::engine::Template::FromJson(tree.Template(), "fields of " + fields.typeName());
    SceneObject* root = parsed ? parsed->Instantiate() : nullptr;
    // A fatal assertion returns from this function alone, so the remaining fields are still
    // checked.
    ASSERT_NE(root, nullptr) << "the sample template does not build: " << tree.Template().dump();
    Component* made = OwnComponent(*root, fields.type());
    ASSERT_NE(made, nullptr);
    const auto inOriginal = NamesBelow(*root);
    const json& expected = tree.expected().at(field.name);

    // Template: the field holds its sample. A script field that templates do not set takes
    // its sample from Lua.
    bool holdsSample = false;
    if (tree.InTemplate(field.name)) {
        // Paths are taken from the built root, as Expected assumed: a reference to the first
        // target reads as "Target0".
        EXPECT_EQ(field.dump(*made, inOriginal), expected) << "from the template";
        ++checked.templated;
        holdsSample = true;
    } else if (Uses(field.uses, FieldUse::Script) && !Uses(field.uses, FieldUse::ReadOnly) &&
               lua.Write(fields, *made, field, tree.sample(field.name))) {
        EXPECT_EQ(field.dump(*made, inOriginal), expected) << "written from Lua";
        ++checked.setFromLua;
        holdsSample = true;
    }

    // Copy: a copied field equals the original's (references turned to the copy's own
    // objects); one that is not copied keeps the component's default.
    SceneObject* copy = platform::engine::ObjectCopy::Instantiate(*root);
    Component* copiedComponent = OwnComponent(*copy, fields.type());
    // Without a sample the original holds nothing distinctive, and a copy that agrees with it
    // would prove nothing about copying.
    if (!holdsSample) {
        if (Uses(field.uses, FieldUse::Copy))
            checked.unchecked.push_back(fields.typeName() + "." + field.name + " (copy: no sample set)");
    } else if (!copiedComponent) {
        // A copy without the component is acceptable only if the field is not meant to be copied.
        EXPECT_FALSE(Uses(field.uses, FieldUse::Copy)) << "copied, but the copy has no " << fields.typeName();
    } else if (Uses(field.uses, FieldUse::Copy)) {
        // Each side is named from its own root, so a reference to Target0 must lead to the copy's
        // own Target0. One still pointing into the original would read as "outside" and fail.
        EXPECT_EQ(field.dump(*copiedComponent, NamesBelow(*copy)), field.dump(*made, inOriginal)) << "in the copy";
        ++checked.copied;
    } else {
        // The default comes from the untouched specimen, so a sample that leaked into the copy
        // differs from it wherever the sample itself does.
        EXPECT_EQ(field.dump(*copiedComponent, NamesBelow(*copy)), tree.defaults().at(field.name)) << "is not copied";
        ++checked.kept;
    }

    // Script: a script field reads as the component holds it; a writable one takes a value from
    // Lua, a read-only one refuses it; any other field is not seen by scripts.
    if (!Uses(field.uses, FieldUse::Script)) {
        // GoogleTest evaluates the streamed message only on failure, so the extra read does not
        // happen when the field is properly hidden.
        EXPECT_TRUE(lua.ReadsNil(fields, *made, field))
            << "not a script field, but scripts read " << lua.Read(fields, *made, field, inOriginal).dump();
        ++checked.hidden;
    } else {
        EXPECT_EQ(lua.Read(fields, *made, field, inOriginal), field.dump(*made, inOriginal)) << "read from Lua";
        ++checked.scripted;
        // Kept from before the attempt, so that a refused write which changed the field anyway is
        // noticed.
        const json before = field.dump(*made, inOriginal);
        const bool took = lua.WriteEmpty(fields, *made, field);
        if (Uses(field.uses, FieldUse::ReadOnly)) {
            EXPECT_FALSE(took) << "read-only, but Lua wrote it";
            EXPECT_EQ(field.dump(*made, inOriginal), before) << "read-only";
        } else {
            EXPECT_TRUE(took) << "writable from Lua";
            // Comparing the dump, and not what Lua reads back, shows that the value reached the
            // component itself.
            EXPECT_EQ(field.dump(*made, inOriginal), ScriptReader::Empty(field.type)) << "written from Lua";
            ++checked.written;
        }
    }
    // Removed immediately, so that neither tree is still around when the next field is checked.
    SceneObject::DestroyImmediate(copy);
    SceneObject::DestroyImmediate(root);
}

TEST_F(ComponentFieldsRoundTrip, TemplateCopyAndScriptAgreeOnEveryField) {
    // Built once and shared by the checks; each SampleTree refers to it, so it has to outlive
    // them.
    Specimens specimens;
    ScriptReader lua(*env);
    Checked checked;
    for (const auto& fields : described) {
        for (const Field& field : fields->fields()) {
            // A field without a sample is listed with its reason and does not fail the test; one
            // whose uses are None is passed over silently.
            if (Sampled(field)) CheckField(*fields, field, specimens, lua, checked);
            else if (field.uses != FieldUse::None)
                checked.unchecked.push_back(fields->typeName() + "." + field.name +
                                            (field.custom ? " (custom)" : " (no sample)"));
        }
    }
    // Each kind of check must have happened at least once. Otherwise a change that made one of the
    // branches unreachable would leave the test passing while it checked less.
    EXPECT_GT(checked.templated, 0);
    EXPECT_GT(checked.copied, 0);
    EXPECT_GT(checked.kept, 0);
    EXPECT_GT(checked.scripted, 0);
    EXPECT_GT(checked.written, 0);
    EXPECT_GT(checked.setFromLua, 0);
    EXPECT_GT(checked.hidden, 0);
    std::cout << "fields checked: " << checked.templated << " from templates, " << checked.copied << " copied, "
              << checked.kept << " kept out of copies, " << checked.scripted << " read from Lua (" << checked.written
              << " written, " << checked.setFromLua << " set before copying), " << checked.hidden
              << " hidden from Lua\n";
    // Prints the gaps even when the test passes, so that fields needing a check elsewhere can be
    // seen in the output.
    std::cout << "not checked here:";
    for (const std::string& u : checked.unchecked) std::cout << ' ' << u << ';';
    std::cout << '\n';
}

}  // namespace
