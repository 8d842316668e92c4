#pragma once

namespace KDV::UI {

// Template names of the components a panel template carries: "LuaUI", "ObjectContainer",
// "UISortingOrder", "UIAnimation_Popup". Call once before panel templates are instantiated.
class UIPanelComponentTypes {
public:
    static void Register();
};

}  // namespace KDV::UI
