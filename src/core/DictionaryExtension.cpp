/*
 * Strict whole-text integer parsing behind ToInt and ToLong, which share one template and differ
 * only in the result type. Failures are not reported apart from the default value.
 */
#include "core/DictionaryExtension.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace {
template <class I>
I Parse(const std::optional<std::string>& str, I defaultValue) {
    if (!str) return defaultValue;
    std::string_view s = *str;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    // std::from_chars takes a minus but no plus, so the plus is removed by hand; "+-5" is refused
    // here, since it would otherwise parse as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return defaultValue;
    }
    if (s.empty()) return defaultValue;
    I value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Rejects trailing characters, as in "12a", and numbers too large for the type, such as
    // "2147483648" for a 32-bit int.
    if (ec != std::errc() || end != s.data() + s.size()) return defaultValue;
    return value;
}
}  // namespace

int DictionaryExtension::ToInt(const std::optional<std::string>& str, int defaultValue) {
    return Parse<int>(str, defaultValue);
}
int64_t DictionaryExtension::ToLong(const std::optional<std::string>& str, int64_t defaultValue) {
    return Parse<int64_t>(str, defaultValue);
}
