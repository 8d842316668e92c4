/*
 * Pins the fog grid and the box blur to exact cell values. The grid tests read colorBuffer
 * directly after InitMap, UnlockFog and LockFog, so they depend on its row-by-row layout, cell x +
 * y * width. The blur test needs no map or engine and hands small images straight to Blur.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

#include "FogTestSupport.h"
#include "world/fog/FogBlur.h"
#include "world/fog/FogOfWar.h"

using namespace Game;
using platform::engine::Color32;

namespace {

// Expected visible rectangle: columns x0..x1, rows y0..y1.
struct AreaCase {
    int w, h, vw, vh, x0, x1, y0, y1;
};

TEST(FogOfWar, InitialVisibleAreaIsCentredWithIntegerHalves) {
    kdvtest::FogFixture env;
    // The spare cells are split evenly around the view: 10 columns with 4 visible leave 3 on each
    // side, so columns 3 to 6 start at alpha 235 and the rest at 255.
    const AreaCase cases[] = {{10, 6, 4, 2, 3, 6, 2, 3}, {5, 5, 3, 3, 1, 3, 1, 3}, {6, 10, 2, 4, 2, 3, 3, 6}};
    for (const AreaCase& c : cases) {
        FogOfWar fog;
        fog.InitMap(c.w, c.h, c.vw, c.vh);
        ASSERT_EQ(fog.colorBuffer.size(), static_cast<size_t>(c.w * c.h));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const bool inside = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
                const Color32 cell = fog.colorBuffer[static_cast<size_t>(x + y * c.w)];
                EXPECT_EQ(cell, (Color32{0, 0, 0, static_cast<std::uint8_t>(inside ? 235 : 255)}))
                    << c.w << "x" << c.h << " cell " << x << "," << y;
            }
    }
}

TEST(FogOfWar, IndexLockAndUnlockStayInsideTheMap) {
    kdvtest::FogFixture env;
    FogOfWar fog;
    EXPECT_EQ(fog.Index(0, 0), -1);  // before the map exists
    fog.InitMap(10, 6, 4, 2);
    EXPECT_EQ(fog.Index(3, 2), 23);
    // Each axis has to be checked by itself: (10, 0) would give flat index 10, which is a real
    // cell, (0, 1).
    for (auto [x, y] : {std::pair{-1, 0}, {10, 0}, {0, 6}, {0, -1}}) {
        EXPECT_EQ(fog.Index(x, y), -1);
        const auto before = fog.colorBuffer;
        EXPECT_THROW(fog.UnlockFog(x, y), std::out_of_range);
        EXPECT_THROW(fog.LockFog(x, y), std::out_of_range);
        EXPECT_EQ(fog.colorBuffer, before);
    }
    // The last cell, 9 + 5 * 10 = 59, is still a valid target.
    fog.UnlockFog(9, 5);
    EXPECT_EQ(fog.colorBuffer[59].a, 0);
    fog.LockFog(4, 2);
    EXPECT_EQ(fog.colorBuffer[24].a, 255);
    EXPECT_THROW(FogOfWar().InitMap(0, 5, 1, 1), std::invalid_argument);
}

TEST(FogBlur, BoxBlurClampsAtTheEdges) {
    FogBlur blur;
    const FogBlur::Image column{{0, 0, 0, 0}, {3, 3, 3, 3}, {6, 6, 6, 6}};
    // An edge pixel is repeated beyond the border: (0 + 0 + 3) / 3 = 1 at the start and (3 + 6 +
    // 6) / 3 = 5 at the end.
    EXPECT_EQ(blur.Blur(column, 1, 3, 1, 1), (FogBlur::Image{{1, 1, 1, 1}, {3, 3, 3, 3}, {5, 5, 5, 5}}));
    const FogBlur::Image row{{0, 0, 0, 0}, {3, 3, 3, 3}, {6, 6, 6, 6}};
    EXPECT_EQ(blur.Blur(row, 3, 1, 1, 1), (FogBlur::Image{{1, 1, 1, 1}, {3, 3, 3, 3}, {5, 5, 5, 5}}));

    FogBlur::Image square(16);
    for (size_t i = 0; i < square.size(); ++i) square[i] = {static_cast<std::uint8_t>(i * 13), 7, 0, 255};
    // A zero in either of the last two arguments gives the image back unchanged.
    EXPECT_EQ(blur.Blur(square, 4, 4, 0, 3), square);
    EXPECT_EQ(blur.Blur(square, 4, 4, 2, 0), square);
    // A wide radius on a flat image keeps it flat.
    const FogBlur::Image flat(12, Color32{9, 9, 9, 9});
    EXPECT_EQ(blur.Blur(flat, 4, 3, 5, 2), flat);
    // 5 by 4 needs 20 pixels, but the image has 16.
    EXPECT_THROW(blur.Blur(square, 5, 4, 1, 1), std::invalid_argument);
}

}  // namespace
