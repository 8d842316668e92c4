/*
 * Builds Lua class names and script paths by plain text rules, without checking that such a class
 * or file exists.
 */
#include "ui/panels/UIPanelUtil.h"

#include <cctype>
#include <sstream>

namespace KDV::UI {

// Cuts the folders and everything from the first dot of the file name: "ui/Shop.view.lua" gives
// "Shop".
std::string UIPanelUtil::GetLuaClassName(const std::string& name) {
    const size_t slash = name.rfind('/');
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    return file.substr(0, file.find('.'));
}

std::string UIPanelUtil::FormatUINameForLua(const std::string& name) { return "UI" + name; }

// Drops the first segment and joins the rest with capitals: "list_item_cell" gives "ItemCell". A
// name without "_" gives an empty string.
std::string UIPanelUtil::FormatListClassName(const std::string& name) {
    std::stringstream in(name);
    std::string segment, out;
    bool first = true;
    while (std::getline(in, segment, '_')) {
        if (first) {
            first = false;
            continue;
        }
        if (!segment.empty()) segment[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(segment[0])));
        out += segment;
    }
    return out;
}

std::string UIPanelUtil::GetLuaSubClassName(const std::string& baseClassName, const std::string& listName) {
    std::string out = baseClassName;
    out += '_';
    out += FormatListClassName(listName);
    return out;
}

// Puts the suffix before the first dot of the whole path: "ui/Shop.lua" with "list_item" gives
// "ui/Shop_Item.lua".
std::string UIPanelUtil::ConcatLuaSubClassPath(const std::string& baseClassPath, const std::string& listName) {
    // A path without "." gets the suffix at its end.
    std::string out = baseClassPath;
    const size_t dot = out.find('.');
    std::string suffix(1, '_');
    suffix += FormatListClassName(listName);
    out.insert(dot == std::string::npos ? out.size() : dot, suffix);
    return out;
}

}  // namespace KDV::UI
