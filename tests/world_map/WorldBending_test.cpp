// The bending camera's shader globals and widened culling, and the mesh assembler's fans.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "world/map/MeshBuilder.h"
#include "world/map/WorldBendingCamera.h"

using platform::engine::Camera;
using platform::engine::SceneObject;
using platform::engine::Shader;
using platform::engine::Vector2;
using platform::engine::Vector3;
using platform::engine::Vector4;
using WorldBending::MeshBuilder;
using WorldBending::WorldBendingCamera;

namespace {

// Camera and bending component share one object. The engine fixture is declared first, so it is
// already up when the constructor body creates scene objects.
struct WorldBendingTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    Camera* cam = nullptr;
    WorldBendingCamera* bending = nullptr;

    WorldBendingTest() {
        SceneObject* obj = SceneObject::Create("Main Camera");
        cam = obj->AddComponent<Camera>();
        cam->SetFieldOfView(60);
        bending = obj->AddComponent<WorldBendingCamera>();
    }
    // Multiplies the shared box by the camera's present view matrix, so it holds just after a
    // render and turns false once the camera moves without rendering again.
    bool Widened() const {
        return cam->cullingMatrix() == WorldBendingCamera::s_orthoMatrix * cam->worldToCameraMatrix();
    }
};

}  // namespace

TEST_F(WorldBendingTest, EveryFrameFeedsTheCameraPositionAndTheStrength) {
    cam->transform().SetPosition({1, 2, -3});
    fx.Step();
    // The position is padded to four components with w = 0.
    EXPECT_EQ(Shader::GetGlobalVector("_WorldSpaceBendingCameraPos"), Vector4(1, 2, -3, 0));
    // No test code has set the strength yet, so 0.01 is the component's own default.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_BendingAmount"), 0.01f);
    // The static _BendingAmount() returns the shader property's id, not the strength; the strength
    // lives in globalBendingAmountValue.
    EXPECT_EQ(WorldBendingCamera::_BendingAmount(), Shader::PropertyToID("_BendingAmount"));
    // Nothing is called after this write: the next frame has to pick up the field and the moved
    // transform by itself.
    bending->globalBendingAmountValue = 0.05f;
    cam->transform().SetPosition({4, 5, 6});
    fx.Step();
    EXPECT_EQ(Shader::GetGlobalVector(WorldBendingCamera::_WorldSpaceBendingCameraPos()), Vector4(4, 5, 6, 0));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_BendingAmount"), 0.05f);
}

TEST_F(WorldBendingTest, RendersCullWithTheWideBoxUntilTheComponentIsDisabled) {
    cam->transform().SetPosition({10, 0, 0});
    // The sideways slope is 50 / 10 = 5, about 79° off the axis, while the upper edge of a 60°
    // view has a slope of only tan 30° ≈ 0.58. The point therefore tells the normal volume from
    // the wide one.
    const Vector3 beside{60, 0, 10};  // 50 to the side at 10 ahead: outside a 60° view
    EXPECT_FALSE(cam->IsInsideCullingVolume(beside));
    cam->Render();
    EXPECT_TRUE(Widened());
    EXPECT_TRUE(cam->IsInsideCullingVolume(beside));
    // At 98 ahead the normal view reaches only 98 * tan 30° ≈ 57 up, so a height of 98 fits in the
    // box alone.
    EXPECT_TRUE(cam->IsInsideCullingVolume({10, 98, 98}));
    EXPECT_FALSE(cam->IsInsideCullingVolume({10, 0, 100}));  // past 99 ahead
    EXPECT_FALSE(cam->IsInsideCullingVolume({10, 0, -1}));   // behind
    // The box follows the camera: it is rebuilt on each render.
    cam->transform().SetPosition({200, 0, 0});
    // From x = 200 the new point is again 50 to the side, while the old one at x = 60 is now 140
    // away and drops out. Without a rebuild the two results would be swapped.
    cam->Render();
    EXPECT_TRUE(cam->IsInsideCullingVolume({250, 0, 10}));
    EXPECT_FALSE(cam->IsInsideCullingVolume(beside));

    bending->SetEnabled(false);
    // Disabling restores the plain projection * view product at once, with no render in between.
    EXPECT_EQ(cam->cullingMatrix(), cam->projectionMatrix() * cam->worldToCameraMatrix());
    // A further render shows that the disabled component no longer widens the volume.
    cam->Render();
    EXPECT_FALSE(cam->IsInsideCullingVolume({250, 0, 10}));
    bending->SetEnabled(true);
    EXPECT_FALSE(Widened());  // from the next render on
    cam->Render();
    EXPECT_TRUE(Widened());
}

