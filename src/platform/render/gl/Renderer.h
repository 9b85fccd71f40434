#pragma once
// Draws the loaded scenes into the current GL context's default framebuffer, from every enabled
// camera in order of depth (the first clears the picture to the render settings' clear colour
// and background, later ones draw over it): the mesh renderers by their materials' queues, then
// the line renderers. Then the overlay (the UI) runs over the 3D picture, before the caller
// swaps. Renderers of static materials, with the background, are kept for the first camera in
// an offscreen picture with its depth and copied to the screen; they are shaded again only when
// that camera, the fog, the screen's size or one of them changes, since that shading is most of
// a software renderer's frame. On a software renderer, whose window buffers keep what was drawn
// into them, only the boxes that moving things and the overlay covered in the last frames are
// copied back, not the whole window: that copy was most of what was left of the frame.
//
// Usage, once a Window has made its context current:
//     auto renderer = Renderer::create(engine.log(), error);
//     engine.setDrawHook([&] { renderer->draw(engine); window->swap(); });
// Main thread only; the GL context must stay current for the renderer's whole life.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Rect.h"
#include "platform/render/gl/GlErrors.h"
#include "platform/render/gl/SceneDrawList.h"

namespace platform {

class Camera;
class Engine;
class Log;
class Material;
class MeshRenderer;
struct RenderSettings;

class Renderer {
public:
    // What the last draw did, for tests and the benchmark.
    struct Stats {
        int cameras = 0;
        // Mesh renderers drawn, counted once per frame.
        int meshes = 0;
        // Line renderers drawn, counted once per camera.
        int lines = 0;
        int drawCalls = 0;
        // The static renderers shaded afresh during the last draw, not copied from the picture
        // kept of them while the first camera and they stay as they were.
        bool staticShaded = false;
        // Window pixels copied back from the kept picture of the static renderers.
        long long copiedPixels = 0;
        // Mesh renderers drawn with each material, once per frame.
        std::vector<std::pair<const Material*, int>> perMaterial;
        int drawn(const Material& material) const;
    };

    // Builds the renderer's own programs and meshes; nullptr with a one-line `error` (also
    // logged) when the GL cannot run them.
    static std::unique_ptr<Renderer> create(Log& log, std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame at the engine's screen size with its render settings, then the overlay.
    void draw(Engine& engine);

    // Runs after the 3D passes, with depth test, culling and blending off and no program bound;
    // it may change any GL state (the renderer sets its own each frame).
    // `covered` tells where the overlay just drew, in screen pixels; without it the renderer
    // cannot tell what the overlay left to undo, and copies the whole kept picture each frame.
    void setOverlay(std::function<void()> overlay,
                    std::function<std::vector<Rect>()> covered = {}) {
        overlay_ = std::move(overlay);
        overlayCovered_ = std::move(covered);
    }

    // Where a renderer whose vertex shader places it from its properties draws: a world box,
    // or none for the renderer's own reckoning (its mesh through its model matrix). Without an
    // answer a moving renderer of an instanced material may be anywhere: the whole kept picture
    // is copied back while it is drawn.
    using Reach = std::function<std::optional<Bounds>(const MeshRenderer&)>;
    void setReach(Reach reach) { reach_ = std::move(reach); }

    const Stats& stats() const { return stats_; }
    // GL errors seen since creation, and the last one.
    int glErrorCount() const { return errors_.count(); }
    const std::string& lastGlError() const { return errors_.last(); }

private:
    struct Gl;
    explicit Renderer(Log& log);
    bool init(std::string& error);
    // Gathers the visible renderers and makes this frame's draws, instance data uploaded.
    void prepareFrame(const RenderSettings& settings);
    // Sizes the offscreen copy of the static picture to the screen; false when the screen's
    // buffers cannot take it.
    bool prepareStaticCache(int width, int height);
    // With no camera, only clears the picture and draws the background.
    void drawCamera(const Camera* camera, const RenderSettings& settings, bool first, int width,
                    int height);
    // Copies the kept static picture to the screen: all of it, or only what this and the last
    // frames covered when the screen's buffers are known to hold the rest.
    void copyStatic(const Mat4& viewProj, bool shadedNow, int width, int height);

    Log* log_;
    std::unique_ptr<Gl> gl_;
    SceneDrawList list_;
    std::function<void()> overlay_;
    std::function<std::vector<Rect>()> overlayCovered_;
    Reach reach_;
    GlErrors errors_;
    Stats stats_;
};

}  // namespace platform
