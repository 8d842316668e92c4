/*
 * Turns rich-text tags into terminal escape codes in one pass over the text. Render finds each
 * tag, the parse helpers turn a colour value into RGB, and ColourCode writes it for the chosen
 * colour mode. Terminals have no code that undoes just one nested tag, so a Style tracks what is
 * open and each closing tag resets everything, then switches the remainder back on.
 */
#include "platform/engine/RichTextTerminal.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/engine/io/HexDigit.h"

namespace platform::engine {
namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

std::optional<Rgb> ParseHex(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;  // #RRGGBB or #RRGGBBAA
    int v[6];
    for (int i = 0; i < 6; ++i) {
        // A negative digit value marks a character that is not hexadecimal, and the whole colour
        // is then refused.
        v[i] = HexDigitValue(hex[i]);
        if (v[i] < 0) return std::nullopt;
    }
    // The alpha digits must be valid but are otherwise dropped, as a terminal text colour has no
    // transparency.
    for (size_t i = 6; i < hex.size(); ++i)
        if (HexDigitValue(hex[i]) < 0) return std::nullopt;
    // Two digits make one channel: 00A4FF gives 0, 10 * 16 + 4 = 164 and 15 * 16 + 15 = 255.
    return Rgb{v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]};
}

// The colour names rich text knows.
std::optional<Rgb> ParseName(std::string_view name) {
    struct Named {
        std::string_view name;
        Rgb rgb;
    };
    static constexpr std::array<Named, 14> kNames{{
        {"black", {0, 0, 0}},
        {"white", {255, 255, 255}},
        {"red", {255, 0, 0}},
        {"green", {0, 128, 0}},
        {"lime", {0, 255, 0}},
        {"blue", {0, 0, 255}},
        {"yellow", {255, 255, 0}},
        {"cyan", {0, 255, 255}},
        {"aqua", {0, 255, 255}},
        {"magenta", {255, 0, 255}},
        {"orange", {255, 165, 0}},
        {"grey", {128, 128, 128}},
        {"gray", {128, 128, 128}},
        {"purple", {128, 0, 128}},
    }};
    // The match is exact and case-sensitive, so "Red" is not found and its tag stays in the text.
    for (const auto& n : kNames)
        if (n.name == name) return n.rgb;
    return std::nullopt;
}

std::optional<Rgb> ParseColour(std::string_view value) {
    // Accepts the value with or without double quotes; the size test keeps a lone quote from
    // counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') return ParseHex(value.substr(1));
    return ParseName(value);
}

// The 16 terminal colours as the common palette draws them; SGR codes 30–37 and 90–97.
int NearestBasic(const Rgb& c) {
    static constexpr std::array<Rgb, 16> kPalette{{
        {0, 0, 0},
        {205, 0, 0},
        {0, 205, 0},
        {205, 205, 0},
        {0, 0, 238},
        {205, 0, 205},
        {0, 205, 205},
        {229, 229, 229},
        {127, 127, 127},
        {255, 0, 0},
        {0, 255, 0},
        {255, 255, 0},
        {92, 92, 255},
        {255, 0, 255},
        {0, 255, 255},
        {255, 255, 255},
    }};
    int best = 0;
    // Negative means nothing compared yet, so the first palette entry is always taken.
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        const long dr = c.r - kPalette[i].r, dg = c.g - kPalette[i].g, db = c.b - kPalette[i].b;
        const long d = dr * dr + dg * dg + db * db;
        // Squared distance is enough for ranking. Orange (255, 165, 0) is 50² + 40² = 4100 from
        // entry 3 and 90² = 8100 from entry 11, so entry 3 wins. On a tie the earlier entry stays.
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    // Entries 0 to 7 map to codes 30 to 37 and 8 to 15 to 90 to 97: entry 3 gives 33, entry 10
    // gives 92.
    return best < 8 ? 30 + best : 90 + (best - 8);
}

