#pragma once
#include "world/effects/ChangeMaterial_BaseComponent.h"

// The death look: the progress drives "_StatueDegree" of the swapped materials.
class ChangeMaterial_DeadComponent : public ChangeMaterial_BaseComponent {
public:
    void PlayDead(bool isGradualChange, float min, float max, float time) { Play(isGradualChange, min, max, time); }
    void SetProgress(float value) override;
};
