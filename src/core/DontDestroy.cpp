/*
 * The mark is set in Awake, before which the object is not protected.
 */
#include "core/DontDestroy.h"

#include "platform/engine/scene/SceneObject.h"

void DontDestroy::Awake() { platform::engine::SceneObject::DontDestroyOnLoad(sceneObject()); }
