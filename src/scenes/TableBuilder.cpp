#include "scenes/TableBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/TableLayers.h"
#include "cue/CameraFOY.h"
#include "cue/cameraScript.h"
#include "display/MyQualitySettings.h"
#include "look/ClothMarks.h"
#include "table/Constraint.h"
#include "table/CushionNose.h"
#include "table/PocketTrigger.h"
#include "table/RollingResistance.h"
#include "table/WhiteBall.h"

using platform::Vec2;
using platform::Vec3;

namespace {

platform::PhysicsMaterial material(const char* name, float friction, float restitution) {
    platform::PhysicsMaterial m;
    m.name = name;
    m.friction = friction;
    m.restitution = restitution;
    return m;
}

}  // namespace

void TableBuilder::build(platform::Scene& scene, const TableDef& def) {
    declareSettings(scene.settings(), def);
    addCloth(scene, def);
    if (def.pockets.empty())
        addClosedCushions(scene, def);
    else
        addCushions(scene, def);
    addFrame(scene, def);
    addPockets(scene, def);
    for (const BallDef& ball : def.balls) addBall(scene, def, ball);
    addCamera(scene, def);
}

void TableBuilder::declareSettings(platform::SceneSettings& settings, const TableDef& def) {
    // The whole engine steps at the table's rate while the table is the active scene.
    settings.fixedDeltaTime = def.physicsStep;
    platform::PhysicsSettings& physics = settings.physics;
    physics.gravity = Vec3(0, -def.gravity, 0);
    physics.layerNames = {{TableLayers::GhostBall, "GhostBall"},
                          {TableLayers::GhostWhite, "GhostWhite"}};
    // The preview's ghosts share the cloth and the cushions with the real balls but never
    // touch them.
    for (int ghost : {TableLayers::GhostBall, TableLayers::GhostWhite})
        for (int real : {TableLayers::Balls, TableLayers::CueBall})
            physics.separatedLayers.push_back({ghost, real});
    // Rolling and spinning resistance come from each ball's RollingResistance, not from Bullet.
    platform::ContactMaterial ballOnBall{def.ballBallFriction, def.ballBallRestitution};
    ballOnBall.slowFriction = def.ballBallSlowFriction;
    ballOnBall.frictionFade = def.ballBallFrictionFade;
    ballOnBall.impacts = true;
    platform::ContactMaterial ballOnCushion{def.cushionFriction, def.cushionRestitution};
    ballOnCushion.slowRestitution = def.cushionSlowRestitution;
    ballOnCushion.restitutionFade = def.cushionRestitutionFade;
    physics.contactMaterials = {{"Ball", "Ball", ballOnBall},
                                {"Ball", "Cloth", {def.clothFriction, def.clothRestitution}},
                                {"Ball", "Cushion", ballOnCushion}};
}

platform::GameObject& TableBuilder::addBox(platform::Scene& scene, const std::string& name,
                                           Vec3 center, Vec3 size,
                                           const platform::PhysicsMaterial& m) {
    platform::GameObject& box = scene.createObject(name);
    box.transform().setPosition(center);
    auto& collider = box.addComponent<platform::BoxCollider>();
    collider.setSize(size);
    collider.setMaterial(m);
    return box;
}

void TableBuilder::addCloth(platform::Scene& scene, const TableDef& def) {
    // One box for the whole bed, pockets included: spheres hop at seams between boxes.
    const float thickness = 0.5f, margin = 1.0f;
    const float top = def.ballY - def.ballRadius;
    platform::GameObject& cloth =
        addBox(scene, "Cloth", Vec3(def.centerX(), top - thickness / 2, def.centerZ()),
               Vec3(def.length() + 2 * margin, thickness, def.width() + 2 * margin),
               material("Cloth", def.clothFriction, def.clothRestitution));
    addMarks(cloth, def);
}

