#pragma once
#include <memory>
#include <vector>

#include "platform/engine/render/Color32.h"
#include "platform/engine/render/KeywordMaterial.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/render/Texture2D.h"
#include "world/fog/FogShader.h"

class TimerData;

namespace Game {

// The fog of war of a tile map: one cell per map tile whose alpha is the fog (255 locked,
// 235 the initial visible area, 0 unlocked). An update blurs the cell image in three passes
// and blends the fog on screen toward it, at once or in timed steps. Main thread only.
class FogOfWar {
public:
    using TexturePtr = platform::engine::TexturePtr;
    using MaterialPtr = std::shared_ptr<platform::engine::KeywordMaterial>;

    static constexpr std::uint8_t kLocked = 255;
    static constexpr std::uint8_t kInitialVisible = 235;
    static constexpr std::uint8_t kUnlocked = 0;
    static constexpr const char* kMaterialName = "Material/Fog/AverageBlur.mat";
    static constexpr int kBlendSteps = 50;

    FogOfWar() = default;
    // Gives back the pooled textures a map still holds; a blend under way ticks no more.
    ~FogOfWar();
    FogOfWar(const FogOfWar&) = delete;
    FogOfWar& operator=(const FogOfWar&) = delete;

    // Throws std::invalid_argument for a size that is not positive and std::runtime_error when
    // the fog material cannot be loaded; a map set up before gives its textures back first.
    void InitMap(int _mapWidth, int _mapHeight, int _validWidth, int _validHeight);
    // -1 outside the map.
    int Index(int x, int y) const;
    // Both throw std::out_of_range for a cell outside the map and change nothing.
    void UnlockFog(int x, int y);
    void LockFog(int x, int y);
    // Throws std::logic_error before InitMap, after Release, and when the cell image or the
    // material was replaced by one that does not fit.
    void UpdateFog(bool isLerp, float lerpInterval);
    void Release();

    TexturePtr fogTexture() const { return curTexture; }
    // What the fog texture shows now, cell (x, y) at element x + y × mapWidth.
    FogShader::Image FogPixels() const { return shader_.Pixels(curTexture); }

    int mapWidth = 0;
    int mapHeight = 0;
    std::vector<platform::engine::Color32> colorBuffer;
    MaterialPtr blurMat;
    platform::engine::Texture2DPtr texBuffer;
    TexturePtr renderBuffer;
    TexturePtr renderBuffer2;
    TexturePtr nextTexture;
    TexturePtr curTexture;
    std::shared_ptr<TimerData> timer;

private:
    void SetFog(int x, int y, std::uint8_t alpha);
    static MaterialPtr LoadMaterial();
    void TakeTextures();
    void CheckReadyToDraw() const;
    void UploadCells();
    void BlurCells();
    void StartBlend(float lerpInterval);
    void StopBlend();
    void BlendStep();

    FogShader shader_;
    // Lets a blend tick that outlives the fog see that it is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Game
