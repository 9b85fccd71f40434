#pragma once
// Builds a table in a scene from its definition: cloth with the markings of its game,
// cushions, pockets with their triggers and markers, the balls, the top-down main camera, and
// the scene's physics settings (step, gravity, ghost layers, contact materials) they need.

#include "platform/platform.h"
#include "scenes/TableDef.h"

class TableBuilder {
public:
    static void build(platform::Scene& scene, const TableDef& def);

private:
    static void declareSettings(platform::SceneSettings& settings, const TableDef& def);
    static void addCloth(platform::Scene& scene, const TableDef& def);
    // The spots and lines printed on the cloth, for the look to paint.
    static void addMarks(platform::GameObject& cloth, const TableDef& def);
    static void addCushions(platform::Scene& scene, const TableDef& def);
    // The cushions of a table without pockets: one along each rail, closed at the corners.
    static void addClosedCushions(platform::Scene& scene, const TableDef& def);
    // A frame around everything, beyond the pockets: nothing ever leaves the table.
    static void addFrame(platform::Scene& scene, const TableDef& def);
    static void addPockets(platform::Scene& scene, const TableDef& def);
    static void addBall(platform::Scene& scene, const TableDef& def, const BallDef& ball);
    static void addCamera(platform::Scene& scene, const TableDef& def);
    static platform::GameObject& addBox(platform::Scene& scene, const std::string& name,
                                        platform::Vec3 center, platform::Vec3 size,
                                        const platform::PhysicsMaterial& material);
};
