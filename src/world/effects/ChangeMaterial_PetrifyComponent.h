#pragma once
#include "world/effects/ChangeMaterial_BaseComponent.h"

// The petrify look: the progress drives "_StatueDegree", and the model's animator stands still
// while the stone material is on.
class ChangeMaterial_PetrifyComponent : public ChangeMaterial_BaseComponent {
public:
    void PlayPetrify(bool isGradualChange, float min, float max, float time) { Play(isGradualChange, min, max, time); }
    void SetProgress(float value) override;
    void ChangeMaterialComplete() override;
};
