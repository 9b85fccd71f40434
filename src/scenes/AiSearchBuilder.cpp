#include "scenes/AiSearchBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ai/AI_CapaFantasma.h"
#include "ai/SearchGhostBall.h"
#include "common/TableLayers.h"
#include "scenes/GhostBallTemplates.h"
#include "table/PocketTrigger.h"

using platform::GameObject;
using platform::Vec3;

namespace {

bool isPocketMarker(const GameObject& o) {
    // As the look reads them: named with "pocket", and nothing on them.
    return o.name().find("pocket") != std::string::npos && o.components().empty() &&
           !o.transform().parent();
}

struct PocketBox {
    Vec3 center;
    Vec3 halfSize;
};

std::vector<PocketBox> pocketBoxes(const platform::Scene& scene) {
    std::vector<PocketBox> boxes;
    for (const auto& o : scene.objects()) {
        const auto* box = o->getComponent<platform::BoxCollider>();
        if (!box || !o->getComponent<PocketTrigger>()) continue;
        const platform::Transform& t = o->transform();
        boxes.push_back({t.transformPoint(box->center()), box->size() * 0.5f * t.maxWorldScale()});
    }
    return boxes;
}

}  // namespace

AI_CapaFantasma& AiSearchBuilder::add(platform::Scene& scene) {
    registerTemplates(scene.engine());
    GameObject& group = gatherPocketMarkers(scene);
    auto& search = scene.createObject("AI_CapaFantasma").addComponent<AI_CapaFantasma>();
    search.bolaBlanca = kCueGhost;
    search.bolaChoque = kObjectGhost;
    search.pocketsGroup = &group;
    return search;
}

void AiSearchBuilder::registerTemplates(platform::Engine& engine) {
    for (const char* name : {kCueGhost, kObjectGhost}) {
        if (engine.templates().load(name)) continue;
        engine.templates().add(name, [name](platform::Scene& s) -> GameObject& {
            GameObject& o = GhostBallTemplates::body(s, name, TableLayers::GhostWhite);
            o.addComponent<SearchGhostBall>();
            return o;
        });
    }
}

GameObject& AiSearchBuilder::gatherPocketMarkers(platform::Scene& scene) {
    std::vector<GameObject*> markers;
    for (const auto& o : scene.objects())
        if (isPocketMarker(*o)) markers.push_back(o.get());
    const std::vector<PocketBox> boxes = pocketBoxes(scene);

    GameObject& group = scene.createObject("TronerasAI");
    for (GameObject* marker : markers) {
        marker->transform().setParent(&group.transform());
        const Vec3 mouth = marker->transform().position();
        const auto nearest = std::min_element(
            boxes.begin(), boxes.end(), [mouth](const PocketBox& a, const PocketBox& b) {
                return platform::distance(a.center, mouth) < platform::distance(b.center, mouth);
            });
        if (nearest == boxes.end()) continue;
        // The body fills the middle of the pocket's trigger box, behind the mouth: the rays
        // meet it through the mouth, and a ball touches the trigger, and is taken off the
        // table, before it could touch the body. It carries the marker's name, which is how a
        // hit names the pocket; a sphere, which the look draws as nothing.
        GameObject& body = scene.createObject(marker->name(), marker);
        body.setLayer(TableLayers::Default);
        body.transform().setPosition(nearest->center);
        const Vec3 h = nearest->halfSize;
        body.addComponent<platform::SphereCollider>().setRadius(0.8f * std::min({h.x, h.y, h.z}));
    }
    return group;
}
