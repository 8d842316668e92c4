/*
 * Searches a ReflectType's member lists and guards property access against a missing getter or
 * setter. The searches are linear scans in order of declaration that need name, kind and access to
 * agree, and they return a pointer into the list or null.
 */
#include "core/ReflectType.h"

namespace CommonTools::Runtime {

std::any PropertyInfo::GetValue(const ReflectTarget& target) const {
    // Calling an empty std::function would throw std::bad_function_call; the check reports a
    // write-only property as a ReflectArgumentError instead.
    if (!get) throw ReflectArgumentError("Property get method not found.");
    return get(target);
}

void PropertyInfo::SetValue(const ReflectTarget& target, const std::any& value) const {
    if (!set) throw ReflectArgumentError("Property set method not found.");
    set(target, value);
}

namespace {
template <class Info>
const Info* FindOne(const std::vector<Info>& members, const std::string& name, bool isStatic, MemberAccess access) {
    // The first match wins, so a later member with the same name, kind and access is not reached
    // by this lookup.
    for (const Info& member : members)
        if (member.name == name && member.isStatic == isStatic && member.access == access) return &member;
    return nullptr;
}
}  // namespace

const FieldInfo* ReflectType::FindField(const std::string& name, bool isStatic, MemberAccess access) const {
    return FindOne(fields_, name, isStatic, access);
}

const PropertyInfo* ReflectType::FindProperty(const std::string& name, bool isStatic, MemberAccess access) const {
    return FindOne(properties_, name, isStatic, access);
}

const MethodInfo* ReflectType::FindMethod(const std::string& name, bool isStatic, MemberAccess access) const {
    const MethodInfo* found = nullptr;
    for (const MethodInfo& method : methods_) {
        if (method.name != name || method.isStatic != isStatic || method.access != access) continue;
        // The scan goes on after a match just to detect a second one. A static and an instance
        // method of one name do not clash, as the filter above drops the other kind.
        if (found) throw AmbiguousMatchException("Ambiguous match found for " + name + ".");
        found = &method;
    }
    return found;
}

const MethodInfo* ReflectType::FindMethod(const std::string& name, bool isStatic, MemberAccess access,
                                          const std::vector<std::type_index>& parameterTypes) const {
    for (const MethodInfo& method : methods_)
        if (method.name == name && method.isStatic == isStatic && method.access == access &&
            method.parameterTypes == parameterTypes)
            return &method;
    return nullptr;
}

}  // namespace CommonTools::Runtime
