/*
 * Describes a class's members at run time, so that they can be read, written and called by name
 * with values held in std::any. DeclareMembers calls the chained builder functions, which wrap
 * member and function pointers in closures and store them as FieldInfo, PropertyInfo or
 * MethodInfo. A later access passes a ReflectTarget and std::any values to such a closure, which
 * checks the object through As and the values through ValueAs before it touches the member. Types
 * must match exactly, with no conversion.
 */
#pragma once
#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace CommonTools::Runtime {

// A call through a member description with the wrong target, argument count or value type.
class ReflectArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A method name that stands for several overloads where no parameter types choose one.
class AmbiguousMatchException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Access is a label given at declaration, not something read from the C++ class. The builders
// default to NonPublic, and lookups compare the label for equality.
enum class MemberAccess { Public, NonPublic };

// The object a member is read on or called on: a typed pointer, checked against the member's
// class. A default one is no object (for static members).
class ReflectTarget {
public:
    ReflectTarget() = default;
    // typeid(C) records the type the caller's expression has, not the dynamic type: a derived
    // object passed through a Base& counts as Base. Only the address is kept, so the object must
    // outlive the target.
    template <class C>
    ReflectTarget(C& object) : type_(typeid(C)), object_(&object) {}  // NOLINT: implicit by design
    template <class C>
    ReflectTarget(C* object) : type_(typeid(C)), object_(object) {}  // NOLINT: implicit by design

    template <class C>
    C& As() const {
        // This check comes first so that a missing object is told apart from a wrong one. A null
        // pointer passed as target ends here too, whatever its type.
        if (!object_) throw ReflectArgumentError("Non-static member requires a target.");
        // The cast from void* is valid only back to the stored type, so the types must be
        // identical. A target made from a Derived& therefore fails for a member declared on Base.
        if (type_ != std::type_index(typeid(C))) throw ReflectArgumentError("Object does not match target type.");
        return *static_cast<C*>(object_);
    }

private:
    std::type_index type_ = typeid(void);
    void* object_ = nullptr;
};

// Field and StaticField fill both closures, so GetValue and SetValue call them without a check.
// Reading gives a copy, and changing that copy leaves the field alone.
struct FieldInfo {
    std::string name;
    bool isStatic = false;
    MemberAccess access = MemberAccess::NonPublic;
    std::function<std::any(const ReflectTarget&)> get;
    std::function<void(const ReflectTarget&, const std::any&)> set;

    std::any GetValue(const ReflectTarget& target = {}) const { return get(target); }
    void SetValue(const ReflectTarget& target, const std::any& value) const { set(target, value); }
};

// The builders always supply get, but set stays empty when no setter is given.
struct PropertyInfo {
    std::string name;
    bool isStatic = false;
    MemberAccess access = MemberAccess::NonPublic;
    std::function<std::any(const ReflectTarget&)> get;               // empty: write-only
    std::function<void(const ReflectTarget&, const std::any&)> set;  // empty: read-only

    std::any GetValue(const ReflectTarget& target = {}) const;
    void SetValue(const ReflectTarget& target, const std::any& value) const;
};

struct MethodInfo {
    std::string name;
    bool isStatic = false;
    MemberAccess access = MemberAccess::NonPublic;
    // Decayed types in order of declaration: a parameter const std::string& is listed as
    // std::string. Overload lookup compares the whole list.
    std::vector<std::type_index> parameterTypes;
    std::function<std::any(const ReflectTarget&, const std::vector<std::any>&)> call;

    std::any Invoke(const ReflectTarget& target, const std::vector<std::any>& parameters) const {
        return call(target, parameters);
    }
};

