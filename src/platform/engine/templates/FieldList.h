#pragma once
// Turns a component's DescribeFields (see ComponentFields.h) into its template reader and its
// copier. Included by the files that register component types, not by the components.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/scene/ObjectCopyMap.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/ComponentFields.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/FieldJson.h"
#include "platform/engine/templates/TemplateContext.h"

namespace platform::engine {

namespace fields {

// What a field's type is: a reference (Ref<T>, or T* of an engine object), a list, or a value.
template <class V>
struct Kind {
    static constexpr bool reference = false;
    static constexpr bool list = false;
};
template <class T>
struct Kind<Ref<T>> {
    static constexpr bool reference = true;
    static constexpr bool list = false;
    using Target = T;
};
template <class T>
requires std::is_base_of_v<Object, T>
struct Kind<T*> {
    static constexpr bool reference = true;
    static constexpr bool list = false;
    using Target = T;
};
template <class E, class A>
struct Kind<std::vector<E, A>> {
    static constexpr bool reference = Kind<E>::reference;
    static constexpr bool list = true;
    using Element = E;
};

template <class V>
constexpr bool kPlain = requires(const nlohmann::json& j, V& v) {
    FieldJson::Read(j, std::string(), true, v);
};

template <class V>
constexpr bool kReadable = [] {
    if constexpr (Kind<V>::list) return kReadable<typename Kind<V>::Element>;
    else return Kind<V>::reference || std::is_enum_v<V> || kPlain<V>;
}();

template <class V>
constexpr ComponentFields::ValueType TypeOf() {
    using T = ComponentFields::ValueType;
    if constexpr (Kind<V>::list) return T::List;
    else if constexpr (Kind<V>::reference) {
        return std::is_base_of_v<SceneObject, typename Kind<V>::Target> ? T::Object : T::Component;
    } else if constexpr (std::is_same_v<V, bool>) return T::Bool;
    else if constexpr (std::is_enum_v<V>) return T::Enum;
    else if constexpr (std::is_integral_v<V>) return T::Integer;
    else if constexpr (std::is_floating_point_v<V>) return T::Number;
    else if constexpr (std::is_same_v<V, std::string>) return T::Text;
    else if constexpr (std::is_same_v<V, Vector2>) return T::Vec2;
    else if constexpr (std::is_same_v<V, Vector3>) return T::Vec3;
    else if constexpr (std::is_same_v<V, Vector4>) return T::Vec4;
    else if constexpr (std::is_same_v<V, Color>) return T::Color;
    else if constexpr (std::is_same_v<V, Rect>) return T::Rect;
    else return T::Other;
}

template <class V>
V ReadValue(const nlohmann::json& j, const std::string& name, bool checked, TemplateContext& ctx) {
    if constexpr (Kind<V>::list) {
        using E = typename Kind<V>::Element;
        FieldJson::CheckList(j, name, checked, Kind<E>::reference);
        V out;
        // A null entry of a list of references is kept as an empty slot.
        for (const auto& entry : j) out.push_back(ReadValue<E>(entry, name, checked, ctx));
        return out;
    } else if constexpr (Kind<V>::reference) {
        using T = typename Kind<V>::Target;
        if constexpr (std::is_same_v<T, SceneObject>) return V(ctx.ResolveObject(j));
        else return V(ctx.Resolve<T>(j));
    } else if constexpr (std::is_enum_v<V>) {
        int raw = 0;
        FieldJson::Read(j, name, checked, raw);
        return static_cast<V>(raw);
    } else {
        V out{};
        FieldJson::Read(j, name, checked, out);
        return out;
    }
}

template <class V>
V MapReferences(const V& from, const ObjectCopyMap& map) {
    if constexpr (Kind<V>::list) {
        V out;
        for (const auto& e : from) out.push_back(MapReferences(e, map));
        return out;
    } else {
        return V(map.Map(from));
    }
}

template <class V>
nlohmann::json Dump(const V& v, const ComponentFields::TargetName& name) {
    if constexpr (Kind<V>::list) {
        auto out = nlohmann::json::array();
        for (const auto& e : v) out.push_back(Dump(e, name));
        return out;
    } else if constexpr (Kind<V>::reference) {
        const Object* target = nullptr;
        if constexpr (std::is_pointer_v<V>) target = v;
        else target = v.Get();
        return target ? name(*target) : nlohmann::json();
    } else if constexpr (std::is_enum_v<V>) {
        return static_cast<int>(v);
    } else {
        return FieldJson::Write(v);
    }
}

template <class V>
std::function<bool(const Object&)> Accepts() {
    if constexpr (Kind<V>::list) return Accepts<typename Kind<V>::Element>();
    else if constexpr (Kind<V>::reference)
        return [](const Object& o) { return dynamic_cast<const typename Kind<V>::Target*>(&o) != nullptr; };
    else return {};
}

// How a field is reached: a data member or a getter/setter pair, on the class that declares it
// (a base's fields are then one piece of code for all the kinds that share the base). Named
// types rather than a lambda per field, so that the steps below exist once per value type
// and class, not once per field.
template <class C, class B>
using Host = std::conditional_t<std::is_base_of_v<Component, B>, B, C>;

template <class H, class V, class B>
struct Member {
    V B::*member;
    const V& Get(const Component& c) const { return static_cast<const H&>(c).*member; }
    void Set(Component& c, V v) const { static_cast<H&>(c).*member = std::move(v); }
};
template <class H, class V, class G, class S>
struct Accessors {
    G getter;
    S setter;
    V Get(const Component& c) const { return (static_cast<const H&>(c).*getter)(); }
    void Set(Component& c, V v) const { (static_cast<H&>(c).*setter)(std::move(v)); }
};

template <class V, class A>
struct ReadInto {
    A access;
    std::string name;
    void operator()(Component& c, const nlohmann::json& j, TemplateContext& ctx, bool checked) const {
        access.Set(c, ReadValue<V>(j, name, checked, ctx));
    }
};
template <class A>
struct CopyValueOf {
    A access;
    void operator()(const Component& from, Component& to) const { access.Set(to, access.Get(from)); }
};
template <class V, class A>
struct CopyReferenceOf {
    A access;
    void operator()(const Component& from, Component& to, const ObjectCopyMap& map) const {
        access.Set(to, MapReferences<V>(access.Get(from), map));
    }
};
template <class V, class A>
struct DumpOf {
    A access;
    nlohmann::json operator()(const Component& c, const ComponentFields::TargetName& targetName) const {
        return Dump<V>(access.Get(c), targetName);
    }
};

}  // namespace fields

// The builder that C::DescribeFields fills, and the registration made from it.
template <class C>
class FieldList {
public:
    using ReadHook = std::function<void(C&, const nlohmann::json& value, TemplateContext&)>;
    using CopyHook = std::function<void(const C& from, C& to, const ObjectCopyMap&)>;

