/*
 * Binds the runner's classes into one script environment, then registers its component types by
 * name for script use. The first group of calls works on the given environment, while the second
 * takes only a type and its name.
 */
#include "minigames/RunnerBindings_lua.h"

#include "core/CRExtention_lua.h"
#include "minigames/CRCameraController.h"
#include "minigames/CREntity.h"
#include "minigames/CRGlowEffect.h"
#include "minigames/CRObjectMotion.h"
#include "minigames/CRObjectTriggerEvent.h"
#include "minigames/CRSceneController.h"
#include "minigames/CRSoldier.h"
#include "minigames/CRSoldierGroup.h"
#include "platform/script/ScriptEnv.h"
#include "ui/GameObjectExtention_lua.h"

void BindRunner(platform::script::ScriptEnv& env) {
    // Bound ahead of the soldier, whose binding names CR::Entity as its base.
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
    // These strings have to match the names scripts use to ask for a component.
    KDV::UI::AddScriptComponentType<CR::Entity>("CR.Entity");
    KDV::UI::AddScriptComponentType<CR::Soldier>("CR.Soldier");
    KDV::UI::AddScriptComponentType<CR::SoldierGroup>("CR.SoldierGroup");
    KDV::UI::AddScriptComponentType<CR::SceneController>("CR.SceneController");
    KDV::UI::AddScriptComponentType<CR::CameraController>("CR.CameraController");
    KDV::UI::AddScriptComponentType<CR::CRObjectMotion>("CR.CRObjectMotion");
    KDV::UI::AddScriptComponentType<CR::CRObjectTriggerEvent>("CR.CRObjectTriggerEvent");
    KDV::UI::AddScriptComponentType<CR::GlowEffect>("CR.GlowEffect");
}
