#pragma once
// Binds the script fields of a described component (see platform/engine/ComponentFields.h):
//
//     platform::script::BindFields(env.BindClass<ButtonEx>("ButtonEx").Base<Component>())
//         .Method("OnPointerDown", ...);
#include "platform/engine/templates/FieldUse.h"
#include "platform/script/ClassBinder.h"

namespace platform::script {

// The visitor C::DescribeFields fills to bind: a script field reads (and, unless read-only,
// writes) as a property of its name; other fields and custom ones are not bound here.
template <class C>
class FieldBinder {
public:
    using FieldUse = platform::engine::FieldUse;

    explicit FieldBinder(ClassBinder<C>& binder) : binder_(binder) {}

    template <class V, class B>
    void Field(const char* name, V B::*member, FieldUse uses) {
        if (!platform::engine::Uses(uses, FieldUse::Script)) return;
        if (platform::engine::Uses(uses, FieldUse::ReadOnly))
            binder_.Property(name, [member](C* c) -> V { return c->*member; });
        else binder_.Field(name, member);
    }
    template <class R, class B, class S, class P>
    void Property(const char* name, R (B::*getter)() const, S (B::*setter)(P), FieldUse uses) {
        if (!platform::engine::Uses(uses, FieldUse::Script)) return;
        if (platform::engine::Uses(uses, FieldUse::ReadOnly)) binder_.Property(name, getter);
        else binder_.Property(name, getter, setter);
    }
    void Custom(const char*, FieldUse) {}

private:
    ClassBinder<C>& binder_;
};

template <class C>
ClassBinder<C>& BindFields(ClassBinder<C>& binder) {
    FieldBinder<C> fields(binder);
    C::DescribeFields(fields);
    return binder;
}

}  // namespace platform::script