    // Per-field steps that replace the generic ones: a read hook for a field whose template
    // form is special (an enum by name, a list of calls), a copy hook for a custom field.
    class Hooks {
    public:
        Hooks& Read(const std::string& field, ReadHook hook) {
            reads_[field] = std::move(hook);
            return *this;
        }
        Hooks& Copy(const std::string& field, CopyHook hook) {
            copies_[field] = std::move(hook);
            return *this;
        }

    private:
        friend class FieldList;
        std::map<std::string, ReadHook> reads_;
        std::map<std::string, CopyHook> copies_;
    };

    struct Registration {
        Hooks hooks{};
        ComponentFields::Options options{};
        // The copier is registered elsewhere (the toolkit's own); the description says what it carries.
        bool copierElsewhere = false;
        // How templates make the component, when not by adding a new one (a transform kind replaces
        // the transform); it returns a C.
        ComponentRegistry::Factory factory{};
    };

    // The description of C, hooks applied.
    static std::shared_ptr<const ComponentFields> Describe(const std::string& typeName, const Registration& how) {
        FieldList list(how.hooks);
        C::DescribeFields(list);
        list.CheckHooksUsed(typeName);
        return std::make_shared<const ComponentFields>(typeName, typeid(C), std::move(list.fields_), how.options,
                                                       [](Component& c) -> void* { return static_cast<C*>(&c); });
    }

    // Registers C's template reader and, when it copies anything, its copier; records the description.
    static std::shared_ptr<const ComponentFields> Register(const std::string& typeName, Registration how = {}) {
        auto described = Describe(typeName, how);
        ComponentRegistry::FieldReader reader = [described](Component& c, const nlohmann::json& j,
                                                            TemplateContext& ctx) { described->Read(c, j, ctx); };
        if (how.factory) ComponentRegistry::Instance().Register(typeName, how.factory, std::move(reader));
        else ComponentRegistry::Instance().Register<C>(typeName, std::move(reader));
        if (described->Copied() && !how.copierElsewhere) RegisterCopier(described);
        ComponentFields::Add(described);
        return described;
    }

    // Copies C as `described` says (for a kind whose copier is registered apart from its reader).
    static void RegisterCopier(const std::shared_ptr<const ComponentFields>& described) {
        ObjectCopy::Register<C>(
            [described](const C& from, C& to) { described->CopyValues(from, to); },
            [described](const C& from, C& to, const ObjectCopyMap& map) { described->CopyReferences(from, to, map); });
    }

