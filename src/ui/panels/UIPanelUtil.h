#pragma once
#include <string>

namespace KDV::UI {

// Lua class names from asset paths and list names.
class UIPanelUtil {
public:
    static std::string GetLuaClassName(const std::string& name);
    static std::string FormatUINameForLua(const std::string& name);
    static std::string FormatListClassName(const std::string& name);
    static std::string GetLuaSubClassName(const std::string& baseClassName, const std::string& listName);
    static std::string ConcatLuaSubClassPath(const std::string& baseClassPath, const std::string& listName);
};

}  // namespace KDV::UI