TEST_F(WorldBendingTest, SwitchingTheKeywordToItsStateDoesNothing) {
    EXPECT_FALSE(Shader::IsKeywordEnabled("_WORLD_BENDING_ON"));
    bending->SwitchGlobalBending(true);
    // The repeated request must leave the keyword on: the argument is the wanted state, not a
    // toggle.
    bending->SwitchGlobalBending(true);
    EXPECT_TRUE(Shader::IsKeywordEnabled("_WORLD_BENDING_ON"));
    bending->SwitchGlobalBending(false);
    EXPECT_FALSE(Shader::IsKeywordEnabled("_WORLD_BENDING_ON"));
}

TEST(MeshBuilderTest, ConvexPolygonsFanFromTheirFirstVertex) {
    MeshBuilder b;
    // Returns the new vertex's index. The last argument lands in m_uv8s with a fixed y of 7, which
    // lets the test recognise the newest entry there; the six sets before it stay at their
    // defaults.
    auto add = [&](float x, float y) {
        return b.AddVertex({x, y, 0}, {0, 0, -1}, {1, 0, 0, 1}, {1, 1, 1, 1}, {x, y}, {}, {}, {}, {}, {}, {}, {x, 7});
    };
    // It takes index 0, so a fan that started at 0 instead of at the polygon's own first vertex
    // would give wrong triangles.
    add(9, 9);  // a vertex before the polygon
    b.BeginConvex();
    EXPECT_EQ(add(0, 0), 1);
    add(1, 0);
    add(1, 1);
    add(0, 1);
    b.EndConvex();
    // The corners are vertices 1 to 4. Each triangle joins the first corner to two neighbours, (1,
    // 2, 3) then (1, 3, 4), so n corners give n - 2 triangles in the order they were added.
    EXPECT_EQ(b.m_triangles, (std::vector<int>{1, 2, 3, 1, 3, 4}));
    b.BeginConvex();
    add(5, 5);
    add(6, 5);
    b.EndConvex();  // two vertices: no triangle
    // TriangleCount counts indices, not triangles: 6 stands for the two triangles of the square.
    EXPECT_EQ(b.TriangleCount(), 6);
    // 1 + 4 + 2: the vertices of a polygon too small to fill are kept.
    EXPECT_EQ(b.VertexCount(), 7);
    // The last vertex added was (6, 5), hence x = 6 with the fixed 7.
    EXPECT_EQ(b.m_uv8s.back(), Vector2(6, 7));
    // An empty polygon is allowed too and adds nothing.
    b.BeginConvex();
    b.EndConvex();
    EXPECT_EQ(b.TriangleCount(), 6);
}

TEST(MeshBuilderTest, MeshCarriesEveryListAndTheSubMeshesAtTheirIndices) {
    kdvtest::EngineFixture fx;
    MeshBuilder b;
    // Bulk form: each list is either one entry per vertex or empty. Of the UV lists only the first
    // and third are filled, which the mesh shows as uv(0) and uv(2).
    b.AddVertexs({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {{}, {}, {}},
                 {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}, {{0, 0}, {1, 0}, {0, 1}}, {}, {{3, 3}, {3, 3}, {3, 3}}, {},
                 {}, {}, {}, {});
    b.AddTriangles({0, 1, 2});
    b.AddTriangle(2, 1, 0);
    // Start and count in the index list: the six indices are split into 0 to 2 and 3 to 5.
    platform::engine::SubMeshDescriptor first{0, 3}, second{3, 3};
    // Index 1 goes in before index 0 on purpose: the given index decides the place, not the order
    // of the calls.
    b.AddSubMesh(1, second);
    b.AddSubMesh(0, first);
    // Three vertices would fit 16-bit indices, so UInt32 on the mesh shows that the requested
    // format is carried over.
    b.AddOtherSettings(platform::engine::Bounds({0.5f, 0.5f, 0}, {1, 1, 0}), platform::engine::IndexFormat::UInt32,
                       {platform::engine::Matrix4x4(1.0f)}, {});
    auto mesh = b.ToMesh("Bent");
    EXPECT_EQ(mesh->name, "Bent");
    EXPECT_EQ(mesh->vertexCount(), 3);
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 2, 1, 0}));
    EXPECT_EQ(mesh->uv(2).size(), 3u);
    EXPECT_TRUE(mesh->uv(1).empty());
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh->GetSubMesh(0), first);
    EXPECT_EQ(mesh->GetSubMesh(1), second);
    EXPECT_EQ(mesh->indexFormat, platform::engine::IndexFormat::UInt32);
    // The mesh stays readable after its upload, and ToMesh uploads once rather than once per list.
    EXPECT_TRUE(mesh->isReadable());
    EXPECT_EQ(mesh->uploadCount(), 1);

    // Clear empties the geometry but leaves bounds and bind poses, so a reused builder carries
    // these into its next mesh unless they are set again.
    b.Clear();
    EXPECT_EQ(b.VertexCount(), 0);
    EXPECT_EQ(b.TriangleCount(), 0);
    EXPECT_EQ(b.m_convexBegin, 0);
    EXPECT_EQ(b.m_bounds.size, Vector3(1, 1, 0));  // kept
    EXPECT_EQ(b.m_bindposes.size(), 1u);
}
