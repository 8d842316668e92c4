#pragma once

// Kinds of sound rows. Music and Sound are bit sets over 1 << type, not types of a row.
enum class AudioType : int {
    BGM = 1,
    Function = 2,
    Around = 3,
    Depend = 4,
    Event = 5,
    Voice = 6,
    Max = 7,
    Music = 2,
    Sound = 124,
};
