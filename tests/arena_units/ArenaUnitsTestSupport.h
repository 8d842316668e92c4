#pragma once
// Fixture files of the unit and skill tests, and a small unit that hosts components.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "TestSupport.h"
#include "arena/units/IUnitCompHost.h"
#include "arena/units/UnitCompManager.h"
#include "platform/engine/scene/SceneObject.h"

namespace arenaunits {

inline std::string FixtureText(const std::string& name) {
    const auto path = kdvtest::SourceDir() / "tests" / "arena_units" / "fixtures" / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A unit as the components see it: an object and a component manager.
class TestUnit : public ArenaSLG::IUnitCompHost {
public:
    explicit TestUnit(platform::engine::SceneObject* object) : object_(object) {}
    platform::engine::SceneObject* UnitGameObject() const override { return object_.Get(); }
    ArenaSLG::UnitCompManager& CompManager() override { return manager; }

    ArenaSLG::UnitCompManager manager;

private:
    platform::engine::Ref<platform::engine::SceneObject> object_;
};

}  // namespace arenaunits
