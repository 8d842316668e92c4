#pragma once

// Event kinds of the skill rows. The tables hold the numbers.
enum class EnumFormationSkillEventDefine : int {
    BodyEffectEvent = 1,
    CameraMoveEvent = 2,
    CameraShakeEvent = 3,
    DamageEvent = 4,
    SoundEvent = 5,
    AnimEvent = 6,
    UIHeadEvent = 7,
    ScreenFightMask = 8,
    BulletEvent = 9
};
