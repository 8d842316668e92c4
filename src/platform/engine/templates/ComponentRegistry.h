#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene/SceneObject.h"

namespace platform::engine {

class TemplateContext;

// Component type name -> how templates make it and read its fields. Templates, bundles and
// tests build trees through the same entries. A transform kind (a rect transform) is an
// entry too: its factory replaces the object's transform and returns it.
class ComponentRegistry {
public:
    using Factory = std::function<Component*(SceneObject&)>;
    using FieldReader = std::function<void(Component&, const nlohmann::json& fields, TemplateContext&)>;
    struct Entry {
        Factory factory;
        FieldReader reader;
    };

    static ComponentRegistry& Instance();

    // A later registration of the same name replaces the earlier one.
    void Register(const std::string& typeName, Factory factory, FieldReader reader = {});
    template <class T>
    void Register(const std::string& typeName, FieldReader reader = {}) {
        Register(
            typeName, [](SceneObject& obj) -> Component* { return obj.AddComponent<T>(); }, std::move(reader));
    }
    // Typed field reader: the component passed is a T.
    template <class T>
    void Register(const std::string& typeName,
                  std::function<void(T&, const nlohmann::json& fields, TemplateContext&)> reader) {
        Register<T>(typeName,
                    [reader = std::move(reader)](Component& c, const nlohmann::json& f, TemplateContext& ctx) {
                        reader(static_cast<T&>(c), f, ctx);
                    });
    }
    void Unregister(const std::string& typeName);
    bool Has(const std::string& typeName) const;
    std::optional<Entry> Find(const std::string& typeName) const;
    // The registered type names, in order.
    std::vector<std::string> Names() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

}  // namespace platform::engine
