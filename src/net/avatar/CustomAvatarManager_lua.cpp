/*
 * Exposes the avatar manager to the scripts. The wrappers convert between script values and the
 * manager's types: byte arrays become number lists, event arguments become textures, and null
 * objects are stopped where the manager takes a reference. The base classes and texture types are
 * registered before the manager, whose methods use them.
 */
#include "net/avatar/CustomAvatarManager_lua.h"

#include "lua/LuaBindings.h"
#include "net/avatar/CustomAvatarManager.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/Routine.h"
#include "platform/script/ScriptEnv.h"

namespace {
using platform::engine::Texture2D;
using platform::engine::Texture2DPtr;

// Widens each byte to an int, so that 0xFF reaches the script as the number 255. The braces pick
// the iterator constructor, since iterators do not convert to int.
std::vector<int> AsTable(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// An empty callback has to stay empty. Wrapped in the lambda it would look set, pass the manager's
// "if (callback)" test and throw std::bad_function_call when called.
CustomAvatarManager::AvatarCallback AvatarCallbackOf(std::function<void(bool, std::string, Texture2DPtr)> callback) {
    if (!callback) return nullptr;
    return [callback](bool ok, const std::string& path, Texture2DPtr tex) { callback(ok, path, std::move(tex)); };
}
}  // namespace

void BindCustomAvatarManager(platform::script::ScriptEnv& env) {
    using platform::engine::Texture;
    // Comes first because Texture2D names Texture as its base.
    KDV::Lua::BindTexture(env);
    // Other bindings may have registered these shared classes already, so each is bound only if it
    // is not found.
    if (!env.FindClass(typeid(Texture2D))) env.BindClass<Texture2D>("Texture2D").Base<Texture>();
    if (!env.FindClass(typeid(platform::engine::SpriteRenderer)))
        env.BindClass<platform::engine::SpriteRenderer>("SpriteRenderer").Base<platform::engine::Component>();
    env.BindClass<CustomAvatarManager>("CustomAvatarManager")
        .StaticFunction("Instance", [] { return CustomAvatarManager::Instance(); })
        .Property("timedOut", &CustomAvatarManager::timedOut, &CustomAvatarManager::SettimedOut)
        .Property("avatarSize", &CustomAvatarManager::avatarSize, &CustomAvatarManager::SetavatarSize)
        .Method("RegisterEvent",
                [](CustomAvatarManager* self, std::function<void(std::string, Texture2DPtr)> onEvent) {
                    // Passing nil removes the listener. Wrapping it instead would leave the
                    // manager with a callback that throws.
                    if (!onEvent) return self->RegisterEvent(nullptr);
                    self->RegisterEvent([onEvent](const std::string& name, std::any arg) {
                        // The pointer form of any_cast gives null for another type instead of
                        // throwing, so the script still receives the event name, with a null
                        // texture.
                        const Texture2DPtr* tex = std::any_cast<Texture2DPtr>(&arg);
                        onEvent(name, tex ? *tex : nullptr);
                    });
                })
        .Method("SelectFromAlbum", [](CustomAvatarManager* self) { self->SelectFromAlbum(); })
        .Method("SelectFromCamera", [](CustomAvatarManager* self) { self->SelectFromCamera(); })
        .Method("GetAvatarSprite",
                [](CustomAvatarManager* self, std::string path, std::string url,
                   std::function<void(bool, std::string, Texture2DPtr)> callback) {
                    self->GetAvatarSprite(path, url, AvatarCallbackOf(std::move(callback)));
                })
        .Method("LoadTextureFromLocal",
                [](CustomAvatarManager* self, std::string path,
                   std::function<void(bool, std::string, Texture2DPtr)> callback) {
                    // Only creates the routine and returns it, without StartRoutine; running it is
                    // left to the script, unlike GetAvatarSprite, which starts its own. The shared
                    // pointer keeps it alive while the script holds it.
                    return std::make_shared<platform::engine::Routine>(
                        self->LoadTextureFromLocal(path, AvatarCallbackOf(std::move(callback))));
                })
        .Method("LoadTextureFromUrl",
                [](CustomAvatarManager* self, std::string url, std::string savePath,
                   std::function<void(bool, std::string, Texture2DPtr)> callback) {
                    // Handed over unstarted like the local one. Called directly, it downloads even
                    // when savePath already holds a file, which the new picture then replaces.
                    return std::make_shared<platform::engine::Routine>(
                        self->LoadTextureFromUrl(url, savePath, AvatarCallbackOf(std::move(callback))));
                })
        .Method("SetSpriteWithTexture",
                [](CustomAvatarManager* self, platform::engine::SpriteRenderer* renderer, Texture2DPtr tex) {
                    // The manager takes a reference, so a null from the script has to be caught
                    // before it is dereferenced.
                    if (!renderer) throw std::invalid_argument("SetSpriteWithTexture: no sprite renderer");
                    self->SetSpriteWithTexture(*renderer, std::move(tex));
                })
        .Method("CompressFile", [](CustomAvatarManager* self, std::string path,
                                   Texture2DPtr tex) { return self->CompressFile(path, std::move(tex)); })
        .Method("SaveInFile",
                [](CustomAvatarManager* self, std::string path, Texture2DPtr tex) {
                    if (!tex) throw std::invalid_argument("SaveInFile: no texture");
                    self->SaveInFile(path, *tex);
                })
        .Method("GetFileData",
                [](CustomAvatarManager* self, std::string file) { return AsTable(self->GetFileData(file)); })
        .Method("GetTextureData",
                [](CustomAvatarManager*, Texture2DPtr tex) {
                    // The method is static, so the script's object only serves to reach it.
                    if (!tex) throw std::invalid_argument("GetTextureData: no texture");
                    return AsTable(CustomAvatarManager::GetTextureData(*tex));
                })
        .Method("CheckPath", [](CustomAvatarManager* self, std::string path) { return self->CheckPath(path); })
        .Method("IsFileExists", [](CustomAvatarManager* self, std::string path) { return self->IsFileExists(path); })
        .Method("ScaleTextureCutOut", [](CustomAvatarManager*, Texture2DPtr tex, int x, int y, float w, float h) {
            // The size is checked by the method itself; only the null texture has to be caught
            // here.
            if (!tex) throw std::invalid_argument("ScaleTextureCutOut: no texture");
            return CustomAvatarManager::ScaleTextureCutOut(*tex, x, y, w, h);
        });
}
