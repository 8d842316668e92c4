#pragma once
#include <array>
#include <string_view>

namespace KDV::Lua {

// The tweening types the scripts may use, in the order the bindings are made.
class LuaTweenExport {
public:
    static constexpr std::array<std::string_view, 26> LuaCallHostList{
        "AutoPlay",
        "AxisConstraint",
        "Ease",
        "LogBehaviour",
        "LoopType",
        "PathMode",
        "PathType",
        "RotateMode",
        "ScrambleMode",
        "TweenType",
        "UpdateType",
        "Tweens",
        "VirtualTween",
        "EaseFactory",
        "Tweener",
        "Tween",
        "Sequence",
        "TweenParams",
        "Sequentiable",
        "TweenerCore<Vector3>",
        "TweenCallback",
        "TweenExtensions",
        "TweenSettingsExtensions",
        "TweenShortcuts",
        "TweenPath",
        "TweenVisualManager",
    };
};

}  // namespace KDV::Lua
