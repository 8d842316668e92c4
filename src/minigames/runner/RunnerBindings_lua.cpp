/*
 * Registers the runner with a script environment in two passes: first the classes are bound, then
 * the component types get the names that scripts use to ask for them.
 */
#include "minigames/runner/RunnerBindings_lua.h"

#include "core/CRExtention_lua.h"
#include "minigames/runner/CRCameraController.h"
#include "minigames/runner/CREntity.h"
#include "minigames/runner/CRGlowEffect.h"
#include "minigames/runner/CRObjectMotion.h"
#include "minigames/runner/CRObjectTriggerEvent.h"
#include "minigames/runner/CRSceneController.h"
#include "minigames/runner/CRSoldier.h"
#include "minigames/runner/CRSoldierGroup.h"
#include "platform/script/ScriptEnv.h"
#include "ui/objects/GameObjectExtention_lua.h"

void BindRunner(platform::script::ScriptEnv& env) {
    // The entity goes first because the soldier and group bindings name it as their base class.
    BindCREntity(env);
    BindCRSoldier(env);
    BindCRSoldierGroup(env);
    BindCRExtention(env);
    BindCRSceneController(env);
    BindCRCameraController(env);
    BindCRObjectMotion(env);
    BindCRObjectTriggerEvent(env);
    BindCRGlowEffect(env);
    BindCRUtils(env);
    // The soldier and group names match those in their BindClass calls and have to stay in step
    // with them. CRUtils gets no entry, since it has only a static function and is no component.
    KDV::UI::AddScriptComponentType<CR::Entity>("CR.Entity");
    KDV::UI::AddScriptComponentType<CR::Soldier>("CR.Soldier");
    KDV::UI::AddScriptComponentType<CR::SoldierGroup>("CR.SoldierGroup");
    KDV::UI::AddScriptComponentType<CR::SceneController>("CR.SceneController");
    KDV::UI::AddScriptComponentType<CR::CameraController>("CR.CameraController");
    KDV::UI::AddScriptComponentType<CR::CRObjectMotion>("CR.CRObjectMotion");
    KDV::UI::AddScriptComponentType<CR::CRObjectTriggerEvent>("CR.CRObjectTriggerEvent");
    KDV::UI::AddScriptComponentType<CR::GlowEffect>("CR.GlowEffect");
}
