#pragma once

// Makes the touch components buildable from object templates: "ButtonEx", "UIEventTrigger",
// "ClickAnimation", "ToggleExtend", "UIDragExcahngeComponent". Call once at start-up, after the
// toolkit's own types are registered. Also registers how object copies carry them.
//
// ButtonEx's events take persistent listeners as a list of calls, each either {} (a call slot
// without a function) or {"target": {"ref": ...}, "method": "SetActive", "argument": bool}.
struct UIInputComponentTypes {
    static void Register();
};
