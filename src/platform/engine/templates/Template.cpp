/*
 * Parses template text into a JSON tree and builds scene objects from it. Instantiate works in
 * passes over the whole tree: BuildObjects creates the objects, MakeComponents adds their
 * components, and only then are the field readers run. Fields can therefore refer to objects and
 * components that stand later in the template. Helpers report bad content by throwing, and
 * Instantiate turns that into a log line, a destroyed partial tree and a null result.
 */
#include "platform/engine/templates/Template.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/engine/EngineLog.h"
#include "platform/engine/io/BoundedJson.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/TemplateContext.h"

namespace platform::engine {
namespace {

using nlohmann::json;
// A scene tree nests two levels (an object and its children array) per generation.
constexpr int kTemplateMaxDepth = 256;

// The node points into the template's own JSON tree, so it is valid only while that tree lives.
struct BuiltNode {
    SceneObject* obj;
    const json* node;
};
// Holds a component between its creation and the reading of its fields; fields is null when the
// entry has none.
struct MadeComponent {
    Component* component;
    const json* fields;
    ComponentRegistry::FieldReader reader;
};

// The key must be present, since at() throws otherwise; ApplyNode checks this first.
Vector3 ReadVector3(const json& node, const char* key) {
    const json& v = node.at(key);
    if (!v.is_array() || v.size() != 3) throw TemplateError(std::string("template \"") + key + "\" needs 3 numbers");
    return Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

// Keys that are absent leave the object's current values alone. The transform values are local, so
// they are relative to the parent set before this call.
void ApplyNode(SceneObject& obj, const json& node) {
    if (node.contains("layer")) obj.SetLayer(node["layer"].get<int>());
    if (node.contains("tag")) obj.SetTag(node["tag"].get<std::string>());
    if (!node.contains("transform")) return;
    const json& t = node["transform"];
    if (!t.is_object()) throw TemplateError("template \"transform\" must be an object");
    if (t.contains("position")) obj.transform().SetLocalPosition(ReadVector3(t, "position"));
    if (t.contains("euler")) obj.transform().SetLocalEulerAngles(ReadVector3(t, "euler"));
    if (t.contains("scale")) obj.transform().SetLocalScale(ReadVector3(t, "scale"));
}

std::string NodeName(const json& node) {
    if (!node.is_object()) throw TemplateError("template node must be an object");
    return node.contains("name") ? node["name"].get<std::string>() : std::string("GameObject");
}

// Creates the node's object (inactive when it is the root) and its descendants.
SceneObject* BuildObjects(const json& node, Transform* parent, std::vector<BuiltNode>& out) {
    SceneObject* obj = SceneObject::Create(NodeName(node));
    // Recorded before anything else can throw, so that Instantiate can destroy a partly built
    // tree. Parents come before their children, which makes the root the first entry.
    out.push_back({obj, &node});
    if (!parent) {
        // The root's own "active" value is not read here; Instantiate applies it once all fields
        // are filled.
        obj->SetActive(false);
    } else {
        obj->transform().SetParent(parent, false);
        if (node.contains("active")) obj->SetActive(node["active"].get<bool>());
    }
    ApplyNode(*obj, node);
    if (node.contains("children")) {
        const json& children = node["children"];
        if (!children.is_array()) throw TemplateError("template \"children\" must be an array");
        for (const json& child : children) BuildObjects(child, &obj->transform(), out);
    }
    return obj;
}

void MakeComponents(const BuiltNode& built, TemplateContext& ctx, std::vector<MadeComponent>& out) {
    if (!built.node->contains("components")) return;
    const json& list = (*built.node)["components"];
    if (!list.is_array()) throw TemplateError("template \"components\" must be an array");
    for (const json& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            throw TemplateError("template component without a \"type\"");
        const std::string type = entry["type"].get<std::string>();
        auto found = ComponentRegistry::Instance().Find(type);
        if (!found) throw TemplateError("unknown component type \"" + type + "\"");
        Component* c = found->factory(*built.obj);
        if (!c) throw TemplateError("component type \"" + type + "\" made nothing");
        // Made known to the context now, because field reading starts only after every node has
        // its components.
        ctx.AddMade(built.obj, type, c);
        const json* fields = entry.contains("fields") ? &entry["fields"] : nullptr;
        out.push_back({c, fields, found->reader});
    }
}

}  // namespace

std::shared_ptr<Template> Template::Parse(const std::string& text, const std::string& name) {
    std::string unreadable;
    // At two levels per generation, a depth of 256 leaves room for roughly 128 generations of
    // objects.
    json tree = BoundedJson::TryParse(text, &unreadable, kTemplateMaxDepth);
    if (tree.is_discarded()) {
        EngineLog::Error("Template " + name + ": not valid JSON: " + unreadable);
        return nullptr;
    }
    return FromJson(std::move(tree), name);
}

// Only the root's type is checked here. Errors deeper in the tree, such as an unknown component
// type, surface when the template is instantiated.
std::shared_ptr<Template> Template::FromJson(json tree, const std::string& name) {
    if (!tree.is_object()) {
        EngineLog::Error("Template " + name + ": the root must be a JSON object");
        return nullptr;
    }
    return std::make_shared<Template>(Key{}, std::move(tree), name);
}

Template::Template(Key, json tree, std::string name)
    : tree_(std::make_shared<const json>(std::move(tree))), name_(std::move(name)) {}

// The fallback serves only a missing "name"; a value that is not a string makes the JSON library
// throw.
std::string Template::RootName(const std::string& fallback) const { return tree_->value("name", fallback); }

SceneObject* Template::Instantiate(Transform* parent) const {
    // Declared outside the try block so that the handler can still reach the root.
    std::vector<BuiltNode> nodes;
    try {
        SceneObject* root = BuildObjects(*tree_, nullptr, nodes);
        TemplateContext ctx(root);
        std::vector<MadeComponent> made;
        for (const auto& built : nodes) MakeComponents(built, ctx, made);
        for (const auto& m : made)
            if (m.fields && m.reader) m.reader(*m.component, *m.fields, ctx);
        // Attached only after every field reader has succeeded, so a failure in the earlier passes
        // leaves the caller's hierarchy untouched.
        if (parent) root->transform().SetParent(parent, false);
        root->SetActive(tree_->contains("active") ? (*tree_)["active"].get<bool>() : true);
        return root;
    } catch (const std::exception& e) {
        // Also reached by the JSON library's own exceptions, for example when "layer" holds text
        // instead of a number.
        EngineLog::Error("Template " + name_ + ": " + e.what());
        // The first node is the root; the others hang below it.
        if (!nodes.empty()) SceneObject::DestroyImmediate(nodes.front().obj);
        return nullptr;
    }
}

}  // namespace platform::engine