// The run-time description of a class's members, by name. A class C declares its members
// in a static function `static void DeclareMembers(ReflectType&)`; `Of<C>()` builds the
// description once (thread-safe) and it never changes afterwards.
class ReflectType {
public:
    template <class C>
    static const ReflectType& Of() {
        // The local static is built on the first call, once for each C. DeclareMembers must not
        // call Of for its own class, because re-entering the initialization of a local static is
        // undefined behaviour.
        static const ReflectType type = Build<C>();
        return type;
    }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    template <class C, class V>
    ReflectType& Field(std::string name, V C::*member, MemberAccess access = MemberAccess::NonPublic) {
        FieldInfo field{std::move(name), false, access, {}, {}};
        // The closure holds the member pointer and no object, so one description serves all
        // instances of C. V must be copyable to fit in a std::any.
        field.get = [member](const ReflectTarget& target) { return std::any(target.As<C>().*member); };
        // The name is copied into the closure for error messages, since field itself is moved into
        // the list below.
        field.set = [member, fieldName = field.name](const ReflectTarget& target, const std::any& value) {
            target.As<C>().*member = ValueAs<V>(value, fieldName);
        };
        fields_.push_back(std::move(field));
        return *this;
    }

    // The variable is reached through its raw pointer at each access, so it must live as long as
    // the description, which Of keeps until the program ends.
    template <class V>
    ReflectType& StaticField(std::string name, V* variable, MemberAccess access = MemberAccess::NonPublic) {
        FieldInfo field{std::move(name), true, access, {}, {}};
        field.get = [variable](const ReflectTarget&) { return std::any(*variable); };
        field.set = [variable, fieldName = field.name](const ReflectTarget&, const std::any& value) {
            *variable = ValueAs<V>(value, fieldName);
        };
        fields_.push_back(std::move(field));
        return *this;
    }

    // A getter `V (C::*)() const` and, for a writable property, a setter `void (C::*)(V)`.
    template <class C, class V, class S = std::nullptr_t>
    ReflectType& Property(std::string name, V (C::*getter)() const, S setter = nullptr,
                          MemberAccess access = MemberAccess::NonPublic) {
        // To give an access without a setter, pass nullptr in the setter's place: S is then
        // std::nullptr_t, just as when the argument is left out.
        PropertyInfo property{std::move(name), false, access, {}, {}};
        property.get = [getter](const ReflectTarget& target) { return std::any((target.As<C>().*getter)()); };
        // For a property without a setter this branch is not compiled, which matters because
        // nullptr could not be called. set stays empty and SetValue throws.
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            // V may be a reference when the getter returns one. For const std::string& the decayed
            // type is std::string, and that is what the value must hold.
            property.set = [setter, propertyName = property.name](const ReflectTarget& target, const std::any& value) {
                (target.As<C>().*setter)(ValueAs<std::decay_t<V>>(value, propertyName));
            };
        }
        properties_.push_back(std::move(property));
        return *this;
    }

    template <class V, class S = std::nullptr_t>
    ReflectType& StaticProperty(std::string name, V (*getter)(), S setter = nullptr,
                                MemberAccess access = MemberAccess::NonPublic) {
        PropertyInfo property{std::move(name), true, access, {}, {}};
        property.get = [getter](const ReflectTarget&) { return std::any(getter()); };
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            // S is a free template parameter, so the setter can be any copyable callable that
            // accepts the value; its result is ignored.
            property.set = [setter, propertyName = property.name](const ReflectTarget&, const std::any& value) {
                setter(ValueAs<std::decay_t<V>>(value, propertyName));
            };
        }
        properties_.push_back(std::move(property));
        return *this;
    }

    // R and A are deduced from the pointer, so an overloaded C++ method needs a cast to choose
    // one. Declaring several overloads under one name is allowed; lookup by parameter types then
    // tells them apart.
    template <class C, class R, class... A>
    ReflectType& Method(std::string name, R (C::*method)(A...), MemberAccess access = MemberAccess::NonPublic) {
        return AddMethod<R, A...>(std::move(name), false, access,
                                  [method](const ReflectTarget& target, auto&&... args) {
                                      return (target.As<C>().*method)(std::forward<decltype(args)>(args)...);
                                  });
    }

    // A pointer to a const method is a different type, so it needs its own overload; the rest
    // works alike.
    template <class C, class R, class... A>
    ReflectType& Method(std::string name, R (C::*method)(A...) const, MemberAccess access = MemberAccess::NonPublic) {
        return AddMethod<R, A...>(std::move(name), false, access,
                                  [method](const ReflectTarget& target, auto&&... args) {
                                      return (target.As<C>().*method)(std::forward<decltype(args)>(args)...);
                                  });
    }

    template <class R, class... A>
    ReflectType& StaticMethod(std::string name, R (*function)(A...), MemberAccess access = MemberAccess::NonPublic) {
        // The lambda takes the target only to fit the common call shape and ignores it.
        return AddMethod<R, A...>(std::move(name), true, access, [function](const ReflectTarget&, auto&&... args) {
            return function(std::forward<decltype(args)>(args)...);
        });
    }

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<PropertyInfo>& properties() const { return properties_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }

    // Lookups by name among the members of one access and one kind (instance or static).
    const FieldInfo* FindField(const std::string& name, bool isStatic, MemberAccess access) const;
    const PropertyInfo* FindProperty(const std::string& name, bool isStatic, MemberAccess access) const;
    // Throws AmbiguousMatchException when several methods carry the name.
    const MethodInfo* FindMethod(const std::string& name, bool isStatic, MemberAccess access) const;
    // The overload whose parameter types are exactly the given ones.
    const MethodInfo* FindMethod(const std::string& name, bool isStatic, MemberAccess access,
                                 const std::vector<std::type_index>& parameterTypes) const;

    template <class V>
    static V ValueAs(const std::any& value, const std::string& memberName) {
        // The pointer form of any_cast gives null on a mismatch instead of throwing, which lets
        // the error name the member. The match is exact: a string literal stored as const char*
        // does not serve for std::string, and an empty std::any fails as well.
        if (const V* typed = std::any_cast<V>(&value)) return *typed;
        throw ReflectArgumentError("Value of type " + std::string(value.type().name()) + " cannot be converted for " +
                                   memberName + ".");
    }

