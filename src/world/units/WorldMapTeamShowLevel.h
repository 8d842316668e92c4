#pragma once

namespace Game {

// How much of a march the scripts show; the manager picks one level for all visible marches.
enum class WorldMapTeamShowLevel : int {
    None = 0,
    WaitReleaseTeamModel = 1,
    All = 2,
    HideHeroModel = 3,
    HideTeamModel = 4,
    HideDragon = 5,
};

}  // namespace Game
