#pragma once

// Makes the interface root's components, the adaptation components and the prompt box
// buildable from templates (type names are the class names). Call once at start-up, after
// the toolkit's own types are registered.
struct UIComponentTypes {
    static void Register();
};
