#pragma once

// Makes the sixteen option entries of the debug console's options tab buildable from templates
// (type names are the class names). Call once at start-up, after the toolkit's own types.
struct DebugOptionComponentTypes {
    static void Register();
};
