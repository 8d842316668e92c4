/*
 * Applies a component type's field descriptions: reads template JSON into a component, copies
 * fields from one component to another, and keeps the descriptions in a process-wide table by type
 * name. Each field carries its own functions, and its use flags decide whether reading or copying
 * touches it. The table is guarded by a mutex and holds descriptions as shared const objects, so
 * one that was looked up stays valid after a later Add replaces it.
 */
#include "platform/engine/templates/ComponentFields.h"

#include <nlohmann/json.hpp>

#include "platform/engine/templates/TemplateContext.h"

namespace platform::engine {

ComponentFields::ComponentFields(std::string typeName, std::type_index type, std::vector<Field> fields, Options options,
                                 AsType as)
    : typeName_(std::move(typeName)), type_(type), fields_(std::move(fields)), options_(options), as_(as) {}

bool ComponentFields::Copied() const {
    if (options_.copiedBare) return true;
    for (const Field& f : fields_)
        if (Uses(f.uses, FieldUse::Copy)) return true;
    return false;
}

// Fields without the Template use are not found, so a checked reader treats their keys as unknown.
const ComponentFields::Field* ComponentFields::Named(const std::string& key) const {
    for (const Field& f : fields_)
        if (Uses(f.uses, FieldUse::Template) && f.name == key) return &f;
    return nullptr;
}

void ComponentFields::Read(Component& component, const nlohmann::json& json, TemplateContext& ctx) const {
    if (options_.checked) {
        ReadChecked(component, json, ctx);
        return;
    }
    // Read in the order of the description: a later field may depend on an earlier one (a
    // value clamped by its bounds).
    for (const Field& f : fields_)
        if (Uses(f.uses, FieldUse::Template) && json.contains(f.name)) f.read(component, json[f.name], ctx, false);
}

void ComponentFields::ReadChecked(Component& component, const nlohmann::json& json, TemplateContext& ctx) const {
    // Null means no fields were given and leaves the component as it is.
    if (json.is_null()) return;
    if (!json.is_object()) throw TemplateError(typeName_ + " fields are not an object");
    // Driven by the keys of the JSON, not by the description, so fields are read in key order. An
    // error thrown midway leaves the fields read before it already written.
    for (const auto& [key, value] : json.items()) {
        const Field* f = Named(key);
        // Unknown keys are errors so that typos do not go unseen.
        if (!f) throw TemplateError(typeName_ + " has no field " + key);
        f->read(component, value, ctx, true);
    }
}

void ComponentFields::CopyValues(const Component& from, Component& to) const {
    // A field may be marked for copying without having a value copier, as a reference field can;
    // calling an empty std::function would throw.
    for (const Field& f : fields_)
        if (Uses(f.uses, FieldUse::Copy) && f.copyValue) f.copyValue(from, to);
}

// References are re-pointed through the map, so the map has to know the copied objects before this
// runs.
void ComponentFields::CopyReferences(const Component& from, Component& to, const ObjectCopyMap& map) const {
    for (const Field& f : fields_)
        if (Uses(f.uses, FieldUse::Copy) && f.copyReference) f.copyReference(from, to, map);
}

ComponentFields::Registry& ComponentFields::registry() {
    static Registry r;
    return r;
}

void ComponentFields::Add(std::shared_ptr<const ComponentFields> fields) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // The key is read before the pointer is emptied: std::move is only a cast, and the move itself
    // happens in the assignment.
    r.byName[fields->typeName()] = std::move(fields);
}

std::shared_ptr<const ComponentFields> ComponentFields::Find(const std::string& typeName) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(typeName);
    return it == r.byName.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<const ComponentFields>> ComponentFields::All() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::shared_ptr<const ComponentFields>> out;
    for (const auto& [name, fields] : r.byName) out.push_back(fields);
    return out;
}

}  // namespace platform::engine
