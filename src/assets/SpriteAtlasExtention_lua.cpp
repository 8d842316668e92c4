/*
 * Registers the two sprite lookups and the cache clearing as static script functions. The lambdas
 * adapt script values to the C++ signatures, turning an optional name into text and a delegate
 * into a plain callback.
 */
#include "assets/SpriteAtlasExtention_lua.h"

#include "assets/SpriteAtlasExtention.h"
#include "core/events/Delegate_lua.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Asset {

void BindSpriteAtlasExtention(platform::script::ScriptEnv& env) {
    using Sprite = platform::bundles::Sprite;
    using SpriteAtlas = platform::bundles::SpriteAtlas;
    env.BindClass<SpriteAtlasExtention>("SpriteAtlasExtention")
        .StaticFunction("GetSprite_Ex",
                        [](SpriteAtlas* atlas, std::optional<std::string> spriteName) -> Sprite* {
                            // A missing name becomes empty text and so takes the lookup's own
                            // empty-name path, with its warning and fallback.
                            return SpriteAtlasExtention::GetSprite_Ex(atlas, spriteName.value_or(""));
                        })
        .StaticFunction("GetSprite_Ex_H5",
                        [](SpriteAtlas* atlas, std::optional<std::string> spriteName, Delegate<Sprite*> callback) {
                            SpriteAtlasExtention::GetSprite_Ex_H5(atlas, spriteName.value_or(""),
                                                                  [callback](Sprite* sprite) {
                                                                      // The wrapping lambda is always callable, so the
                                                                      // lookup cannot tell that the script gave no
                                                                      // callback; that has to be tested here.
                                                                      if (callback) callback(sprite);
                                                                  });
                        })
        .StaticFunction("Clear", [] { SpriteAtlasExtention::Clear(); });
}

}  // namespace KDV::Asset
