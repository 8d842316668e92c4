#pragma once
#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace KDV::Lua {

// Holds a panel's script path; the panel manager makes the panel's Lua object from it.
class LuaUI : public platform::engine::Component {
public:
    LuaUI() = default;
    explicit LuaUI(std::string path) : luaPath(std::move(path)) {}
    std::string luaPath;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("luaPath", &LuaUI::luaPath, Template | Script);
    }
};

}  // namespace KDV::Lua
