#pragma once
// The asset kinds a bundle holds besides text (platform/engine/TextAsset.h). Each keeps what
// the game code reads of it; what nothing reads is not modelled.
#include "platform/bundles/AudioClip.h"
#include "platform/bundles/Font.h"
#include "platform/bundles/LoadListAsset.h"
#include "platform/bundles/Material.h"
#include "platform/bundles/RawAsset.h"
#include "platform/bundles/RenderTexture.h"
#include "platform/bundles/RichTextSpriteAsset.h"
#include "platform/bundles/SceneAsset.h"
#include "platform/bundles/Sprite.h"
#include "platform/bundles/SpriteAtlas.h"
#include "platform/bundles/TemplateAsset.h"
#include "platform/engine/templates/TextAsset.h"
