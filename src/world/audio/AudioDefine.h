#pragma once

class AudioDefine {
public:
    static constexpr int AudioSourceMaxCount = 20;  // most sound tasks live at once
    static constexpr float minDistance_3d = 2.0f;
    static constexpr float maxDistance_3d = 25.0f;
    static constexpr float fadeTotalTime = 0.0f;  // seconds of the music hand-over
};
