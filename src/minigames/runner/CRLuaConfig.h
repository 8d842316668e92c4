#pragma once
#include <array>
#include <string_view>

// What the script-binding generator exports for the runner's scripts.
class CRLuaConfig {
public:
    // Host types the runner's scripts may call.
    static constexpr std::array<std::string_view, 22> LuaCallCSharp{
        "Input",
        "BoxCollider",
        "Collider",
        "Color",
        "Vector3",
        "CR.Entity",
        "CR.Soldier",
        "CR.SoldierGroup",
        "CR.SceneController",
        "CR.CameraController",
        "CR.Utils",
        "CR.CRObjectTriggerEvent",
        "CR.CRObjectMotion",
        "MaterialPropertyBlock",
        "PlayableDirector",
        "TimeLineSignalReciver",
        "Screen",
        "Resolution",
        "AnimationState",
        "ChainLightning",
        "CR.GlowEffect",
        "CRExtention",
    };
    // Callback shapes through which the host calls the scripts.
    static constexpr std::array<std::string_view, 4> CSharpCallLua{"()", "(int)", "(int, int)", "(string, float)"};
    // The tweening library's types.
    static constexpr std::array<std::string_view, 8> TweenTypes{
        "AutoPlay", "Ease", "LoopType", "RotateMode", "Tween", "Sequence", "TweenCallback", "TweenShortcuts",
    };
    // Members left out of the bindings: type, member.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 2> BlackList{{
        {"Input", "IsJoystickPreconfigured(string)"},
        {"Input", "location"},
    }};
};
