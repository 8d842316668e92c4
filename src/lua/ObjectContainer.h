#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/script/LuaRef.h"

namespace KDV::Lua {

// The named parts and fixed parameters of a scene object that its Lua object receives once,
// right after it is made.
class ObjectContainer : public platform::engine::Component {
public:
    struct SingleDependence {
        std::string a;
        std::shared_ptr<void> al;  // the interface asset loader (asset layer)
    };
    struct SingleInject {
        std::string n;
        platform::engine::Ref<platform::engine::SceneObject> o;
    };
    struct ExtraParam {
        std::string key;
        std::string value;
    };
    class RedPoint {
    public:
        enum class RedPointType { Normal = 0, Number = 1 };
        struct RedPointData {
            int eventIndex = 0;
            RedPointType type = RedPointType::Normal;
            platform::engine::Ref<platform::engine::SceneObject> redPointGameObject;
            bool isDynamicUISub = false;
            platform::engine::Ref<platform::engine::SceneObject> uiSubGameObject;
            RedPointData CopyAndChangeDynamic() const;
        };
        int eventId = 0;
        std::vector<RedPointData> objects;
        ~RedPoint() { objects.clear(); }
    };
    using RedPointList = std::vector<std::shared_ptr<RedPoint>>;

    std::vector<SingleDependence> dependencies;
    std::vector<SingleInject> injects;
    std::vector<ExtraParam> extraParams;

    // What templates give the Lua object; the rest is filled at run time.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("injects", &ObjectContainer::injects, Template);
        d.Field("extraParams", &ObjectContainer::extraParams, Template);
    }

    // Shared with the scripts: the Lua object indexes this very list.
    std::shared_ptr<RedPointList> redPoints = std::make_shared<RedPointList>();

    void SetLuaTable(const platform::script::LuaRef& table);
};

}  // namespace KDV::Lua
