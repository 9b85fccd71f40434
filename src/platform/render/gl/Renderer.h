#pragma once
// Draws the loaded scenes into the current GL context's default framebuffer, from every enabled
// camera in order of depth (the first clears the picture, later ones draw over it): the table
// (cloth, cushions, wooden rails and frame, pocket holes at the pocket markers), soft shadows
// on the cloth, the balls lit and turned by their objects' rotation, the cue model, and the
// line renderers. Then the overlay (the UI) runs over the 3D picture, before the caller swaps.
// The first camera's room and table are kept in an offscreen picture with its depth and copied
// to the screen each frame; they are shaded again only when that camera, the fog, the screen's
// size or the table changes, since that shading is most of a software renderer's frame.
//
// What is drawn comes from the objects (see SceneDrawList): sphere colliders that the ball
// look accepts are balls, box colliders are table boxes, a MeshRenderer hides or replaces an
// object's look, "CueModel" is the cue, drawn behind its parent ball along the parent's forward
// and drawn back by its local z.
//
// Usage, once a Window has made its context current:
//     auto renderer = Renderer::create(engine.log(), error);
//     engine.setDrawHook([&] { renderer->draw(engine); window->swap(); });
// Main thread only; the GL context must stay current for the renderer's whole life.

#include <functional>
#include <memory>
#include <string>

#include "platform/render/gl/GlErrors.h"
#include "platform/render/gl/SceneDrawList.h"

namespace platform {

class Camera;
class Engine;
class Log;
struct RenderSettings;

class Renderer {
public:
    // What the last draw did, for tests and the benchmark.
    struct Stats {
        int cameras = 0;
        int balls = 0;
        // Line renderers drawn, counted once per camera.
        int lines = 0;
        int drawCalls = 0;
        // Table geometry rebuilt during the last draw.
        bool tableRebuilt = false;
        // The room and table shaded afresh during the last draw, not copied from the picture
        // kept of them while the first camera and the table stay as they were.
        bool tableShaded = false;
    };

    // Builds the programs, textures and meshes; nullptr with a one-line `error` (also logged)
    // when the GL cannot run them.
    static std::unique_ptr<Renderer> create(Log& log, std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame at the engine's screen size with its render settings (fog), then the
    // overlay.
    void draw(Engine& engine);

    // Runs after the 3D passes, with depth test, culling and blending off and no program bound;
    // it may change any GL state (the renderer sets its own each frame).
    void setOverlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }
    // Decides which sphere colliders are balls and how each looks; by default the names do
    // (BallLook::fromName). Asked once per ball when the renderer first sees it.
    void setBallLook(SceneDrawList::BallLookFn look);

    const Stats& stats() const { return stats_; }
    // GL errors seen since creation, and the last one.
    int glErrorCount() const { return errors_.count(); }
    const std::string& lastGlError() const { return errors_.last(); }
    const SceneDrawList& drawList() const { return list_; }

    // How far behind the ball the cue's tip sits, world units: this gap plus the model's local
    // z drawn back (negative z) times kCueDrawBack, so the power fraction shows plainly.
    static constexpr float kCueGap = 0.04f;
    static constexpr float kCueDrawBack = 12.0f;
    static constexpr float kCueLength = 6.4f;
    // The cue leans up from the ball by this many degrees, high enough to clear the frame.
    static constexpr float kCueElevation = 12.0f;

private:
    struct Gl;
    explicit Renderer(Log& log);
    bool init(std::string& error);
    void rebuildTable();
    void prepareFrame();
    // Sizes the offscreen copy of the room and table to the screen; false when the screen's
    // buffers cannot take it.
    bool prepareTableCache(int width, int height);
    void drawCamera(const Camera& camera, const RenderSettings& settings, bool first, int width,
                    int height);

    Log* log_;
    std::unique_ptr<Gl> gl_;
    SceneDrawList list_;
    SceneDrawList::BallLookFn ballLook_;
    std::function<void()> overlay_;
    GlErrors errors_;
    Stats stats_;
};

}  // namespace platform
