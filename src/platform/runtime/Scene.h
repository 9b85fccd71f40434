#pragma once
// A loaded scene: the objects it holds and the order their components run in. Objects made
// while the scene is being built wake up when it is activated; objects made in a live scene
// wake up at once (templates) or before the next phase of the frame (bare objects). Its builder
// declares the engine state it runs on in its settings.

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/ContextVariables.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Systems.h"

namespace platform {

class Engine;
struct SceneSettings;

class Scene {
public:
    // `settings` start as the runtime's defaults; the engine made them and reads them.
    Scene(Systems& systems, std::shared_ptr<SceneSettings> settings, int index,
          std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int index() const { return index_; }
    const std::string& name() const { return name_; }
    Engine& engine() const { return systems_->engine(); }
    Systems& systems() const { return *systems_; }
    bool isLive() const { return live_; }
    // Declared while the scene is built; the engine reads it once, as the scene becomes active.
    SceneSettings& settings() { return *settings_; }
    const SceneSettings& settings() const { return *settings_; }
    // What the game keeps for this scene alone (a match's state); it outlives every object of
    // the scene, so a component may still reach it while it is disabled and destroyed.
    ContextVariables& context() const { return context_; }

    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // First object active in the hierarchy with this exact name.
    GameObject* find(std::string_view name) const;
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const;

private:
    friend class Engine;
    friend class GameObject;
    friend class Component;

    void activate();
    void awakenPending();
    void runPendingStarts();
    // Calls `phase` on every running, started component that existed when the call began
    // (one switched on during the phase waits for its start).
    template <class F>
    void forEachRunning(F&& phase);
    void registerComponent(Component& c);
    void queueStart(Component& c) { pendingStart_.push_back(&c); }
    void queueDestroy(GameObject& o);
    void queueDestroy(Component& c);
    // Runs the destructions queued this frame; true when anything went.
    bool collectDestroyed();
    // Moves a root object and its descendants out of this scene, for another to adopt.
    std::vector<std::unique_ptr<GameObject>> release(GameObject& root);
    void adopt(std::vector<std::unique_ptr<GameObject>> objects);
    void destroyAll();

    Systems* systems_;
    int index_;
    std::string name_;
    bool live_ = false;
    // Shared so that the scene can hold the engine's type without knowing it.
    std::shared_ptr<SceneSettings> settings_;
    mutable ContextVariables context_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Ref<GameObject>> pendingAwake_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
};

template <class T>
std::vector<T*> Scene::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c))
            if (!c->destroyed_ && (includeInactive || c->gameObject().activeInHierarchy()))
                out.push_back(t);
    return out;
}

template <class F>
void Scene::forEachRunning(F&& phase) {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && c->running_ && c->started_) phase(*c);
}

}  // namespace platform
