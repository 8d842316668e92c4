/*
 * Builds the scripts' view of the host classes inside one environment. RegisterBindings binds the
 * kernel classes first, then the Lua bridge, whose components name the kernel's Component as their
 * base, and then hands over to the core services. The quoted names are what scripts use and may
 * differ from the C++ ones, so renaming a C++ class leaves scripts working while changing a string
 * breaks them. BindTexture stands apart and can be called for the same environment more than once.
 */
#include "lua/LuaBindings.h"

#include "core/CoreBindings_lua.h"
#include "lua/LuaBehaviour.h"
#include "lua/LuaCallHostUtil.h"
#include "lua/LuaEntity.h"
#include "lua/LuaEntrance.h"
#include "lua/LuaUI.h"
#include "lua/LuaUISub.h"
#include "lua/ObjectContainer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/LuaRoutine.h"

namespace KDV::Lua {

namespace {

using platform::engine::Component;
using platform::engine::SceneObject;

// Object comes first because both GameObject and Component name it as their base. The scripts know
// SceneObject as GameObject and routines as coroutines.
void BindKernel(platform::script::ScriptEnv& env) {
    env.BindClass<platform::engine::Object>("Object").Method("GetInstanceID", &platform::engine::Object::GetInstanceID);
    // The two active states have getters only; a script changes them through SetActive.
    env.BindClass<SceneObject>("GameObject")
        .Base<platform::engine::Object>()
        .Property("name", &SceneObject::name, &SceneObject::SetName)
        .Property("tag", &SceneObject::tag, &SceneObject::SetTag)
        .Property("layer", &SceneObject::layer, &SceneObject::SetLayer)
        .Property("activeSelf", &SceneObject::activeSelf)
        .Property("activeInHierarchy", &SceneObject::activeInHierarchy)
        .Method("SetActive", &SceneObject::SetActive)
        .StaticFunction("Find", [](std::string name) { return SceneObject::Find(name); })
        .StaticFunction("Destroy", [](platform::engine::Object* o) { SceneObject::Destroy(o); });
    // StartCoroutine hands back the result of StartRoutine, and StopCoroutine takes a 64-bit id.
    // The name is read-only here, whereas GameObject also has a setter for it.
    env.BindClass<Component>("Component")
        .Base<platform::engine::Object>()
        .Property("gameObject", &Component::sceneObject)
        .Property("name", &Component::name)
        .Property("enabled", &Component::enabled, &Component::SetEnabled)
        .Method("StartCoroutine",
                [](Component* c, platform::engine::Routine r) { return c->StartRoutine(std::move(r)); })
        .Method("StopCoroutine", [](Component* c, int64_t id) { c->StopRoutine(id); });
}

// Binds the bridge components and the red-point records they carry. The red-point list answers an
// index outside its range with null instead of failing: with 3 entries, 0 to 2 give an entry,
// while -1 and 3 give null.
void BindBridge(platform::script::ScriptEnv& env) {
    // Scripts can load modules and collect garbage through this class; Init, StartGame and Dispose
    // are not bound, so the environment's life stays with the host.
    env.BindClass<LuaEntrance>("KDV.Lua.LuaEntrance")
        .Base<Component>()
        .StaticFunction("Instance", [] { return LuaEntrance::Instance(); })
        .Method("Require", &LuaEntrance::Require)
        .Method("FullGc", &LuaEntrance::FullGc);
    env.BindClass<LuaBehaviour>("KDV.Lua.LuaBehaviour").Base<Component>().StaticFunction("Instance", [] {
        return LuaBehaviour::Instance();
    });
    // LuaEntity reads luaPath when Awake creates its table, so a script that writes the field
    // later does not change the table already made.
    env.BindClass<LuaEntity>("KDV.Lua.LuaEntity")
        .Base<Component>()
        .Field("luaPath", &LuaEntity::luaPath)
        .Method("GetEntity", &LuaEntity::GetEntity);
    env.BindClass<LuaUISub>("KDV.Lua.LuaUISub")
        .Base<Component>()
        .Field("luaPath", &LuaUISub::luaPath)
        .Method("GetUISub", &LuaUISub::GetUISub)
        .Method("CreateUISub", &LuaUISub::CreateUISub);
    platform::script::BindFields(env.BindClass<LuaUI>("KDV.Lua.LuaUI").Base<Component>());

    using RedPoint = ObjectContainer::RedPoint;
    using RedPointData = RedPoint::RedPointData;
    using RedPointList = ObjectContainer::RedPointList;
    // Host lists index from 0 and have Count, as the scripts expect of a host list.
    env.BindClass<RedPointList>("KDV.Lua.RedPointList")
        .Property("Count", [](RedPointList* l) { return l->size(); })
        .Indexer([](RedPointList* l,
                    int64_t i) { return i >= 0 && i < static_cast<int64_t>(l->size()) ? (*l)[i] : nullptr; },
                 [](RedPointList* l) { return l->size(); });
    // Records are values: the scripts get copies.
    env.BindClass<RedPointData>("KDV.Lua.ObjectContainer.RedPoint.RedPointData")
        .Field("eventIndex", &RedPointData::eventIndex)
        .Field("type", &RedPointData::type)
        .Field("redPointGameObject", &RedPointData::redPointGameObject)
        .Field("isDynamicUISub", &RedPointData::isDynamicUISub)
        .Field("uiSubGameObject", &RedPointData::uiSubGameObject)
        .Method("CopyAndChangeDynamic",
                [](RedPointData* d) { return std::make_shared<RedPointData>(d->CopyAndChangeDynamic()); });
    // Each read of objects builds a new list of new copies. Changing a record obtained this way
    // leaves the RedPoint as it was, and two reads return different record objects, so scripts
    // should not compare them by identity.
    env.BindClass<RedPoint>("KDV.Lua.ObjectContainer.RedPoint")
        .Field("eventId", &RedPoint::eventId)
        .Property("objects", [](RedPoint* p) {
            std::vector<std::shared_ptr<RedPointData>> copies;
            for (const auto& d : p->objects) copies.push_back(std::make_shared<RedPointData>(d));
            return copies;
        });
    // Pairs each script-side name with its value; a new enumerator has no name in scripts until it
    // is added here.
    env.BindEnum<RedPoint::RedPointType>(
        "KDV.Lua.ObjectContainer.RedPoint.RedPointType",
        {{"Normal", RedPoint::RedPointType::Normal}, {"Number", RedPoint::RedPointType::Number}});
    env.BindClass<ObjectContainer>("KDV.Lua.ObjectContainer")
        .Base<Component>()
        .Method("SetLuaTable", &ObjectContainer::SetLuaTable);
    // Both entries are static functions, so scripts call them on the class without an instance.
    env.BindClass<LuaCallHostUtil>("KDV.Lua.LuaCallHostUtil")
        .StaticFunction("UpdateEnvironment", &LuaCallHostUtil::UpdateEnvironment)
        .StaticFunction("SetAmbientSkyColor", &LuaCallHostUtil::SetAmbientSkyColor);
}

}  // namespace

void BindTexture(platform::script::ScriptEnv& env) {
    using platform::engine::Texture;
    // Looks the class up by its C++ type, so several bindings can ask for textures in any order
    // and only the first call binds.
    if (env.FindClass(typeid(Texture))) return;
    env.BindClass<Texture>("Texture")
        .Property("name", [](Texture* t) { return t->name(); })
        .Property("width", &Texture::width)
        .Property("height", &Texture::height);
}

// Keeps base classes ahead of the classes that name them; a new component binding belongs after
// BindKernel.
void RegisterBindings(platform::script::ScriptEnv& env) {
    BindKernel(env);
    BindBridge(env);
    RegisterCoreBindings(env);
}

}  // namespace KDV::Lua
