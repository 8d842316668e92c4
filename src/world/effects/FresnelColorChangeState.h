#pragma once

// Where a fresnel colour change stands: ramping to the target, holding, ramping back, done.
enum class FresnelColorChangeState { None = 0, Change = 1, Wait = 2, Reset = 3, Over = 4 };
