/*
 * Holds the switches that change how messages are encoded and decoded, each with its starting
 * value as a member initialiser. Set turns an option name into one field assignment, so options
 * that share a field replace one another and the others stay independent.
 */
#pragma once
#include <string_view>

namespace platform::script {

// The switches of pb.option.
struct PbOptions {
    enum class Int64 { Number, String, HexString };
    // Auto: proto3 messages as Copy, the others as None
    enum class Defaults { Auto, None, Copy, Metatable };

    bool enumAsName = true;
    // Three option names write this one field, so the last call wins: int64_as_string followed by
    // int64_as_number leaves Number.
    Int64 int64 = Int64::Number;
    // The four default-value names share this field in the same way; auto_default_values returns
    // it to the starting state.
    Defaults defaults = Defaults::Auto;
    bool encodeDefaults = false;
    bool encodeOrder = false;
    bool decodeDefaultArray = false;
    bool decodeDefaultMessage = false;
    bool decodeHooks = false;
    bool encodeHooks = false;

    // Applies a named option; false when the name is not one of the module's.
    bool Set(std::string_view name) {
        // Names are compared whole and case-sensitively. An unknown name falls through to the last
        // branch and leaves every field as it was.
        if (name == "enum_as_name") enumAsName = true;
        else if (name == "enum_as_value") enumAsName = false;
        else if (name == "int64_as_number") int64 = Int64::Number;
        else if (name == "int64_as_string") int64 = Int64::String;
        else if (name == "int64_as_hexstring") int64 = Int64::HexString;
        else if (name == "auto_default_values") defaults = Defaults::Auto;
        else if (name == "no_default_values") defaults = Defaults::None;
        else if (name == "use_default_values") defaults = Defaults::Copy;
        else if (name == "use_default_metatable") defaults = Defaults::Metatable;
        else if (name == "encode_default_values") encodeDefaults = true;
        else if (name == "no_encode_default_values") encodeDefaults = false;
        else if (name == "encode_order") encodeOrder = true;
        else if (name == "no_encode_order") encodeOrder = false;
        else if (name == "decode_default_array") decodeDefaultArray = true;
        else if (name == "no_decode_default_array") decodeDefaultArray = false;
        else if (name == "decode_default_message") decodeDefaultMessage = true;
        else if (name == "no_decode_default_message") decodeDefaultMessage = false;
        else if (name == "enable_hooks") decodeHooks = true;
        else if (name == "disable_hooks") decodeHooks = false;
        else if (name == "enable_enchooks") encodeHooks = true;
        else if (name == "disable_enchooks") encodeHooks = false;
        else return false;
        return true;
    }
};

}  // namespace platform::script
