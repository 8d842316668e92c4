#pragma once

namespace platform::engine {

// Where a described component field exists (see ComponentFields.h): read from templates,
// carried by object copies, seen by scripts (writable unless ReadOnly).
enum class FieldUse : unsigned {
    None = 0,
    Template = 1u << 0,
    Copy = 1u << 1,
    Script = 1u << 2,
    ReadOnly = 1u << 3,
    // Authored settings: in templates, carried by copies and seen by scripts.
    Authored = Template | Copy | Script,
};

constexpr FieldUse operator|(FieldUse a, FieldUse b) {
    return static_cast<FieldUse>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Uses(FieldUse set, FieldUse use) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(use)) == static_cast<unsigned>(use);
}

}  // namespace platform::engine
