#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/TextBuilder.h"

// Display width of a text and cutting a text to a width, counted as the system's UTF-16
// texts count: each unit below 0x80 is 1 wide, every other unit 2 (a character outside the
// basic plane, two units, is 4). Input is UTF-8, decoded into code points.
class StringUtils {
public:
    static constexpr size_t kSBMaxSize = 512;

    static int GetTextLength(const std::optional<std::string>& text);
    // The longest proper prefix whose width does not exceed `length`; never splits a character.
    static std::optional<std::string> Trim(const std::optional<std::string>& text, int length);
    // Above kSBMaxSize a builder of its own; otherwise the shared builder, emptied (main thread).
    static std::shared_ptr<TextBuilder> GetStringBuilder(size_t capacity);
};
