#pragma once
// Progress of a background scene load. The new scene is built in the background and waits at
// progress 0.9 until activation is allowed; it replaces the active scene at the end of the frame,
// and only then do its settings take effect.

namespace platform {

struct AsyncSceneLoad {
    int sceneIndex = -1;
    // 0 when requested, 0.9 once built, 1 once active.
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

}  // namespace platform
