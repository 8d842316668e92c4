/*
 * Records which exposed bone the object stands for and caches its transform.
 */
#include "arena/skinning/GPUSkinningPlayerJoint.h"

void GPUSkinningPlayerJoint::Init(int boneIndex_, const std::string& boneGUID_) {
    boneIndex = boneIndex_;
    boneGUID = boneGUID_;
}

void GPUSkinningPlayerJoint::Awake() { bone = &transform(); }
