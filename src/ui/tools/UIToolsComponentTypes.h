#pragma once

// Makes the input field, TextInputLengthEx, UIDock and AtlasLoader buildable from templates
// (type names are the class names). Call once at start-up, after the toolkit's own types.
struct UIToolsComponentTypes {
    static void Register();
};
