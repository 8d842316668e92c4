#pragma once

// Fixed statements the debug options run in the Lua environment.
class HostCallLua {
public:
    static void PushGMPanel();
    static void GMSwitchUser();
};
