#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet/BulletBackend.h"
#include "platform/render/Camera.h"
#include "platform/services/sqlite/SqliteSettings.h"

namespace platform {

namespace {

Log makeLog(Log::Sink sink) {
    Log log;
    log.setSink(std::move(sink));
    return log;
}

}  // namespace

Engine::Engine(EngineConfig config)
    : log_(makeLog(std::move(config.logSink))),
      random_(config.seed),
      settings_(config.settings               ? std::move(config.settings)
                : config.settingsPath.empty() ? SqliteSettings::openInMemory(log_)
                                              : SqliteSettings::open(config.settingsPath, log_)),
      physics_(std::make_unique<PhysicsWorld>(log_, std::make_unique<BulletBackend>(log_))),
      analytics_(log_),
      systems_(*this, log_, time_, screen_, *physics_, audio_),
      persistentScene_(makeScene(-1, "DontDestroyOnLoad")),
      activeScene_(makeScene(-1, "Untitled")) {
    application_.systemLanguage = config.systemLanguage;
    analytics_.setFile(std::move(config.analyticsPath));
    applySettings(*activeScene_);
    persistentScene_->activate();
    activeScene_->activate();
}

Engine::~Engine() {
    // Components unregister from physics and the hub while everything they use still exists.
    // Both scenes are emptied before either goes, so that onDisable and onDestroy may still
    // look into the other one (find, activeScene) while the engine comes down.
    asyncScene_.reset();
    activeScene_->destroyAll();
    persistentScene_->destroyAll();
    activeScene_.reset();
    persistentScene_.reset();
    // No flush here: the store's own last save follows as it goes, and says once, in one line,
    // what it could not keep (a flush here would first promise a next flush that never comes).
}

// ---------------------------------------------------------------- scenes

std::unique_ptr<Scene> Engine::makeScene(int index, std::string name) {
    return std::make_unique<Scene>(systems_, std::make_shared<SceneSettings>(), index,
                                   std::move(name));
}

std::unique_ptr<Scene> Engine::buildScene(int index) {
    const SceneTable::Entry* entry = sceneTable_.find(index);
    if (!entry) {
        log_.error("scene " + std::to_string(index) + " is not in the build");
        return nullptr;
    }
    std::unique_ptr<Scene> scene = makeScene(index, entry->name);
    entry->build(*scene);
    return scene;
}

void Engine::replaceActiveScene(std::unique_ptr<Scene> next) {
    activeScene_->destroyAll();
    activeScene_ = std::move(next);
    // Before anything wakes: awake and onEnable already see the new scene's step and matrix.
    applySettings(*activeScene_);
    if (activationHook_) activationHook_(*activeScene_);
    activeScene_->activate();
    // The time spent loading must not turn into a burst of physics steps.
    accumulator_ = 0;
}

void Engine::applySettings(const Scene& scene) {
    const float step = scene.settings().fixedDeltaTime;
    if (std::isfinite(step) && step > 0) {
        time_.fixedDeltaTime = step;
    } else {
        log_.warning("scene '" + scene.name() + "': the fixed step must be above 0 seconds, got " +
                     std::to_string(step) + "; it runs on the default step");
        time_.fixedDeltaTime = Time::kDefaultFixedDeltaTime;
    }
    physics_->apply(scene.settings().physics);
}

bool Engine::openScene(int index) {
    // Replacing the scene now would free the component that is asking, mid-call.
    if (inFrame_) return loadScene(index);
    auto scene = buildScene(index);
    if (!scene) return false;
    replaceActiveScene(std::move(scene));
    return true;
}

bool Engine::loadScene(int index) {
    if (!sceneTable_.find(index)) {
        log_.error("scene " + std::to_string(index) + " is not in the build");
        return false;
    }
    pendingLoad_ = index;
    return true;
}

std::shared_ptr<AsyncSceneLoad> Engine::loadSceneAsync(int index) {
    if (!sceneTable_.find(index)) {
        log_.error("scene " + std::to_string(index) + " is not in the build");
        return nullptr;
    }
    asyncScene_.reset();
    asyncLoad_ = std::make_shared<AsyncSceneLoad>();
    asyncLoad_->sceneIndex = index;
    return asyncLoad_;
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    if (&root->scene() == persistentScene_.get()) return;
    persistentScene_->adopt(root->scene().release(*root));
}

// ---------------------------------------------------------------- objects

GameObject& Engine::createObject(std::string name) {
    return activeScene_->createObject(std::move(name));
}

GameObject& Engine::instantiate(const ObjectBuilder& builder) {
    GameObject& root = builder(*activeScene_);
    activeScene_->awakenPending();
    return root;
}

GameObject* Engine::instantiate(std::string_view templateName) {
    const ObjectBuilder* builder = templates_.load(templateName);
    return builder ? &instantiate(*builder) : nullptr;
}

GameObject* Engine::instantiate(std::string_view templateName, Vec3 position, Quat rotation) {
    const ObjectBuilder* builder = templates_.load(templateName);
    if (!builder) return nullptr;
    GameObject& root = (*builder)(*activeScene_);
    // Placed before it wakes, so that its components see the final pose in awake.
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    activeScene_->awakenPending();
    return &root;
}

void Engine::destroy(GameObject& object) {
    object.scene().queueDestroy(object);
}

void Engine::destroy(Component& component) {
    component.scene().queueDestroy(component);
}

GameObject* Engine::find(std::string_view name) const {
    GameObject* found = nullptr;
    forEachScene([&](Scene& s) {
        if (!found) found = s.find(name);
    });
    return found;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    auto all = findGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Engine::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachScene([&](Scene& s) {
        auto part = s.findWithTag(tag);
        out.insert(out.end(), part.begin(), part.end());
    });
    return out;
}

Camera* Engine::mainCamera() const {
    for (Camera* c : findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && c->gameObject().compareTag("MainCamera")) return c;
    return nullptr;
}

// ---------------------------------------------------------------- the loop

void Engine::frame(float realSeconds) {
    inFrame_ = true;
    time_.beginFrame(realSeconds);
    if (inputSource_) inputSource_(time_.frameCount(), input_);
    input_.beginFrame();

    auto wake = [](Scene& s) {
        s.awakenPending();
        s.runPendingStarts();
    };
    forEachScene(wake);
    physicsPhase();
    ads_.deliver(time_.unscaledDeltaTime());

    forEachScene([&](Scene& s) {
        wake(s);
        s.forEachRunning([](Component& c) { c.update(); });
    });
    const long frameNumber = time_.frameCount();
    const float scaled = time_.deltaTime(), real = time_.unscaledDeltaTime();
    forEachScene([&](Scene& s) {
        s.awakenPending();
        s.forEachRunning([&](Component& c) { c.sequences_.resume(frameNumber, scaled, real); });
    });
    // Objects made during update start here, so that no late update comes before a start.
    forEachScene([&](Scene& s) {
        wake(s);
        s.forEachRunning([](Component& c) { c.lateUpdate(); });
    });
    if (drawHook_) drawHook_();
    endOfFrame();
    flushSettingsOnTime(realSeconds);
    inFrame_ = false;
}

void Engine::flushSettingsOnTime(float realSeconds) {
    // The game may never get to exit cleanly (the display server dies, the phone's system ends
    // it), so a change must not wait for the exit. A store with nothing pending does not touch
    // the disk, so this costs nothing while the settings rest.
    if (std::isfinite(realSeconds) && realSeconds > 0) sinceSettingsFlush_ += realSeconds;
    // The tolerance keeps sixty 1/60 s frames at one second despite rounding.
    if (sinceSettingsFlush_ < kSettingsFlushSeconds * (1.0 - 1e-4)) return;
    sinceSettingsFlush_ = 0;
    settings_->flush();
}

void Engine::physicsPhase() {
    const double step = time_.fixedDeltaTime;
    accumulator_ += time_.deltaTime();
    int steps = 0;
    // A small tolerance keeps 1/60 s frames at exactly two 1/120 s steps despite rounding.
    while (accumulator_ >= step * (1.0 - 1e-4) && steps < time_.maxStepsPerFrame) {
        time_.setInFixedStep(true);
        forEachScene([](Scene& s) {
            s.awakenPending();
            s.runPendingStarts();
            s.forEachRunning([](Component& c) { c.fixedUpdate(); });
        });
        physics_->step(time_.fixedDeltaTime);
        time_.setInFixedStep(false);
        accumulator_ -= step;
        ++steps;
    }
    // Past the cap the game slows down rather than piling up steps for later frames.
    if (steps == time_.maxStepsPerFrame) accumulator_ = std::min(accumulator_, step * 0.999);
    accumulator_ = std::max(accumulator_, 0.0);
    stepsLastFrame_ = steps;
}

void Engine::endOfFrame() {
    // Destruction callbacks may destroy more; a bounded number of passes takes it all.
    for (int pass = 0; pass < 16; ++pass) {
        bool any = false;
        forEachScene([&](Scene& s) { any = s.collectDestroyed() || any; });
        if (!any) break;
    }
    forEachScene([](Scene& s) { std::erase(s.components_, nullptr); });

    if (asyncLoad_) {
        if (!asyncScene_) {
            asyncScene_ = buildScene(asyncLoad_->sceneIndex);
            asyncLoad_->progress = 0.9f;
        } else if (asyncLoad_->allowSceneActivation) {
            auto load = std::move(asyncLoad_);
            replaceActiveScene(std::move(asyncScene_));
            load->progress = 1.0f;
            load->isDone = true;
        }
    }
    if (pendingLoad_ >= 0) {
        const int index = std::exchange(pendingLoad_, -1);
        if (auto scene = buildScene(index)) replaceActiveScene(std::move(scene));
    }
}

}  // namespace platform