void TableBuilder::addMarks(platform::GameObject& cloth, const TableDef& def) {
    using Colour = PoolBall::BallSnookerType;
    ClothMarks::Drawing d;
    d.areaMin = Vec2(def.clothMinX, def.clothMinZ);
    d.areaMax = Vec2(def.clothMaxX, def.clothMaxZ);
    // As printed on real cloth: spots about 1.25 % of the bed's width across, lines a third of
    // a ball's radius wide.
    const float spot = 0.0125f * def.width() / 2;
    d.lineWidth = def.ballRadius / 3;
    auto onCloth = [](Vec3 p) { return Vec2(p.x, p.z); };
    auto spotAt = [&](Vec3 p) { d.spots.push_back({onCloth(p), spot}); };

    const BallDef *brown = nullptr, *yellow = nullptr, *green = nullptr;
    bool snooker = false;
    for (const BallDef& b : def.balls) {
        if (b.type == PoolBall::BallType::WHITE || b.snookerType == Colour::RED) continue;
        // Every colour has its spot.
        snooker = true;
        spotAt(b.spot);
        if (b.snookerType == Colour::BROWN) brown = &b;
        if (b.snookerType == Colour::YELLOW) yellow = &b;
        if (b.snookerType == Colour::GREEN) green = &b;
    }
    if (snooker) {
        if (brown && yellow && green) {
            // The baulk line runs across the bed through the brown, the green and the yellow;
            // the D is drawn on it round the brown through the other two, and opens towards
            // the baulk cushion, the end nearer the brown.
            const Vec2 b = onCloth(brown->spot);
            d.lines.push_back({Vec2(b.x, def.clothMinZ), Vec2(b.x, def.clothMaxZ)});
            const bool baulkAtMin = b.x - def.clothMinX < def.clothMaxX - b.x;
            const float radius =
                (glm::distance(b, onCloth(yellow->spot)) + glm::distance(b, onCloth(green->spot))) /
                2;
            d.halfCircles.push_back({b, radius, Vec2(baulkAtMin ? -1.0f : 1.0f, 0.0f)});
        }
    } else if (def.pockets.empty()) {
        // A carom table's spots are where the three balls start.
        for (const BallDef& b : def.balls) spotAt(b.spot);
    } else {
        // Pool: the head spot with the head string across the bed through it (the cue ball
        // starts behind it, in the kitchen), and the foot spot under the rack's apex.
        const Vec3 head = def.headSpot();
        spotAt(head);
        spotAt(def.footSpot());
        d.lines.push_back(
            {Vec2(head.x, def.clothMinZ), Vec2(head.x, def.clothMaxZ), ClothMarks::kFaintOpacity});
    }
    cloth.addComponent<ClothMarks>().drawing = std::move(d);
}

void TableBuilder::addCushions(platform::Scene& scene, const TableDef& def) {
    const platform::PhysicsMaterial m =
        material("Cushion", def.cushionFriction, def.cushionRestitution);
    const float t = def.cushionThickness, h = def.cushionHeight;
    const float y = def.ballY - def.ballRadius + h / 2;
    // Along each rail the cushion stops short of a corner by the corner mouth's half-diagonal.
    const float corner = def.cornerMouth / std::sqrt(2.0f);
    const float midHalf = def.middleMouth / 2;
    const float x0 = def.clothMinX, x1 = def.clothMaxX, z0 = def.clothMinZ, z1 = def.clothMaxZ;
    const float mx = def.centerX();
    int n = 1;
    // One cushion along a rail, from `a` to `b` on its nose line, reaching `t` away from the
    // cloth along `outward`.
    auto cushion = [&](Vec3 a, Vec3 b, Vec3 outward) {
        const Vec3 span = glm::abs(b - a) + glm::abs(outward) * t;
        // Names carry "Wall" for every ball and "cushion" for the carom checks.
        platform::GameObject& o =
            addBox(scene, "Wall_cushion_" + std::to_string(n++),
                   (a + b) * 0.5f + outward * (t / 2) + Vec3(0, y, 0), Vec3(span.x, h, span.z), m);
        auto& nose = o.addComponent<CushionNose>();
        nose.noseAboveCentre = def.cushionNoseHeight - def.ballRadius;
        nose.ballRadius = def.ballRadius;
        nose.restY = def.ballY;
    };
    for (float z : {z0, z1}) {
        const Vec3 outward(0, 0, z == z0 ? -1 : 1);
        cushion(Vec3(x0 + corner, 0, z), Vec3(mx - midHalf, 0, z), outward);
        cushion(Vec3(mx + midHalf, 0, z), Vec3(x1 - corner, 0, z), outward);
    }
    for (float x : {x0, x1})
        cushion(Vec3(x, 0, z0 + corner), Vec3(x, 0, z1 - corner), Vec3(x == x0 ? -1 : 1, 0, 0));
}

void TableBuilder::addClosedCushions(platform::Scene& scene, const TableDef& def) {
    const platform::PhysicsMaterial m =
        material("Cushion", def.cushionFriction, def.cushionRestitution);
    const float t = def.cushionThickness, h = def.cushionHeight;
    const float y = def.ballY - def.ballRadius + h / 2;
    const float cx = def.centerX(), cz = def.centerZ();
    const float x0 = def.clothMinX, x1 = def.clothMaxX, z0 = def.clothMinZ, z1 = def.clothMaxZ;
    // Behind the nose lines; the long cushions run on over the corners to meet the short ones.
    // Names carry "Wall" for every ball and "cushion" for the carom checks.
    addBox(scene, "Wall_cushion_1", Vec3(cx, y, z0 - t / 2), Vec3(def.length() + 2 * t, h, t), m);
    addBox(scene, "Wall_cushion_2", Vec3(cx, y, z1 + t / 2), Vec3(def.length() + 2 * t, h, t), m);
    addBox(scene, "Wall_cushion_3", Vec3(x0 - t / 2, y, cz), Vec3(t, h, def.width()), m);
    addBox(scene, "Wall_cushion_4", Vec3(x1 + t / 2, y, cz), Vec3(t, h, def.width()), m);
}

