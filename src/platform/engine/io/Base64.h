#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform::engine {

// Base64 (the standard alphabet, with padding) over the crypto library's block coder.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // The bytes a Base64 text stands for; white space between the symbols is skipped. None
    // for a text that is not Base64: a symbol outside the alphabet, a symbol after the
    // padding, more than two padding symbols, or a count of symbols that is no multiple of four.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace platform::engine
