/*
 * Registers the puzzle-skill scene on top of the start scene's reset, services and global objects;
 * its own entrance is created last, once those objects have been built.
 */
#include "app/PuzzleSkillScene.h"

#include "app/PuzzleSkillEntrance.h"
#include "app/StartScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/SceneObject.h"

void PuzzleSkillScene::Register(platform::engine::Engine& engine) {
    StartScene::ResetRunStateAtEnd(engine);
    StartScene::RegisterServices();
    engine.RegisterScene(kName, [](platform::engine::Scene&) { Build(); });
}

void PuzzleSkillScene::Build() {
    StartScene::BuildGlobalObjects();
    platform::engine::SceneObject::Create("PuzzleSkillEntrance")->AddComponent<PuzzleSkillEntrance>();
}
