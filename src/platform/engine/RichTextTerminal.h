#pragma once
#include <string>
#include <string_view>

namespace platform::engine {

// The log's rich-text tags (<color=#00A4FF>…</color>, <b>, <i>, <size=…>) as a terminal shows
// them: ANSI colours and styles on a terminal, nothing elsewhere. Only the stderr writer uses
// it; sinks and the log window keep the exact text.
class RichTextTerminal {
public:
    enum class Colours { None, Basic16, TrueColour };

    // What stderr can show: None when it is no terminal (or NO_COLOR is set, or TERM is
    // "dumb"), TrueColour when COLORTERM says so, else the 16 basic colours.
    static Colours StderrColours();

    // `text` with its known tags translated for `colours` (None strips them). Unknown tags
    // and stray angle brackets stay as they are.
    static std::string Render(std::string_view text, Colours colours);
};

}  // namespace platform::engine
