#include "core/DontDestroy.h"

#include "platform/engine/SceneObject.h"

void DontDestroy::Awake() { platform::engine::SceneObject::DontDestroyOnLoad(sceneObject()); }
