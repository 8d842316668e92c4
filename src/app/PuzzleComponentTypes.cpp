#include "app/PuzzleComponentTypes.h"

#include <nlohmann/json.hpp>

#include "app/PuzzleBoardUtils.h"
#include "app/PuzzleSkillEntrance.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/TemplateFields.h"

using platform::engine::ComponentRegistry;
using platform::engine::ReadValue;
using platform::engine::TemplateContext;

void PuzzleComponentTypes::Register() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<PuzzleSkillEntrance>("PuzzleSkillEntrance");
    registry.Register<PuzzleBoardUtils>(
        "PuzzleBoardUtils",
        std::function<void(PuzzleBoardUtils&, const nlohmann::json&, TemplateContext&)>(
            [](PuzzleBoardUtils& cell, const nlohmann::json& f, TemplateContext&) {
                ReadValue(f, "Size", cell.Size);
                ReadValue(f, "Row", cell.Row);
                ReadValue(f, "Colume", cell.Colume);
            }));
}
