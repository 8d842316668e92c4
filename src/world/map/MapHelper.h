#pragma once
#include <string>

#include "platform/engine/math/MathTypes.h"

namespace platform::engine {
class Camera;
class SceneObject;
}  // namespace platform::engine

namespace Game {

// Conversions on the staggered diamond grid of the world and city maps. Tile (x, y), x and y
// of equal parity, is centred at world (x × tileWidth / 2, −y × tileHeight / 2) on the map
// plane z = 0; rows run toward negative y. Holds no state; main thread only.
class MapHelper {
public:
    using Vector2 = platform::engine::Vector2;
    using Vector3 = platform::engine::Vector3;
    using Camera = platform::engine::Camera;

    static constexpr const char* kNoCameraWarning = "获取相机为空，请检查代码";

    // Host-only conversions.
    static Vector2 LocationToWorldPosition(Vector2 tileLocation, float tileWidth, float tileHeight);
    static void LocationToWorldPosition(int tileLocationX, int tileLocationY, float tileWidth, float tileHeight,
                                        float& positionX, float& positionY);
    static Vector2 LocationToScreenPosition(Vector2 tileLocation, float tileWidth, float tileHeight,
                                            const Camera* camera);
    static Vector2 WorldPositionToLocation(Vector3 worldPosition, float tileWidth, float tileHeight);
    static void WorldPositionToLocation(float worldPositionX, float worldPositionY, float tileWidth, float tileHeight,
                                        int& locationX, int& locationY);
    static Vector2 ScreenPositionToLocation(Vector3 screenPosition, float tileWidth, float tileHeight,
                                            const Camera* camera);
    static void ScreenPositionToLocation(float screenPositionX, float screenPositionY, float tileWidth,
                                         float tileHeight, const Camera* camera, int& locationX, int& locationY);
    static float ConvertPixelLenToMeter(float pixelLen, float cameraSize, float cameraPixelHeight);

    // Script-facing.
    static Vector2 InputRaycastLocation(Vector2 inputPosition, float tileWidth, float tileHeight);
    static void GetCameraCenterLocation(int& locationX, int& locationY);
    static void GetCameraCenterPosition(float& positionX, float& positionY);
    static bool IsIntersectCamera(float centerX, float centerY, float width, float height, float extend);
    static void DrawQuadTree(float positionX, float positionY, float width, float height, int nodeId);
    static void SetMeshTiling(platform::engine::SceneObject* obj, float x, float y);

    // The nearest integer, exact halves to the even neighbour.
    static float Nearest(float v);
    // Nearest() as an int; 0 for a value that is not a finite int (a zero tile size).
    static int NearestInt(float v);
};

}  // namespace Game
