// The fog's drawing: the three blur passes into pooled render textures, the blend of the fog
// on screen toward the blurred cells, at once or by the timer, and the textures given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "FogTestSupport.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/render/RenderTexturePool.h"

using Game::FogOfWar;
using Game::FogShader;
using platform::engine::Color32;
using platform::engine::Graphics;
using platform::engine::RenderTexturePool;
using platform::engine::Time;

namespace {

// A plain 3 × 3 average with edges clamped, repeated: what three blur passes must give.
std::vector<int> ReferenceAlpha(const FogOfWar& fog, int passes) {
    const int w = fog.mapWidth, h = fog.mapHeight;
    std::vector<int> a(fog.colorBuffer.size());
    for (size_t i = 0; i < a.size(); ++i) a[i] = fog.colorBuffer[i].a;
    for (int p = 0; p < passes; ++p) {
        std::vector<int> next(a.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        sum += a[std::clamp(x + dx, 0, w - 1) + std::clamp(y + dy, 0, h - 1) * w];
                next[x + y * w] = (sum + 4) / 9;
            }
        a = std::move(next);
    }
    return a;
}

std::vector<int> Alpha(const FogShader::Image& image) {
    std::vector<int> a;
    for (const Color32& c : image) a.push_back(c.a);
    return a;
}

struct FogDrawing : ::testing::Test {
    kdvtest::FogFixture env;
    FogOfWar fog;

    void Frames(int n, double dt) { env.fx.Step(n, dt); }
    int BlendBlits() const {
        return static_cast<int>(std::count_if(Graphics::blits().begin(), Graphics::blits().end(),
                                              [](const auto& b) { return b.pass == FogShader::kBlendPass; }));
    }
};

TEST_F(FogDrawing, UpdateAtOnceShowsTheCellsBlurredThreeTimes) {
    fog.InitMap(20, 12, 2, 2);
    const auto before = Alpha(fog.FogPixels());
    EXPECT_TRUE(
        std::all_of(before.begin(), before.end(), [](int a) { return a == 0; }));  // nothing until the first update
    fog.UnlockFog(0, 0);
    fog.UnlockFog(19, 11);
    Graphics::ClearBlits();
    fog.UpdateFog(false, 0.05f);

    const std::vector<int> shown = Alpha(fog.FogPixels());
    EXPECT_EQ(shown, ReferenceAlpha(fog, 3));
    // Three passes spread a cleared cell three cells far (the third too faint for 8 bits), no further.
    auto at = [&](int x, int y) { return shown[static_cast<size_t>(x + y * 20)]; };
    EXPECT_LT(at(0, 0), 255);
    EXPECT_LT(at(2, 2), 255);
    EXPECT_EQ(at(4, 4), 255);
    EXPECT_EQ(at(15, 10), 255);
    EXPECT_LT(at(17, 9), 255);
    EXPECT_LT(at(9, 5), at(7, 5));  // the visible centre shows through
    EXPECT_LT(at(7, 5), 255);
    EXPECT_EQ(at(5, 5), 255);
    EXPECT_FLOAT_EQ(fog.blurMat->GetFloat("_LerpRate"), 0.5f);

    // Three blur draws, the copy into the new fog, the copy of the old fog, one blend draw.
    const auto& blits = Graphics::blits();
    ASSERT_EQ(blits.size(), 6u);
    const std::pair<platform::engine::TexturePtr, platform::engine::TexturePtr> route[] = {
        {fog.texBuffer, fog.renderBuffer},     {fog.renderBuffer, fog.renderBuffer2},
        {fog.renderBuffer2, fog.renderBuffer}, {fog.renderBuffer, fog.nextTexture},
        {fog.curTexture, fog.renderBuffer},    {fog.nextTexture, fog.curTexture}};
    const int passes[] = {0, 0, 0, -1, -1, 1};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(blits[i].source, route[i].first) << i;
        EXPECT_EQ(blits[i].dest, route[i].second) << i;
        EXPECT_EQ(blits[i].pass, passes[i]) << i;
    }
    EXPECT_EQ(fog.texBuffer->applyCount(), 1);
    EXPECT_EQ(fog.blurMat->GetTexture("_LastTex"), fog.renderBuffer);
    EXPECT_EQ(fog.fogTexture(), fog.curTexture);
    EXPECT_EQ(fog.fogTexture()->width(), 20);
}

TEST_F(FogDrawing, TimedBlendApproachesTheNewFogInFiftyScaledSteps) {
    fog.InitMap(8, 8, 2, 2);
    fog.UpdateFog(false, 0);
    const std::vector<int> old = Alpha(fog.FogPixels());
    for (int x = 0; x < 8; ++x) fog.UnlockFog(x, 0);
    fog.UpdateFog(true, 0.05f);
    const std::vector<int> target = ReferenceAlpha(fog, 3);
    EXPECT_EQ(Alpha(fog.FogPixels()), old);  // the first step waits for the timer

    Graphics::ClearBlits();
    Frames(1, 0.05);
    const int corner = Alpha(fog.FogPixels())[0];
    EXPECT_EQ(corner, std::lround(old[0] + (target[0] - old[0]) * 0.5));  // half way at rate 0.5
    EXPECT_EQ(BlendBlits(), 1);

    Time::SetTimeScale(0);  // the blend follows the time scale
    Frames(10, 0.05);
    EXPECT_EQ(BlendBlits(), 1);
    Time::SetTimeScale(1);

    Frames(80, 0.05);
    EXPECT_EQ(BlendBlits(), FogOfWar::kBlendSteps);
    // Eight-bit steps at rate 0.5 settle within one step of the new fog.
    const std::vector<int> settled = Alpha(fog.FogPixels());
    for (size_t i = 0; i < target.size(); ++i) EXPECT_LE(std::abs(settled[i] - target[i]), 1) << i;
    EXPECT_EQ(settled, Alpha(fog.FogPixels()));
}

