#include "platform/runtime/Scene.h"

#include <algorithm>
#include <unordered_set>


namespace platform {

namespace {

// Lists a parent before its children, depth first; collectDestroyed() relies on this when it walks
// the queue backwards.
void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) collectSubtree(child->gameObject(), out);
}

}  // namespace

Scene::Scene(Systems& systems, std::shared_ptr<SceneSettings> settings, int index,
             std::string name)
    : systems_(&systems), index_(index), name_(std::move(name)), settings_(std::move(settings)) {}

Scene::~Scene() {
    destroyAll();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    if (parent) o.transform().setParent(&parent->transform(), false);
    if (live_) pendingAwake_.emplace_back(&o);
    return o;
}

// An object queued for destruction stays in objects_ until the next collection, so the flag is
// what hides it here.
GameObject* Scene::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->name() == name && !o->destroyQueued_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->tag() == tag && !o->destroyQueued_ && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

void Scene::registerComponent(Component& c) {
    components_.push_back(&c);
}

void Scene::activate() {
    // Set before anything wakes, so that objects created by an awake land in pendingAwake_ instead
    // of being missed by the snapshot below.
    live_ = true;
    // Objects in creation order: a parent wakes before the children made after it. Walked by
    // reference over a snapshot, since an awake may move objects out (a keeper that survives
    // loads) or make new ones (those wake with the next phase).
    std::vector<Ref<GameObject>> order;
    order.reserve(objects_.size());
    for (const auto& o : objects_) order.emplace_back(o.get());
    for (const Ref<GameObject>& ref : order)
        if (GameObject* o = ref.get(); o && !o->awoken_) {
            o->awoken_ = true;
            o->refreshComponents();
        }
}

void Scene::awakenPending() {
    while (!pendingAwake_.empty()) {
        // The batch is taken out first because waking may create objects and grow the queue; the
        // outer loop runs until no new ones appear.
        auto batch = std::move(pendingAwake_);
        pendingAwake_.clear();
        for (const Ref<GameObject>& ref : batch)
            if (GameObject* o = ref.get(); o && !o->awoken_) {
                o->awoken_ = true;
                o->refreshComponents();
            }
    }
}

void Scene::runPendingStarts() {
    while (!pendingStart_.empty()) {
        // Starts queued by a running start form the next batch, so the vector being walked never
        // grows.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (Component* c : batch) c->runStart();
    }
}

void Scene::queueDestroy(GameObject& o) {
    std::vector<GameObject*> subtree;
    collectSubtree(o, subtree);
    for (GameObject* g : subtree)
        if (!g->destroyQueued_) {
            g->destroyQueued_ = true;
            destroyObjects_.push_back(g);
        }
}

void Scene::queueDestroy(Component& c) {
    if (c.destroyQueued_) return;
    c.destroyQueued_ = true;
    destroyComponents_.push_back(&c);
}

bool Scene::collectDestroyed() {
    if (destroyObjects_.empty() && destroyComponents_.empty()) return false;
    // Callbacks below may queue more destructions; those go into the emptied members and wait for
    // the next call.
    auto objects = std::move(destroyObjects_);
    auto components = std::move(destroyComponents_);
    destroyObjects_.clear();
    destroyComponents_.clear();

    std::unordered_set<const Component*> doomed;
    // Children were queued after their parents: tear down in reverse so children go first.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        for (const auto& c : (*it)->components_) {
            c->runDestroy();
            doomed.insert(c.get());
        }
    for (Component* c : components) {
        c->runDestroy();
        doomed.insert(c);
    }
    // References turn absent only now, after all the callbacks, so a callback can still reach
    // other objects that are going in the same pass.
    for (const Component* c : doomed) c->lifetime()->alive = false;
    for (GameObject* o : objects) o->lifetime()->alive = false;

    // Also sweeps out the null slots that release() leaves behind.
    std::erase_if(components_, [&](Component* c) { return !c || doomed.contains(c); });
    std::erase_if(pendingStart_, [&](Component* c) { return doomed.contains(c); });
    // A component whose object is queued too is left for that object to free; the others are freed
    // here, once the lists above have let go of them.
    for (Component* c : components)
        if (!c->owner_->destroyQueued_)
            std::erase_if(c->owner_->components_, [&](const auto& p) { return p.get() == c; });

    const std::unordered_set<const GameObject*> gone(objects.begin(), objects.end());
    // A doomed object under a surviving parent is detached first, or the survivor would keep a
    // dangling pointer in its child list.
    for (GameObject* o : objects) {
        Transform& t = o->transform();
        if (t.parent() && !gone.contains(&t.parent()->gameObject())) t.setParent(nullptr, false);
    }
    // Unlink the doomed trees from each other so no destructor walks a freed parent.
    for (GameObject* o : objects) {
        Transform& t = o->transform();
        t.parent_ = nullptr;
        t.children_.clear();
    }
    std::erase_if(objects_, [&](const auto& o) { return gone.contains(o.get()); });
    return true;
}

std::vector<std::unique_ptr<GameObject>> Scene::release(GameObject& root) {
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    const std::unordered_set<const GameObject*> moving(subtree.begin(), subtree.end());
    std::vector<std::unique_ptr<GameObject>> out;
    // Walks objects_ rather than the subtree so that the moved objects keep their creation order.
    for (auto& o : objects_)
        if (moving.contains(o.get())) out.push_back(std::move(o));
    std::erase(objects_, nullptr);
    // Slots are cleared rather than erased: a phase may be iterating this list right now.
    for (Component*& c : components_)
        if (c && moving.contains(c->owner_)) c = nullptr;
    // Queued work goes with the objects: the adopting scene takes it over.
    std::erase_if(destroyObjects_, [&](GameObject* o) { return moving.contains(o); });
    std::erase_if(destroyComponents_, [&](Component* c) { return moving.contains(c->owner_); });
    std::erase_if(pendingStart_, [&](Component* c) { return moving.contains(c->owner_); });
    std::erase_if(pendingAwake_,
                  [&](const Ref<GameObject>& o) { return moving.contains(o.get()); });
    return out;
}

// Rebuilds from each object's own flags the queue entries that release() removed, so no separate
// list of pending work has to travel with the objects.
void Scene::adopt(std::vector<std::unique_ptr<GameObject>> objects) {
    for (auto& o : objects) {
        o->scene_ = this;
        for (const auto& c : o->components_) {
            components_.push_back(c.get());
            if (c->running_ && !c->started_) pendingStart_.push_back(c.get());
            // A component on a queued object is left out, since destroying the object already
            // covers it.
            if (c->destroyQueued_ && !o->destroyQueued_) destroyComponents_.push_back(c.get());
        }
        if (o->destroyQueued_) destroyObjects_.push_back(o.get());
        if (!o->awoken_) pendingAwake_.emplace_back(o.get());
        objects_.push_back(std::move(o));
    }
}

// Queues whatever is left and collects until a pass finds nothing, so objects created by
// destruction callbacks go too.
void Scene::destroyAll() {
    for (const auto& o : objects_)
        if (!o->destroyQueued_) queueDestroy(*o);
    // Destruction callbacks may queue more; each pass takes what is left.
    while (collectDestroyed()) {
        for (const auto& o : objects_)
            if (!o->destroyQueued_) queueDestroy(*o);
    }
    pendingAwake_.clear();
}

}  // namespace platform
