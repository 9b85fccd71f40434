/*
 * Builds what the computer's shot search needs in a match scene: one sphere marker behind each
 * pocket of the table definition, all under a single parent, and the search component that
 * receives that parent and the ghost-ball template names.
 */
#include "scenes/ComputerOpponent.h"

#include <string>

#include "ai/AI_CapaFantasma.h"
#include "common/TableLayers.h"
#include "scenes/GhostBallTemplates.h"
#include "scenes/TableDef.h"

void ComputerOpponent::add(platform::Scene& scene, const TableDef& table) {
    platform::GameObject& markers = scene.createObject("PocketMarkers");
    int n = 1;
    for (const PocketDef& p : table.pockets) {
        platform::Vec3 outward = p.boxCenter - p.mouth;
        outward.y = 0;
        // Flattened first, so the marker keeps the mouth's height.
        outward = platform::normalizeOrZero(outward);
        const bool corner = outward.x != 0 && outward.z != 0;
        // The centre lies a radius plus the clearance away: 0.3 + 0.05 = 0.35 behind a corner's
        // mouth, 0.3 + 0.15 = 0.45 behind a middle's.
        const float behind = kMarkerRadius + (corner ? kCornerClearance : kMiddleClearance);
        platform::GameObject& marker =
            scene.createObject("pocketMarker" + std::to_string(n++), &markers);
        marker.setLayer(TableLayers::Default);
        marker.transform().setPosition(p.mouth + outward * behind);
        marker.addComponent<platform::SphereCollider>().setRadius(kMarkerRadius);
    }
    auto& search = scene.createObject("AI_CapaFantasma").addComponent<AI_CapaFantasma>();
    search.bolaBlanca = GhostBallTemplates::kCueGhost;
    search.bolaChoque = GhostBallTemplates::kObjectGhost;
    search.pocketsGroup = &markers;
}
