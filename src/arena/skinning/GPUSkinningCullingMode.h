#pragma once

// How much of a player still runs while its bounding sphere is out of view.
enum class GPUSKinningCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };
