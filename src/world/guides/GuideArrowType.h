#pragma once

// The guide arrows, in the order the show item's arrow list holds them; NONE hides all.
enum class GuideArrowType : int {
    ELIMINATE = 0,
    RADAR = 1,
    NONE = 9,
};