TEST_F(FogDrawing, NewUpdateStopsTheBlendWhereItStands) {
    fog.InitMap(6, 6, 2, 2);
    fog.UpdateFog(false, 0);
    fog.UnlockFog(0, 0);
    fog.UpdateFog(true, 0.05f);
    Frames(2, 0.05);  // two steps
    const auto firstTimer = fog.timer;
    const int reached = Alpha(fog.FogPixels())[0];
    fog.LockFog(0, 0);
    fog.UpdateFog(true, 0.05f);
    EXPECT_TRUE(firstTimer->isDestroyed);
    EXPECT_NE(fog.timer, firstTimer);
    EXPECT_EQ(Alpha(fog.FogPixels())[0], reached);  // no jump when the new blend starts
    Graphics::ClearBlits();
    Frames(1, 0.05);
    EXPECT_EQ(BlendBlits(), 1);                     // one timer ticks, not two
    EXPECT_GT(Alpha(fog.FogPixels())[0], reached);  // heading back to the locked fog
}

TEST_F(FogDrawing, ReleaseGivesTheFourTexturesBackAndStopsTheBlend) {
    const int lent = RenderTexturePool::activeCount();
    fog.InitMap(10, 6, 4, 2);
    EXPECT_EQ(RenderTexturePool::activeCount(), lent + 4);
    fog.InitMap(10, 6, 4, 2);  // a map set up again gives the first textures back
    EXPECT_EQ(RenderTexturePool::activeCount(), lent + 4);
    fog.UpdateFog(true, 0.05f);
    fog.Release();
    EXPECT_EQ(RenderTexturePool::activeCount(), lent);
    EXPECT_EQ(fog.fogTexture(), nullptr);
    EXPECT_TRUE(fog.timer->isDestroyed);
    Graphics::ClearBlits();
    Frames(10, 0.05);
    EXPECT_TRUE(Graphics::blits().empty());
    EXPECT_THROW(fog.UpdateFog(false, 0), std::logic_error);
    EXPECT_NO_THROW(fog.Release());
    EXPECT_EQ(fog.colorBuffer.size(), 60u);  // the cell image stays

    {
        FogOfWar dropped;
        dropped.InitMap(4, 4, 2, 2);
        dropped.UpdateFog(true, 0.05f);
    }
    EXPECT_EQ(RenderTexturePool::activeCount(), lent);
    EXPECT_NO_THROW(Frames(5, 0.05));  // its timer finds it gone
}

TEST_F(FogDrawing, BadStatesFailWithClearErrors) {
    EXPECT_THROW(fog.UpdateFog(false, 0), std::logic_error);  // before InitMap

    fog.InitMap(5, 5, 3, 3);
    fog.colorBuffer.resize(3);  // a replaced image that does not fit the map
    EXPECT_THROW(fog.UpdateFog(false, 0), std::logic_error);

    const int lent = RenderTexturePool::activeCount();
    KDV::Asset::AssetManager::ResetForTests();  // no fog material to load
    FogOfWar withoutMaterial;
    EXPECT_THROW(withoutMaterial.InitMap(5, 5, 3, 3), std::runtime_error);
    EXPECT_EQ(RenderTexturePool::activeCount(), lent);
}

TEST(FogShaderPasses, BlurAveragesNeighboursAndBlendMixesByRate) {
    kdvtest::EngineFixture fx;
    FogShader shader;
    auto source = std::make_shared<platform::engine::Texture2D>(3, 1);
    const float row[] = {0, 90 / 255.0f, 180 / 255.0f};
    for (int x = 0; x < 3; ++x) source->SetPixel(x, 0, {0, 0, 0, row[x]});
    shader.Upload(*source);
    auto material = std::make_shared<platform::engine::KeywordMaterial>("Fog/AverageBlur");
    auto a = RenderTexturePool::GetTemporary(3, 1);
    auto b = RenderTexturePool::GetTemporary(3, 1);
    shader.Draw(source, a, material, FogShader::kBlurPass);
    EXPECT_EQ(Alpha(shader.Pixels(a)), (std::vector<int>{30, 90, 150}));  // edges count twice

    struct Case {
        float rate;
        std::vector<int> alpha;
    };
    const Case cases[] = {{0, {0, 90, 180}}, {0.5f, {15, 90, 165}}, {1, {30, 90, 150}}, {4, {30, 90, 150}}};
    for (const Case& c : cases) {
        material->SetTexture("_LastTex", source);
        material->SetFloat("_LerpRate", c.rate);
        shader.Draw(a, b, material, FogShader::kBlendPass);
        EXPECT_EQ(Alpha(shader.Pixels(b)), c.alpha) << c.rate;
    }
    EXPECT_THROW(shader.Draw(a, b, material, 2), std::invalid_argument);
    EXPECT_THROW(shader.Draw(a, RenderTexturePool::GetTemporary(2, 1), material, 0), std::invalid_argument);
    material->SetTexture("_LastTex", nullptr);
    EXPECT_THROW(shader.Draw(a, b, material, FogShader::kBlendPass), std::invalid_argument);
}

}  // namespace
