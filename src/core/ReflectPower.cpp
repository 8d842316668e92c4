/*
 * Resolves a member name against a ReflectType, then reads, writes or calls what was found. The
 * lookups ask for non-public access and one kind, instance or static, and their result passes
 * through Reported, which logs a miss and returns the pointer unchanged. The value and invoke
 * methods turn a null description into an empty std::any or into no write at all, while exceptions
 * thrown by the lookup or the member pass through.
 */
#include "core/ReflectPower.h"

#include "platform/engine/EngineLog.h"

namespace CommonTools::Runtime {

namespace {
// The isStatic argument of the Find calls. It must equal the member's own flag, so an instance
// lookup does not find a static member of the same name.
constexpr bool kInstance = false;
constexpr bool kStatic = true;

template <class Info>
const Info* Reported(const Info* found, const std::string& reflectName) {
    if (!found) platform::engine::EngineLog::Error(reflectName + " 反射失败");
    return found;
}
}  // namespace

// The result points into classType's field list, so it is valid only while that description lives
// and gains no more fields.
const FieldInfo* ReflectPower::GetField(const std::string& reflectName, const ReflectType& classType) {
    return Reported(classType.FindField(reflectName, kInstance, MemberAccess::NonPublic), reflectName);
}

const FieldInfo* ReflectPower::GetStaticField(const std::string& reflectName, const ReflectType& classType) {
    return Reported(classType.FindField(reflectName, kStatic, MemberAccess::NonPublic), reflectName);
}

// Finding a property says nothing about its accessors: a read-only one is found here and fails
// only when it is written.
const PropertyInfo* ReflectPower::GetProperty(const std::string& reflectName, const ReflectType& classType) {
    return Reported(classType.FindProperty(reflectName, kInstance, MemberAccess::NonPublic), reflectName);
}

const PropertyInfo* ReflectPower::GetStaticProperty(const std::string& reflectName, const ReflectType& classType) {
    return Reported(classType.FindProperty(reflectName, kStatic, MemberAccess::NonPublic), reflectName);
}

std::any ReflectPower::GetFieldValue(const std::string& reflectName, const ReflectType& classType,
                                     const ReflectTarget& instance) {
    // The instance must be of exactly the class that declared the field, or GetValue throws
    // ReflectArgumentError.
    const FieldInfo* field = GetField(reflectName, classType);
    return field ? field->GetValue(instance) : std::any();
}

void ReflectPower::SetFieldValue(const std::string& reflectName, const ReflectType& classType,
                                 const ReflectTarget& instance, const std::any& value) {
    // The value must hold exactly the field's type: an int given to a float field throws and
    // leaves the field as it was.
    if (const FieldInfo* field = GetField(reflectName, classType)) field->SetValue(instance, value);
}

std::any ReflectPower::GetStaticFieldValue(const std::string& reflectName, const ReflectType& classType) {
    const FieldInfo* field = GetStaticField(reflectName, classType);
    // GetValue's default argument is an empty target, which fields declared with StaticField
    // ignore.
    return field ? field->GetValue() : std::any();
}

void ReflectPower::SetStaticFieldValue(const std::string& reflectName, const ReflectType& classType,
                                       const std::any& value) {
    if (const FieldInfo* field = GetStaticField(reflectName, classType)) field->SetValue({}, value);
}

std::any ReflectPower::GetPropertyValue(const std::string& reflectName, const ReflectType& classType,
                                        const ReflectTarget& instance) {
    const PropertyInfo* property = GetProperty(reflectName, classType);
    return property ? property->GetValue(instance) : std::any();
}

void ReflectPower::SetPropertyValue(const std::string& reflectName, const ReflectType& classType,
                                    const ReflectTarget& instance, const std::any& value) {
    // A read-only property counts as found, so nothing is logged for it; SetValue throws
    // ReflectArgumentError.
    if (const PropertyInfo* property = GetProperty(reflectName, classType)) property->SetValue(instance, value);
}

std::any ReflectPower::GetStaticPropertyValue(const std::string& reflectName, const ReflectType& classType) {
    const PropertyInfo* property = GetStaticProperty(reflectName, classType);
    return property ? property->GetValue() : std::any();
}

void ReflectPower::SetStaticPropertyValue(const std::string& reflectName, const ReflectType& classType,
                                          const std::any& value) {
    if (const PropertyInfo* property = GetStaticProperty(reflectName, classType)) property->SetValue({}, value);
}

std::any ReflectPower::InvokeMethod(const std::string& reflectName, const ReflectType& classType,
                                    const ReflectTarget& instance, const std::vector<std::any>& parameters) {
    // The method is chosen by name alone. Two non-public instance overloads throw
    // AmbiguousMatchException inside FindMethod, before Reported can log.
    const MethodInfo* method =
        Reported(classType.FindMethod(reflectName, kInstance, MemberAccess::NonPublic), reflectName);
    // A void method also gives an empty std::any, so an empty result alone does not tell a
    // completed call from a method that was not found.
    return method ? method->Invoke(instance, parameters) : std::any();
}

std::any ReflectPower::InvokeStaticMethod(const std::string& reflectName, const ReflectType& classType,
                                          const std::optional<std::vector<std::type_index>>& parameterTypes,
                                          const std::vector<std::any>& parameters) {
    // No list and an empty list differ. With overloads f() and f(int), std::nullopt throws
    // AmbiguousMatchException, while an empty vector picks f().
    const MethodInfo* method =
        parameterTypes ? classType.FindMethod(reflectName, kStatic, MemberAccess::NonPublic, *parameterTypes)
                       : classType.FindMethod(reflectName, kStatic, MemberAccess::NonPublic);
    method = Reported(method, reflectName);
    return method ? method->Invoke({}, parameters) : std::any();
}

}  // namespace CommonTools::Runtime