std::string ColourCode(const Rgb& c, RichTextTerminal::Colours colours) {
    if (colours == RichTextTerminal::Colours::TrueColour) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "\x1b[38;2;%d;%d;%dm", c.r, c.g, c.b);
        return buf;
    }
    return "\x1b[" + std::to_string(NearestBasic(c)) + "m";
}

// Rebuilds the terminal state after a closing tag: reset, then what is still open.
struct Style {
    // Open colours, innermost last, so closing one brings back the colour around it.
    std::vector<Rgb> colours;
    // Counts of open tags, not flags: with two bold tags open, closing one leaves the text bold.
    int bold = 0;
    int italic = 0;

    std::string Restore(RichTextTerminal::Colours mode) const {
        // The reset must come first, since it would also wipe the styles added after it.
        std::string s = "\x1b[0m";
        if (bold > 0) s += "\x1b[1m";
        if (italic > 0) s += "\x1b[3m";
        if (!colours.empty()) s += ColourCode(colours.back(), mode);
        return s;
    }
};

// substr shortens the count to what is there, so a text shorter than the prefix compares unequal
// and reads nothing past its end.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

RichTextTerminal::Colours RichTextTerminal::StderrColours() {
    // Checked first, so the variable turns colours off even on a capable terminal, whatever its
    // value.
    if (std::getenv("NO_COLOR") != nullptr) return Colours::None;
    if (isatty(STDERR_FILENO) == 0) return Colours::None;
    const char* term = std::getenv("TERM");
    if (term == nullptr || std::string_view(term) == "dumb") return Colours::None;
    const char* colourTerm = std::getenv("COLORTERM");
    if (colourTerm != nullptr) {
        const std::string_view ct(colourTerm);
        if (ct == "truecolor" || ct == "24bit") return Colours::TrueColour;
    }
    return Colours::Basic16;
}

std::string RichTextTerminal::Render(std::string_view text, Colours colours) {
    std::string out;
    out.reserve(text.size());
    Style style;
    bool styled = false;
    size_t i = 0;
    while (i < text.size()) {
        // The next '>' ends the tag; without one the bracket is ordinary text and is copied like
        // any other character.
        const size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += text[i++];
            continue;
        }
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        std::string code;
        bool known = true;
        if (StartsWith(tag, "color=")) {
            if (auto rgb = ParseColour(tag.substr(6))) {
                style.colours.push_back(*rgb);
                code = ColourCode(*rgb, colours);
            } else {
                known = false;
            }
        } else if (tag == "/color") {
            // A closing tag with nothing open is still removed from the text; the counters of bold
            // and italic likewise stop at 0.
            if (!style.colours.empty()) style.colours.pop_back();
            code = style.Restore(colours);
        } else if (tag == "b") {
            ++style.bold;
            code = "\x1b[1m";
        } else if (tag == "/b") {
            if (style.bold > 0) --style.bold;
            code = style.Restore(colours);
        } else if (tag == "i") {
            ++style.italic;
            code = "\x1b[3m";
        } else if (tag == "/i") {
            if (style.italic > 0) --style.italic;
            code = style.Restore(colours);
        } else if (StartsWith(tag, "size=") || tag == "/size") {
            code.clear();  // a terminal has one size
        } else {
            known = false;
        }
        if (!known) {
            // Only the '<' is copied and scanning resumes right after it, so a real tag inside is
            // still found: in "<x<b>" the first bracket and the x stay, then <b> is recognised.
            out += text[i++];
            continue;
        }
        // In None mode the codes are built but dropped here, while the tags are still skipped.
        if (colours != Colours::None && !code.empty()) {
            out += code;
            styled = true;
        }
        i = close + 1;
    }
    // Tags left open would otherwise colour whatever the terminal prints next. Text that got no
    // code gets no reset either.
    if (styled) out += "\x1b[0m";
    return out;
}

}  // namespace platform::engine
