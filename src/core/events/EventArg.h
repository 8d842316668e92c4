#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/engine/scene/Object.h"
#include "platform/engine/scene/Ref.h"

// One untyped argument of the shared bus and of timer callbacks: nil, a flag, an integer,
// a number, a text or a host object (shared, or an engine object held weakly).
class EventArg {
public:
    using HostObject = std::shared_ptr<void>;
    using EngineObject = platform::engine::Ref<platform::engine::Object>;
    using Value = std::variant<std::monostate, bool, int64_t, double, std::string, HostObject, EngineObject>;

    EventArg() = default;
    EventArg(std::nullptr_t) {}
    EventArg(bool v) : value_(v) {}
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    EventArg(I v) : value_(static_cast<int64_t>(v)) {}
    template <class F, std::enable_if_t<std::is_floating_point_v<F>, int> = 0>
    EventArg(F v) : value_(static_cast<double>(v)) {}
    EventArg(const char* v) : value_(v ? Value(std::string(v)) : Value()) {}
    EventArg(std::string v) : value_(std::move(v)) {}
    EventArg(HostObject v) : value_(v ? Value(std::move(v)) : Value()) {}
    EventArg(platform::engine::Object* v) : value_(v ? Value(EngineObject(v)) : Value()) {}

    const Value& value() const { return value_; }
    bool IsNil() const;
    bool IsBool() const { return std::holds_alternative<bool>(value_); }
    bool IsInteger() const { return std::holds_alternative<int64_t>(value_); }
    bool IsNumber() const { return std::holds_alternative<double>(value_); }
    bool IsText() const { return std::holds_alternative<std::string>(value_); }

    bool AsBool() const { return std::get<bool>(value_); }
    int64_t AsInteger() const { return std::get<int64_t>(value_); }
    double AsNumber() const { return std::get<double>(value_); }
    const std::string& AsText() const { return std::get<std::string>(value_); }
    HostObject AsHostObject() const;
    // The engine object, or none once it is destroyed.
    platform::engine::Object* AsEngineObject() const;

private:
    Value value_;
};
