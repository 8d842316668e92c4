#pragma once
#include <string>
#include <vector>

#include "minigames/runner/CREnum.h"

// Parameter records of the runner level tools. A derived record adds its fields after those
// of its base; `TypeName` is what the type-naming serialiser setting writes for it.

namespace CRBlockSceneParam {
struct ParamBase {
    virtual ~ParamBase() = default;
    virtual const char* TypeName() const { return "ParamBase"; }
};
// Stands for EGetResType "ById".
struct ById : ParamBase {
    int resId = 0;
    const char* TypeName() const override { return "ById"; }
};
// Stands for EGetResType "Random".
struct Random : ParamBase {
    std::vector<int> resIds;
    const char* TypeName() const override { return "Random"; }
};
}  // namespace CRBlockSceneParam

namespace CRLevelBlockEventParam {
struct ParamBase {
    int triggerTag = 0;
    virtual ~ParamBase() = default;
    virtual const char* TypeName() const { return "ParamBase"; }
};
struct MemberChange : ParamBase {
    int memberChangeType = static_cast<int>(CREnum::EMemberChangeType::Add);
    int number = 0;
    const char* TypeName() const override { return "MemberChange"; }
};
struct SendActionEvent : ParamBase {
    int uuid = 0;
    const char* TypeName() const override { return "SendActionEvent"; }
};
}  // namespace CRLevelBlockEventParam

namespace CRLevelBlockEntityParam {
struct ParamBase {
    int entityParamType = static_cast<int>(CREnum::ELevelBlockEntityParamType::Empty);
    virtual ~ParamBase() = default;
    virtual const char* TypeName() const { return "ParamBase"; }
};
struct Enemy : ParamBase {
    int number = 0;
    const char* TypeName() const override { return "Enemy"; }
};
struct ReciveActionEvent : ParamBase {
    int uuid = 0;
    const char* TypeName() const override { return "ReciveActionEvent"; }
};
}  // namespace CRLevelBlockEntityParam
