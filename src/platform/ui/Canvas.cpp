#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiElement.h"

namespace platform {

namespace {

Vec2 screenPixels(Engine& engine) {
    const Screen& s = engine.screen();
    return {float(std::max(s.width, 0)), float(std::max(s.height, 0))};
}

// The running canvases of every engine; few, so a list is searched. Never destroyed, so that a
// canvas of an engine that outlives the program's statics still leaves it safely.
std::vector<Canvas*>& running() {
    static auto* canvases = new std::vector<Canvas*>;
    return *canvases;
}

unsigned long long nextSerial = 0;

// An inactive object cuts off its whole subtree, whereas a disabled element drops only itself and
// its children are still collected.
void collect(const GameObject& o, std::vector<UiElement*>& out) {
    if (!o.activeInHierarchy()) return;
    for (UiElement* e : o.getComponents<UiElement>())
        if (e->isActiveAndEnabled()) out.push_back(e);
    for (const Transform* child : o.transform().children()) collect(child->gameObject(), out);
}

}  // namespace

Canvas::Canvas() : serial_(nextSerial++) {}

Canvas::~Canvas() {
    std::erase(running(), this);
}

void Canvas::onEnable() {
    running().push_back(this);
}

void Canvas::onDisable() {
    std::erase(running(), this);
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = getComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->scaleFor(screenPixels(engine())) : 1.0f;
}

Vec2 Canvas::size() const {
    if (!isRootCanvas()) {
        const auto* rt = getComponent<RectTransform>();
        return rt ? rt->size() : Vec2(0);
    }
    // A 1600 by 900 screen at factor 2 gives 800 by 450 units.
    return screenPixels(engine()) / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    const Transform* p = transform().parent();
    // The search starts at the parent so that this canvas cannot find itself.
    return !p || !p->gameObject().getComponentInParent<Canvas>();
}

void Canvas::drive() {
    if (!isRootCanvas()) return;
    const float s = scaleFactor();
    const Vec3 centre(screenPixels(engine()) * 0.5f, 0.0f);
    Transform& t = transform();
    if (t.position() != centre) t.setPosition(centre);
    if (t.rotation() != Quat(1, 0, 0, 0)) t.setRotation(Quat(1, 0, 0, 0));
    if (t.localScale() != Vec3(s, s, 1)) t.setLocalScale(Vec3(s, s, 1));
}

void Canvas::layoutTree(GameObject& o) {
    if (!o.activeInHierarchy()) return;
    // A parent's rect is synced before its children's, so each child is laid out after the rect
    // above it.
    if (auto* rt = o.getComponent<RectTransform>()) rt->syncSelf();
    for (Transform* child : o.transform().children()) layoutTree(child->gameObject());
}

void Canvas::awake() {
    // Before its children wake: a child placed by its anchors in its own awake or onEnable needs
    // the canvas's rectangle to be there already.
    if (!getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
}

void Canvas::layout() {
    drive();
    layoutTree(gameObject());
}

std::vector<UiElement*> Canvas::elementsInDrawOrder() const {
    std::vector<UiElement*> out;
    collect(gameObject(), out);
    return out;
}

std::vector<Canvas*> Canvas::roots(Engine& engine) {
    std::vector<Canvas*> out;
    for (Canvas* c : running())
        if (&c->engine() == &engine && c->isActiveAndEnabled() && c->isRootCanvas())
            out.push_back(c);
    // Ties as a search of the scenes would have them: the active scene's before the kept ones'.
    Scene* kept = &engine.persistentScene();
    std::sort(out.begin(), out.end(), [kept](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        const bool ka = &a->scene() == kept, kb = &b->scene() == kept;
        if (ka != kb) return kb;
        return a->serial_ < b->serial_;
    });
    return out;
}

}  // namespace platform
