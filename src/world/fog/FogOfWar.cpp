/*
 * Keeps the fog as one colour per map cell and draws it through pooled textures. InitMap must come
 * first; it loads the material, takes the textures and marks the starting area. Lock and unlock
 * calls change only the cell image, which UpdateFog uploads and blurs into nextTexture. BlendStep
 * then carries curTexture toward that target, once or on each timer tick. Release hands the
 * textures back, after which a new InitMap is needed before drawing.
 */
#include "world/fog/FogOfWar.h"

#include <stdexcept>
#include <string>

#include "assets/AssetManager.h"
#include "core/timers/Timer.h"
#include "platform/engine/render/RenderTexturePool.h"

namespace Game {

using platform::engine::Color32;
using platform::engine::KeywordMaterial;
using platform::engine::RenderTexturePool;
using platform::engine::Texture2D;
using platform::engine::TextureFormat;

// The timer is not unregistered here. A tick that still comes cannot lock its weak pointer to
// alive_, so it never touches the dead object.
FogOfWar::~FogOfWar() {
    for (const TexturePtr& t : {renderBuffer, renderBuffer2, nextTexture, curTexture})
        if (t) RenderTexturePool::ReleaseTemporary(t);
}

void FogOfWar::InitMap(int _mapWidth, int _mapHeight, int _validWidth, int _validHeight) {
    if (_mapWidth <= 0 || _mapHeight <= 0) throw std::invalid_argument("FogOfWar: map size must be positive");
    // Loaded before anything is given up, so a failed load leaves the earlier map as it was.
    MaterialPtr material = LoadMaterial();
    if (renderBuffer || renderBuffer2 || nextTexture || curTexture) Release();
    mapWidth = _mapWidth;
    mapHeight = _mapHeight;
    colorBuffer.assign(static_cast<size_t>(mapWidth) * static_cast<size_t>(mapHeight), {0, 0, 0, kLocked});
    blurMat = std::move(material);
    // Must happen while the old texture is still held, because the next line replaces the pointer.
    if (texBuffer) shader_.Forget(texBuffer);
    texBuffer = std::make_shared<Texture2D>(mapWidth, mapHeight, TextureFormat::RGBA32, false);
    TakeTextures();
    // Centres the starting area: a map 10 wide with 4 visible gives 5 - 2 = 3, so columns 3 to 6.
    const int x0 = mapWidth / 2 - _validWidth / 2;
    const int y0 = mapHeight / 2 - _validHeight / 2;
    for (int y = y0; y < y0 + _validHeight; ++y)
        for (int x = x0; x < x0 + _validWidth; ++x)
            if (const int i = Index(x, y); i >= 0) colorBuffer[static_cast<size_t>(i)].a = kInitialVisible;
}

FogOfWar::MaterialPtr FogOfWar::LoadMaterial() {
    auto asset = KDV::Asset::AssetManager::Material().GetSync(kMaterialName);
    if (!asset) throw std::runtime_error(std::string("FogOfWar: fog material missing: ") + kMaterialName);
    // The fog draws with its own copy, so that its blend values leave the shared asset alone.
    auto material = std::make_shared<KeywordMaterial>(asset->shader, asset->name());
    for (const auto& [property, value] : asset->floats) material->SetFloat(property, value);
    return material;
}

void FogOfWar::TakeTextures() {
    renderBuffer = RenderTexturePool::GetTemporary(mapWidth, mapHeight, 0);
    renderBuffer2 = RenderTexturePool::GetTemporary(mapWidth, mapHeight, 0);
    nextTexture = RenderTexturePool::GetTemporary(mapWidth, mapHeight, 0);
    curTexture = RenderTexturePool::GetTemporary(mapWidth, mapHeight, 0);
    // A pooled texture may come back with what its last user drew; the fog starts empty.
    for (const TexturePtr& t : {renderBuffer, renderBuffer2, nextTexture, curTexture}) shader_.Forget(t);
}

int FogOfWar::Index(int x, int y) const {
    if (x < 0 || y < 0 || x >= mapWidth || y >= mapHeight) return -1;
    return x + y * mapWidth;
}

void FogOfWar::SetFog(int x, int y, std::uint8_t alpha) {
    const int i = Index(x, y);
    // The size is tested as well as the index, since colorBuffer is public and may have been
    // replaced by a shorter one.
    if (i < 0 || static_cast<size_t>(i) >= colorBuffer.size())
        throw std::out_of_range("FogOfWar: cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside the map");
    colorBuffer[static_cast<size_t>(i)].a = alpha;
}

void FogOfWar::UnlockFog(int x, int y) { SetFog(x, y, kUnlocked); }
void FogOfWar::LockFog(int x, int y) { SetFog(x, y, kLocked); }

// Runs before any drawing, so a failed check leaves the textures and a running blend untouched.
void FogOfWar::CheckReadyToDraw() const {
    if (!texBuffer) throw std::logic_error("FogOfWar: no map; call InitMap first");
    if (!curTexture) throw std::logic_error("FogOfWar: the fog textures were released");
    if (!blurMat) throw std::logic_error("FogOfWar: no fog material");
    if (colorBuffer.size() != static_cast<size_t>(mapWidth) * static_cast<size_t>(mapHeight))
        throw std::logic_error("FogOfWar: the cell image does not match the map size");
}

void FogOfWar::UpdateFog(bool isLerp, float lerpInterval) {
    CheckReadyToDraw();
    BlurCells();
    // An earlier blend has to end here, or two timers would step the same texture.
    StopBlend();
    if (isLerp) {
        StartBlend(lerpInterval);
        return;
    }
    // A rate of 1 makes the single step go all the way; the material's own rate is put back for
    // later timed blends.
    const float rate = blurMat->GetFloat(FogShader::kLerpRate);
    blurMat->SetFloat(FogShader::kLerpRate, 1);
    BlendStep();
    blurMat->SetFloat(FogShader::kLerpRate, rate);
}

void FogOfWar::UploadCells() {
    for (int y = 0; y < mapHeight; ++y)
        for (int x = 0; x < mapWidth; ++x)
            texBuffer->SetPixel(x, y, colorBuffer[static_cast<size_t>(x + y * mapWidth)].ToColor());
    // The pixels are applied before the upload that reads them.
    texBuffer->Apply();
    shader_.Upload(*texBuffer);
}

void FogOfWar::BlurCells() {
    UploadCells();
    // The two buffers alternate so that no pass reads the texture it writes. The result is copied
    // out at the end because BlendStep reuses renderBuffer.
    shader_.Draw(texBuffer, renderBuffer, blurMat, FogShader::kBlurPass);
    shader_.Draw(renderBuffer, renderBuffer2, blurMat, FogShader::kBlurPass);
    shader_.Draw(renderBuffer2, renderBuffer, blurMat, FogShader::kBlurPass);
    shader_.Copy(renderBuffer, nextTexture);
}

void FogOfWar::StartBlend(float lerpInterval) {
    Timer* service = Timer::Instance();
    if (!service) throw std::logic_error("FogOfWar: no timer service to blend with");
    std::weak_ptr<bool> alive = alive_;
    timer = service->Register(TimerCallBack::FromCallable([this, alive](const std::vector<EventArg>&) {
                                  // The weak pointer is tested first; only then may curTexture be
                                  // read through this. An empty curTexture means the fog was
                                  // released.
                                  if (auto fog = alive.lock(); fog && *fog && curTexture) BlendStep();
                              }),
                              lerpInterval, kBlendSteps, false);
}

void FogOfWar::StopBlend() {
    if (!timer || timer->isDestroyed) return;
    if (Timer* service = Timer::Instance()) service->UnRegister(timer, false);
}

void FogOfWar::BlendStep() {
    // The step needs the present fog as input while it writes curTexture, so it reads a copy.
    shader_.Copy(curTexture, renderBuffer);
    blurMat->SetTexture(FogShader::kLastTex, renderBuffer);
    shader_.Draw(nextTexture, curTexture, blurMat, FogShader::kBlendPass);
}

void FogOfWar::Release() {
    StopBlend();
    // Goes through pointers to the members, so that reset empties the members themselves and a
    // second Release finds nothing to return.
    for (TexturePtr* t : {&renderBuffer, &renderBuffer2, &nextTexture, &curTexture}) {
        if (!*t) continue;
        RenderTexturePool::ReleaseTemporary(*t);
        shader_.Forget(*t);
        t->reset();
    }
    // Otherwise the material would keep referring to a texture that is back in the pool.
    if (blurMat) blurMat->SetTexture(FogShader::kLastTex, nullptr);
}

}  // namespace Game
