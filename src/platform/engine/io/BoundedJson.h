#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::engine {

// The one reader of JSON texts that come from outside (server answers, manifests, tables,
// phone-side answers). Arrays and objects may nest at most `maxDepth` levels: a deeper text
// is refused before it is parsed, since copying, comparing or writing out a deep value
// recurses once per level.
class BoundedJson {
public:
    static constexpr int DefaultMaxDepth = 64;

    // Throws JsonTextError for a text that is no JSON or nests too deeply.
    static nlohmann::json Parse(std::string_view text, int maxDepth = DefaultMaxDepth);
    // A discarded value on failure; the reason goes to `error` when given.
    static nlohmann::json TryParse(std::string_view text, std::string* error = nullptr, int maxDepth = DefaultMaxDepth);
    // The deepest nesting of arrays and objects, counted without recursion; stops counting
    // once it passes `stopAfter`.
    static int NestingDepth(std::string_view text, int stopAfter);
};

class JsonTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform::engine
