#include "platform/runtime/GameObject.h"

#include "platform/runtime/Scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components go first: their destructors may still look at the object.
    components_.clear();
}

Engine& GameObject::engine() const {
    return scene_->engine();
}

bool GameObject::activeInHierarchy() const {
    if (!activeSelf_) return false;
    const Transform* p = transform_.parent();
    return !p || p->gameObject().activeInHierarchy();
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    refreshComponents();
}

void GameObject::refreshComponents() {
    if (awoken_) {
        const bool active = activeInHierarchy();
        // Index loop: an awake or onEnable may add components to this object.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            // runAwake does nothing after the first time, so a component whose object was inactive
            // until now wakes here, before refreshRunning can enable it.
            if (active) c.runAwake();
            c.refreshRunning();
        }
    }
    for (std::size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().refreshComponents();
}

void GameObject::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    for (Component* c : getComponents<Component>())
        if (c->isActiveAndEnabled()) c->onLayerChanged();
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before registration and waking, since awake may already ask for the
    // transform or the scene.
    c.owner_ = this;
    components_.push_back(std::move(component));
    scene_->registerComponent(c);
    if (awoken_) {
        if (activeInHierarchy()) c.runAwake();
        c.refreshRunning();
    }
    return c;
}

}  // namespace platform
