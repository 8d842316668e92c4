#pragma once
// One description of a component type's fields, from which its template reader, its copier
// and its script bindings are made.
//
// The description is a static member template of the component, beside its fields:
//
//     class ButtonEx : public Button {
//     public:
//         template <class D>
//         static void DescribeFields(D& d) {
//             using enum platform::engine::FieldUse;
//             d.Field("my_longPressTime", &ButtonEx::my_longPressTime, Authored);
//             d.Property("interactable", &ButtonEx::interactable, &ButtonEx::SetInteractable, Template | Copy);
//             d.Field("my_isStartPress", &ButtonEx::my_isStartPress, Script);   // runtime state
//             d.Custom("onClick", Template);                                    // read by a hook
//         }
//     };
//
// A field is a data member (`Field`) or a getter/setter pair (`Property`); whether it is a
// reference (an object or component resolved in templates, re-pointed by copies) or a value
// follows from its type. `Custom` names a field read (and copied) by hooks given where the
// type is registered:
//
//     FieldList<ButtonEx>::Register("ButtonEx", FieldList<ButtonEx>::Hooks().Read("onClick", ReadCalls));
//
// registers the template reader (ComponentRegistry) and, when a field is copied, the copier
// (ObjectCopy). In the `_lua.cpp` file, platform::script::BindFields(binder) binds the script
// fields; methods and properties of the class stay bound by hand.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {

class Component;
class Object;
class ObjectCopyMap;
class TemplateContext;

// The registered description of one component type, as walkers (tools, tests) see it.
class ComponentFields {
public:
    // What a value is, for those that make or compare samples of it.
    enum class ValueType {
        Bool,
        Integer,
        Number,
        Text,
        Enum,
        Vec2,
        Vec3,
        Vec4,
        Color,
        Rect,
        List,
        Object,
        Component,
        Other
    };
    // How a reference's target is named in a value dump.
    using TargetName = std::function<nlohmann::json(const Object& target)>;

    struct Field {
        std::string name;
        FieldUse uses = FieldUse::None;
        bool reference = false;  // resolved in templates, re-pointed by copies
        bool custom = false;     // read and copied by hooks
        ValueType type = ValueType::Other;
        ValueType element = ValueType::Other;  // of a list
        // Whether an object is what a reference (or each reference of a list) may name.
        std::function<bool(const Object&)> accepts;
        // Template value -> field; `checked` names the field in type errors.
        std::function<void(Component&, const nlohmann::json&, TemplateContext&, bool checked)> read;
        std::function<void(const Component& from, Component& to)> copyValue;
        std::function<void(const Component& from, Component& to, const ObjectCopyMap&)> copyReference;
        // The field's value as JSON (references through `TargetName`); empty for types without.
        std::function<nlohmann::json(const Component&, const TargetName&)> dump;
    };

    struct Options {
        // Unknown keys are errors and type errors name the field.
        bool checked = false;
        // A copier is registered even when no field is copied (the component is carried bare).
        bool copiedBare = false;
    };

    // The component as a pointer of its own type (`type()`), for those that hand it on typed.
    using AsType = void* (*)(Component&);

    ComponentFields(std::string typeName, std::type_index type, std::vector<Field> fields, Options options, AsType as);

    const std::string& typeName() const { return typeName_; }
    std::type_index type() const { return type_; }
    const std::vector<Field>& fields() const { return fields_; }
    const Options& options() const { return options_; }
    void* As(Component& component) const { return as_(component); }
    bool Copied() const;

    // The template reader: fields named in `json` are read; unknown keys are errors when checked.
    void Read(Component& component, const nlohmann::json& json, TemplateContext& ctx) const;
    void CopyValues(const Component& from, Component& to) const;
    void CopyReferences(const Component& from, Component& to, const ObjectCopyMap& map) const;

    // The descriptions registered so far, by template type name.
    static void Add(std::shared_ptr<const ComponentFields> fields);
    static std::shared_ptr<const ComponentFields> Find(const std::string& typeName);
    static std::vector<std::shared_ptr<const ComponentFields>> All();

private:
    void ReadChecked(Component& component, const nlohmann::json& json, TemplateContext& ctx) const;
    const Field* Named(const std::string& key) const;

    std::string typeName_;
    std::type_index type_;
    std::vector<Field> fields_;
    Options options_;
    AsType as_;

    struct Registry {
        std::mutex mutex;
        std::map<std::string, std::shared_ptr<const ComponentFields>> byName;
    };
    static Registry& registry();
};

}  // namespace platform::engine
