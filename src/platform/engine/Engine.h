#pragma once
// The runtime of one running game: clocks, scenes, the physics world, input, settings, log and
// random numbers, and the frame loop that drives every component.
//
// Frame order: physics steps (fixed updates, Bullet step, contact and trigger reports), the ads
// service's notifications, updates, sequences, late updates, drawing, end of frame
// (destruction, then a pending scene load).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/input/Input.h"
#include "platform/math/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSettings.h"
#include "platform/engine/SceneSettings.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/AsyncSceneLoad.h"
#include "platform/runtime/ContextVariables.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneTable.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Systems.h"
#include "platform/runtime/Templates.h"
#include "platform/runtime/Time.h"
#include "platform/services/AdsService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Settings.h"

namespace platform {

class Camera;

struct EngineConfig {
    // File of the settings store; an in-memory store when empty.
    std::string settingsPath;
    // A store made elsewhere, used instead of the file when set.
    std::unique_ptr<Settings> settings;
    std::uint64_t seed = 1;
    std::string systemLanguage = "English";
    // File the analytics events are appended to; in memory only when empty.
    std::string analyticsPath;
    // Where log lines go besides memory, every level, from the first line on (the settings
    // store may already write one while it opens).
    Log::Sink logSink;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Settings& settings() { return *settings_; }
    PhysicsWorld& physics() { return *physics_; }
    Input& input() { return input_; }
    Application& application() { return application_; }
    Screen& screen() { return screen_; }
    SceneTable& sceneTable() { return sceneTable_; }
    Templates& templates() { return templates_; }
    // What the audio sources played (the record that tests read and the mixer serves).
    AudioOutput& audio() { return audio_; }
    // The ads SDK stand-in, with the record of what the game asked of it; its notifications
    // arrive at the start of each frame's update phase.
    AdsService& ads() { return ads_; }
    AnalyticsService& analytics() { return analytics_; }
    // Fog and the other scene-wide settings the renderer reads each frame.
    RenderSettings& renderSettings() { return renderSettings_; }
    // What the game keeps for the whole run, across scene loads; it outlives every scene.
    ContextVariables& context() { return context_; }

    // --- scenes
    // A scene becomes active with the settings it declared (fixed step, physics world), and
    // the objects kept across loads run on them from then on.
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    // Builds scene `index` and makes it active now (used at launch, before the first frame).
    // Asked for during a frame, it waits for the end of the frame like loadScene.
    bool openScene(int index);
    // Replaces the active scene at the end of this frame; false if the index is not built.
    bool loadScene(int index);
    // Builds scene `index` in the background; it becomes active at the end of the first frame
    // after it is built and activation is allowed.
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int index);
    // Moves a root object (and its children) out of the active scene so that loads keep it.
    void dontDestroyOnLoad(GameObject& object);

    // --- objects
    // Makes an object in the active scene; it wakes up before the next phase of the frame.
    GameObject& createObject(std::string name);
    // Makes the template's tree in the active scene, awake and enabled on return; nullptr for
    // an unknown name.
    GameObject* instantiate(std::string_view templateName);
    GameObject* instantiate(std::string_view templateName, Vec3 position, Quat rotation);
    GameObject& instantiate(const ObjectBuilder& builder);
    // Removed, with its children, at the end of the frame; references read as absent then.
    void destroy(GameObject& object);
    void destroy(Component& component);

    // Lookups over the loaded scenes (active scene first), active objects only.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    // The enabled camera tagged "MainCamera", if any.
    Camera* mainCamera() const;

    // --- the loop
    // Runs one whole frame that took `realSeconds` of wall time. Settings changed since the last
    // save are saved at the end of the frame once a second of real time has passed.
    void frame(float realSeconds);
    // Physics steps taken in the last frame.
    int stepsLastFrame() const { return stepsLastFrame_; }
    // Called once per frame where drawing belongs; the window sets it, headless leaves it empty.
    void setDrawHook(std::function<void()> hook) { drawHook_ = std::move(hook); }
    // Called at the start of each frame with its number, before input is read.
    void setInputSource(std::function<void(long frame, Input&)> source) {
        inputSource_ = std::move(source);
    }
    // Called each time a scene becomes active (opened, loaded, or a background load let in),
    // once its settings apply and before any of its objects wakes.
    void setSceneActivationHook(std::function<void(Scene&)> hook) {
        activationHook_ = std::move(hook);
    }

private:
    std::unique_ptr<Scene> makeScene(int index, std::string name);
    std::unique_ptr<Scene> buildScene(int index);
    void replaceActiveScene(std::unique_ptr<Scene> next);
    void applySettings(const Scene& scene);
    void physicsPhase();
    void endOfFrame();
    void flushSettingsOnTime(float realSeconds);
    template <class F>
    void forEachScene(F&& f) const;

    Time time_;
    Log log_;
    Random random_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<PhysicsWorld> physics_;
    Input input_;
    Application application_;
    Screen screen_;
    SceneTable sceneTable_;
    Templates templates_;
    AudioOutput audio_;
    AdsService ads_;
    AnalyticsService analytics_;
    RenderSettings renderSettings_;
    ContextVariables context_;
    // What the scenes' objects reach of the above.
    Systems systems_;
    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<Scene> activeScene_;
    int pendingLoad_ = -1;
    std::shared_ptr<AsyncSceneLoad> asyncLoad_;
    std::unique_ptr<Scene> asyncScene_;
    // Longest a settings change waits in memory, in real seconds.
    static constexpr double kSettingsFlushSeconds = 1.0;
    double sinceSettingsFlush_ = 0;
    double accumulator_ = 0;
    int stepsLastFrame_ = 0;
    bool inFrame_ = false;
    std::function<void()> drawHook_;
    std::function<void(long, Input&)> inputSource_;
    std::function<void(Scene&)> activationHook_;
};

template <class F>
void Engine::forEachScene(F&& f) const {
    f(*activeScene_);
    f(*persistentScene_);
}

template <class T>
T* Engine::findObjectOfType() const {
    T* found = nullptr;
    forEachScene([&](Scene& s) {
        if (!found)
            if (auto all = s.findComponents<T>(); !all.empty()) found = all.front();
    });
    return found;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    forEachScene([&](Scene& s) {
        auto part = s.findComponents<T>(includeInactive);
        out.insert(out.end(), part.begin(), part.end());
    });
    return out;
}

}  // namespace platform
