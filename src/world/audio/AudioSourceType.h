#pragma once

// Normal: 2D sound; World: 3D sound placed at a transform.
enum class AudioSourceType : int { Normal = 1, World = 2 };
