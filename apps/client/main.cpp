// Headless runner of the client: loads the start scene and steps frames at the target rate.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/SceneObject.h"

int main(int argc, char** argv) {
    using namespace platform::engine;
    double seconds = 2;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
    }
    Engine engine;
    EngineLog::Log("start");
    engine.StepFrames(static_cast<int>(seconds * 45), 1.0 / 45);
    return 0;
}
