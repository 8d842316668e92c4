/*
 * Stores each progress value and writes it to the recorded meshes' materials.
 */
#include "world/effects/ChangeMaterial_DeadComponent.h"

void ChangeMaterial_DeadComponent::SetProgress(float value) {
    curValue = value;
    SetFloatOnMeshes("_StatueDegree", value);
}
