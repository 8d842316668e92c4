/*
 * Turns a captured exception into text by rethrowing it and reading its type inside the handler.
 */
#include "core/ExceptionText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace {
std::string Demangle(const char* name) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // Falls back to the raw type name when demangling fails.
    std::string text = status == 0 && demangled ? demangled : name;
    std::free(demangled);
    return text;
}
}  // namespace

std::string ExceptionText(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // typeid on the reference gives the thrown type, not std::exception.
        return Demangle(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        // Values outside the std::exception family have no message, so only their type is named.
        const std::type_info* type = abi::__cxa_current_exception_type();
        return type ? Demangle(type->name()) + ": unknown exception" : std::string("unknown exception");
    }
}