private:
    template <class C>
    static ReflectType Build() {
        ReflectType type;
        // The default name is set before DeclareMembers runs, so the class can replace it with
        // SetName.
        type.SetName(typeid(C).name());
        C::DeclareMembers(type);
        return type;
    }

    template <class R, class... A, class F>
    ReflectType& AddMethod(std::string name, bool isStatic, MemberAccess access, F invoke) {
        // Arguments are copied into a temporary tuple, so a write through a non-const reference
        // would be lost to the caller. Such methods are refused at compile time.
        static_assert(((!std::is_lvalue_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>)&&...),
                      "reflected methods take their arguments by value or const reference");
        MethodInfo method{std::move(name), isStatic, access, {std::type_index(typeid(std::decay_t<A>))...}, {}};
        method.call = [invoke, methodName = method.name](const ReflectTarget& target,
                                                         const std::vector<std::any>& args) {
            // The count is checked before CallWith indexes args, which keeps args[I] in range. C++
            // default arguments do not apply: f(int, int = 2) still needs two values.
            if (args.size() != sizeof...(A))
                throw ReflectArgumentError("Parameter count mismatch for " + methodName + ".");
            return CallWith<R, A...>(invoke, target, args, methodName, std::index_sequence_for<A...>{});
        };
        methods_.push_back(std::move(method));
        return *this;
    }

    template <class R, class... A, class F, size_t... I>
    static std::any CallWith(const F& invoke, const ReflectTarget& target, const std::vector<std::any>& args,
                             const std::string& methodName, std::index_sequence<I...>) {
        // For A = const std::string&, int, the indices are 0 and 1 and values becomes a tuple of
        // std::string and int. Braces evaluate left to right, so the first bad argument is the one
        // reported, and the method is not called unless all of them fit. The tuple lives until the
        // call returns, so const reference parameters stay valid during it.
        std::tuple<std::decay_t<A>...> values{ValueAs<std::decay_t<A>>(args[I], methodName)...};
        // A void result cannot be put in a std::any, so the call stands alone and an empty value
        // is returned.
        if constexpr (std::is_void_v<R>) {
            invoke(target, std::get<I>(values)...);
            return {};
        } else {
            // std::any stores the decayed type, so a method that returns a reference gives the
            // caller a copy.
            return std::any(invoke(target, std::get<I>(values)...));
        }
    }

    std::string name_;
    // Lookups return pointers into these vectors, and growth can move the elements. Take such
    // pointers only after the declarations are done; Of ensures this by handing out a const
    // reference to the finished description.
    std::vector<FieldInfo> fields_;
    std::vector<PropertyInfo> properties_;
    std::vector<MethodInfo> methods_;
};

}  // namespace CommonTools::Runtime