    // A data member.
    template <class V, class B>
    void Field(const char* name, V B::*member, FieldUse uses) {
        static_assert(std::is_base_of_v<B, C>);
        Add<V>(name, uses, fields::Member<fields::Host<C, B>, V, B>{member});
    }
    // A getter/setter pair.
    template <class R, class B, class S, class P>
    void Property(const char* name, R (B::*getter)() const, S (B::*setter)(P), FieldUse uses) {
        static_assert(std::is_base_of_v<B, C>);
        using V = std::remove_cvref_t<R>;
        Add<V>(name, uses, fields::Accessors<fields::Host<C, B>, V, R (B::*)() const, S (B::*)(P)>{getter, setter});
    }
    // A field without a member of its own, read and copied by hooks.
    void Custom(const char* name, FieldUse uses) {
        ComponentFields::Field f;
        f.name = name;
        f.uses = uses;
        f.custom = true;
        if (Uses(uses, FieldUse::Template)) f.read = TakeReadHook(name, true);
        if (Uses(uses, FieldUse::Copy)) f.copyReference = TakeCopyHook(name);
        fields_.push_back(std::move(f));
    }

private:
    explicit FieldList(const Hooks& hooks) : hooks_(hooks) {}

    template <class V, class Access>
    void Add(const char* name, FieldUse uses, Access access) {
        ComponentFields::Field f;
        f.name = name;
        f.uses = uses;
        f.reference = fields::Kind<V>::reference;
        f.type = fields::TypeOf<V>();
        if constexpr (fields::Kind<V>::list) f.element = fields::TypeOf<typename fields::Kind<V>::Element>();
        f.accepts = fields::Accepts<V>();
        if (Uses(uses, FieldUse::Template)) {
            if (auto hook = TakeReadHook(name, !fields::kReadable<V>)) f.read = std::move(hook);
            else if constexpr (fields::kReadable<V>) f.read = fields::ReadInto<V, Access>{access, name};
        }
        if (Uses(uses, FieldUse::Copy) && hooks_.copies_.count(name)) {
            f.copyReference = TakeCopyHook(name);
        } else if (Uses(uses, FieldUse::Copy)) {
            if constexpr (!std::is_copy_constructible_v<V>)
                throw std::logic_error(std::string("field ") + name + " cannot be copied without a hook");
            else if constexpr (fields::Kind<V>::reference) f.copyReference = fields::CopyReferenceOf<V, Access>{access};
            else f.copyValue = fields::CopyValueOf<Access>{access};
        }
        if constexpr (fields::kReadable<V>) f.dump = fields::DumpOf<V, Access>{access};
        fields_.push_back(std::move(f));
    }

    // The field's read hook, as the type-erased reader; `required` when nothing generic reads it.
    std::function<void(Component&, const nlohmann::json&, TemplateContext&, bool)> TakeReadHook(const char* name,
                                                                                                bool required) {
        auto it = hooks_.reads_.find(name);
        if (it == hooks_.reads_.end()) {
            if (required)
                throw std::logic_error(std::string("field ") + name +
                                       " is read from templates by a hook it was not given");
            return {};
        }
        used_.push_back(name);
        return [hook = it->second](Component& c, const nlohmann::json& j, TemplateContext& ctx, bool) {
            hook(static_cast<C&>(c), j, ctx);
        };
    }
    std::function<void(const Component&, Component&, const ObjectCopyMap&)> TakeCopyHook(const char* name) {
        auto it = hooks_.copies_.find(name);
        if (it == hooks_.copies_.end())
            throw std::logic_error(std::string("field ") + name + " is copied by a hook it was not given");
        used_.push_back(name);
        return [hook = it->second](const Component& from, Component& to, const ObjectCopyMap& map) {
            hook(static_cast<const C&>(from), static_cast<C&>(to), map);
        };
    }
    // A hook for a field the description does not name is a typo.
    void CheckHooksUsed(const std::string& typeName) const {
        auto named = [this](const std::string& n) {
            for (const auto& u : used_)
                if (u == n) return true;
            return false;
        };
        for (const auto& [n, hook] : hooks_.reads_)
            if (!named(n)) throw std::logic_error(typeName + ": a read hook for no described field " + n);
        for (const auto& [n, hook] : hooks_.copies_)
            if (!named(n)) throw std::logic_error(typeName + ": a copy hook for no described field " + n);
    }

    const Hooks& hooks_;
    std::vector<ComponentFields::Field> fields_;
    std::vector<std::string> used_;
};

}  // namespace platform::engine
