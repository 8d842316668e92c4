/*
 * Keeps, as compile-time text, a table of the function signatures through which host code and Lua
 * functions meet. It holds no code and binds nothing by itself.
 */
#pragma once
#include <array>
#include <string_view>

namespace KDV::Lua {

// The callable shapes a Lua function may be bound to (the binder's delegate conversions cover
// each: platform::script::Stack<std::function<...>> and core Delegate<...>).
class HostCallLuaUtil {
public:
    // The size is written out by hand: adding an entry without raising 34 does not compile, while
    // removing one without lowering it leaves an empty view at the end. The entries are plain
    // strings, so the compiler checks neither the type names nor repeats. "void(int)" stands in
    // the 1st and the 25th place, so code that reads the list must not take the entries as unique.
    static constexpr std::array<std::string_view, 34> HostCallLuaList{
        "void(int)",
        "Routine",
        "LuaRef(SceneObject*, LuaRef uIPanelData, std::vector<EventArg>)",
        "void(SceneObject*, LuaRef uIPanelData, std::vector<EventArg>)",
        "void(float)",
        "LuaRef(int, RectTransform*)",
        "TimerCallBack",
        "void(std::string)",
        "void(uint16_t, std::string)",
        "void(std::string error)",
        "void(int, SceneObject*)",
        "LuaRef(int, SceneObject*)",
        "int(int)",
        "void(float, float)",
        "void(int64_t, int64_t)",
        "void(float, float, float)",
        "void(bool)",
        "void(Vector2)",
        "void(Vector3)",
        "void(Bounds)",
        "void(DisconnectType)",
        "void(PointerEventData*, Vector2)",
        "void(uint32_t)",
        "void(int64_t, int64_t, float)",
        "void(int)",
        "void(std::string, int)",
        "void(bool, std::string, Texture*)",
        "void(std::string, int64_t, int64_t, float)",
        "ListItem*(ListView*, int)",
        "void(ListView*, ListItem*)",
        "GridItem*(GridView*, int, int, int)",
        "void(GridView*, GridItem*)",
        "void(GridView*)",
        "void(bool, bool, bool)",
    };
};

}  // namespace KDV::Lua