void TableBuilder::addFrame(platform::Scene& scene, const TableDef& def) {
    const float t = def.cushionThickness;
    const float y = def.ballY - def.ballRadius + def.cushionHeight / 2;
    const float f = 1.0f, fh = 2.0f;
    const float cx = def.centerX(), cz = def.centerZ();
    const float hx = def.length() / 2 + f, hz = def.width() / 2 + f;
    const platform::PhysicsMaterial frame = material("Frame", 0.5f, 0.2f);
    addBox(scene, "Frame1", Vec3(cx, y, cz - hz), Vec3(2 * hx + 2 * t, fh, t), frame);
    addBox(scene, "Frame2", Vec3(cx, y, cz + hz), Vec3(2 * hx + 2 * t, fh, t), frame);
    addBox(scene, "Frame3", Vec3(cx - hx, y, cz), Vec3(t, fh, 2 * hz), frame);
    addBox(scene, "Frame4", Vec3(cx + hx, y, cz), Vec3(t, fh, 2 * hz), frame);
}

void TableBuilder::addPockets(platform::Scene& scene, const TableDef& def) {
    int n = 1;
    for (const PocketDef& p : def.pockets) {
        // The trigger object stays at the origin with the box centred on the pocket, so that
        // the box's own centre is the pocket's position in the world.
        platform::GameObject& trigger = scene.createObject("PocketTrigger" + std::to_string(n));
        auto& box = trigger.addComponent<platform::BoxCollider>();
        box.setCenter(p.boxCenter);
        box.setSize(p.boxSize);
        box.setTrigger(true);
        trigger.addComponent<PocketTrigger>().triggerID = p.triggerID;

        platform::GameObject& marker = scene.createObject("pocket" + std::to_string(n++));
        marker.setLayer(TableLayers::Default);
        marker.transform().setPosition(p.mouth);
    }
}

void TableBuilder::addBall(platform::Scene& scene, const TableDef& def, const BallDef& ball) {
    const bool cue = ball.type == PoolBall::BallType::WHITE;
    platform::GameObject& o = scene.createObject(ball.name);
    o.setLayer(cue ? TableLayers::CueBall : TableLayers::Balls);
    o.transform().setPosition(ball.spot);
    o.transform().setRotation(platform::quatFromEuler({0, 90, 0}));
    auto& body = o.addComponent<platform::Rigidbody>();
    body.setMass(def.ballMass);
    // No drag: the cloth's resistance (below) is all that slows a rolling ball.
    body.setDrag(0);
    body.setAngularDrag(0);
    auto& sphere = o.addComponent<platform::SphereCollider>();
    sphere.setRadius(def.ballRadius);
    sphere.setMaterial(material("Ball", def.ballBallFriction, def.ballBallRestitution));
    auto& resistance = o.addComponent<RollingResistance>();
    resistance.rollingDeceleration = def.clothRollingResistance * def.gravity;
    resistance.spinDeceleration = 2.5f * def.clothSpinFriction * def.gravity / def.ballRadius;
    resistance.radius = def.ballRadius;
    resistance.restY = def.ballY;
    PoolBall* component;
    if (cue) {
        o.setTag("whiteBall");
        auto& white = o.addComponent<WhiteBall>();
        white.layermask = TableLayers::bit(TableLayers::Balls);
        o.addComponent<Constraint>();
        component = &white;
    } else {
        component = &o.addComponent<PoolBall>();
    }
    component->ballType = ball.type;
    component->ballSnookerType = ball.snookerType;
}

void TableBuilder::addCamera(platform::Scene& scene, const TableDef& def) {
    platform::GameObject& o = scene.createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setPosition(Vec3(def.centerX(), def.ballY + 20, def.centerZ()));
    // Straight down, with +z of the table at the top of the screen.
    o.transform().setEulerAngles({90, 0, 0});
    auto& camera = o.addComponent<platform::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    camera.farClipPlane = 100;
    // The tables have one camera so far; the field of view matters only to a perspective one.
    auto& setup = o.addComponent<cameraScript>();
    setup.mainC = &camera;
    setup.hayDosCams = false;
    o.addComponent<CameraFOY>();
    o.addComponent<MyQualitySettings>();
}
