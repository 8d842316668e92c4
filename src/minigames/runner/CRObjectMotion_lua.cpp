#include "minigames/runner/CRObjectMotion.h"
#include "minigames/runner/RunnerBindings_lua.h"
#include "platform/script/ScriptEnv.h"

void BindCRObjectMotion(platform::script::ScriptEnv& env) {
    using M = CR::CRObjectMotion;
    env.BindClass<M>("CR.CRObjectMotion")
        .Base<platform::engine::Component>()
        .Field("autoStart", &M::autoStart)
        .Field("initialPos", &M::initialPos)
        .Field("initialEuler", &M::initialEuler)
        .Field("initialScale", &M::initialScale)
        .Field("activeTime", &M::activeTime)
        .Field("activeInterval", &M::activeInterval)
        .Field("activeObject", &M::activeObject)
        .Field("positionSpeed", &M::positionSpeed)
        .Field("canPositionShuttle", &M::canPositionShuttle)
        .Field("posTurnBackTime", &M::posTurnBackTime)
        .Field("scaleSpeed", &M::scaleSpeed)
        .Field("canScaleShuttle", &M::canScaleShuttle)
        .Field("scaleTurnBackTime", &M::scaleTurnBackTime)
        .Field("angularSpeed", &M::angularSpeed)
        .Field("soundConfigID", &M::soundConfigID)
        .Method("Prepare", &M::Prepare)
        .Method("Init", &M::Init)
        .Method("Release", &M::Release);
}
