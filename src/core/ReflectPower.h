#pragma once
#include <any>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/ReflectType.h"

namespace CommonTools::Runtime {

// Reaches the non-public members of a type by name, over the member descriptions its class
// declares (ReflectType). Public members are not found. A member that is not found writes
// "<name> 反射失败" to the engine's error log and gives none (a setter changes nothing);
// failures inside the member reach the caller. A value is std::any; none is an empty one.
class ReflectPower {
public:
    static const FieldInfo* GetField(const std::string& reflectName, const ReflectType& classType);
    static const FieldInfo* GetStaticField(const std::string& reflectName, const ReflectType& classType);
    static const PropertyInfo* GetProperty(const std::string& reflectName, const ReflectType& classType);
    static const PropertyInfo* GetStaticProperty(const std::string& reflectName, const ReflectType& classType);

    static std::any GetFieldValue(const std::string& reflectName, const ReflectType& classType,
                                  const ReflectTarget& instance);
    static void SetFieldValue(const std::string& reflectName, const ReflectType& classType,
                              const ReflectTarget& instance, const std::any& value);
    static std::any GetStaticFieldValue(const std::string& reflectName, const ReflectType& classType);
    static void SetStaticFieldValue(const std::string& reflectName, const ReflectType& classType,
                                    const std::any& value);
    static std::any GetPropertyValue(const std::string& reflectName, const ReflectType& classType,
                                     const ReflectTarget& instance);
    static void SetPropertyValue(const std::string& reflectName, const ReflectType& classType,
                                 const ReflectTarget& instance, const std::any& value);
    static std::any GetStaticPropertyValue(const std::string& reflectName, const ReflectType& classType);
    static void SetStaticPropertyValue(const std::string& reflectName, const ReflectType& classType,
                                       const std::any& value);

    static std::any InvokeMethod(const std::string& reflectName, const ReflectType& classType,
                                 const ReflectTarget& instance, const std::vector<std::any>& parameters);
    // Without parameter types the method is chosen by name alone (several overloads: an
    // AmbiguousMatchException); with them, the overload of exactly those types.
    static std::any InvokeStaticMethod(const std::string& reflectName, const ReflectType& classType,
                                       const std::optional<std::vector<std::type_index>>& parameterTypes,
                                       const std::vector<std::any>& parameters);

    // Typed forms: none gives T's default; a value of another type is a std::bad_any_cast.
    template <class T>
    static T GetFieldValue(const std::string& reflectName, const ReflectType& classType,
                           const ReflectTarget& instance) {
        return As<T>(GetFieldValue(reflectName, classType, instance));
    }
    template <class T>
    static T GetPropertyValue(const std::string& reflectName, const ReflectType& classType,
                              const ReflectTarget& instance) {
        return As<T>(GetPropertyValue(reflectName, classType, instance));
    }
    template <class T>
    static T GetStaticFieldValue(const std::string& reflectName, const ReflectType& classType) {
        return As<T>(GetStaticFieldValue(reflectName, classType));
    }
    template <class T>
    static T GetStaticPropertyValue(const std::string& reflectName, const ReflectType& classType) {
        return As<T>(GetStaticPropertyValue(reflectName, classType));
    }
    template <class T>
    static T InvokeMethod(const std::string& reflectName, const ReflectType& classType, const ReflectTarget& instance,
                          const std::vector<std::any>& parameters) {
        return As<T>(InvokeMethod(reflectName, classType, instance, parameters));
    }
    template <class T>
    static T InvokeStaticMethod(const std::string& reflectName, const ReflectType& classType,
                                const std::vector<std::any>& parameters) {
        return As<T>(InvokeStaticMethod(reflectName, classType, std::nullopt, parameters));
    }
    template <class T>
    static T InvokeStaticMethod(const std::string& reflectName, const ReflectType& classType,
                                const std::vector<std::type_index>& parameterTypes,
                                const std::vector<std::any>& parameters) {
        return As<T>(InvokeStaticMethod(reflectName, classType, parameterTypes, parameters));
    }

private:
    template <class T>
    static T As(const std::any& value) {
        if (!value.has_value()) return T{};
        return std::any_cast<T>(value);
    }
};

}  // namespace CommonTools::Runtime
