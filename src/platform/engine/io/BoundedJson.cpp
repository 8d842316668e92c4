/*
 * Parses JSON only after a linear scan has shown that its nesting stays within the limit. Parse
 * reports both excess depth and syntax errors as JsonTextError, and TryParse turns that exception
 * into a discarded value.
 */
#include "platform/engine/io/BoundedJson.h"

namespace platform::engine {

int BoundedJson::NestingDepth(std::string_view text, int stopAfter) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // An escaped character cannot end the string, so brackets after \" still count as
            // text.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) deepest = depth;
                // One level past the limit settles the answer, so the rest is not scanned.
                if (deepest > stopAfter) return deepest;
                break;
            case ']':
            case '}':
                // Clamped at zero so that stray closers cannot offset later openers: "]][[" counts
                // as 2, not 0.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

nlohmann::json BoundedJson::Parse(std::string_view text, int maxDepth) {
    if (NestingDepth(text, maxDepth) > maxDepth)
        throw JsonTextError("JSON text nests deeper than " + std::to_string(maxDepth) + " levels");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw JsonTextError(std::string("invalid JSON: ") + e.what());
    }
}

nlohmann::json BoundedJson::TryParse(std::string_view text, std::string* error, int maxDepth) {
    try {
        return Parse(text, maxDepth);
    } catch (const JsonTextError& e) {
        if (error) *error = e.what();
        // Callers must test is_discarded(), since a valid text may itself be null.
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
}

}  // namespace platform::engine
