// The engine state a scene declares (fixed step, gravity, layer matrix, contact materials, layer
// names) holds while that scene is active and no longer: the real match scene, a scene that
// declares other settings and one that declares none, loaded in turn.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "common/TableLayers.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"
#include "scenes/GhostBallTemplates.h"
#include "scenes/TableDef.h"
#include "support/EngineRun.h"
#include "table/PoolBall.h"

using platform::ContactMaterial;
using platform::Vec3;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kOtherScene = 40;
constexpr int kBareScene = 41;

// What the engine runs on while a scene is active.
struct Declared {
    const char* scene;
    float step;
    Vec3 gravity;
    bool ghostsMeetRealBalls;
    bool layers3And4Meet;
    std::optional<ContactMaterial> ballOnBall;
    std::optional<ContactMaterial> ballOnCushion;
    std::string layer13;
};

const TableDef kTable = TableDef::eightBall();

const Declared kMatch{"8BallRace",
                      kTable.physicsStep,
                      Vec3(0, -kTable.gravity, 0),
                      false,
                      true,
                      ContactMaterial{kTable.ballBallFriction, kTable.ballBallRestitution},
                      ContactMaterial{kTable.cushionFriction, kTable.cushionRestitution},
                      "GhostBall"};
const Declared kOther{
    "OtherSettings", 1.0f / 50,   Vec3(0, -2, 0), true, false, ContactMaterial{0.3f, 0.1f},
    std::nullopt,    "Spectators"};
const Declared kBare{"Bare", 1.0f / 120,   Vec3(0, -9.81f, 0), true,
                     true,   std::nullopt, std::nullopt,       ""};

// Notes the step and the name of layer 13 as its scene wakes up.
class AwakeProbe : public platform::Component {
public:
    float step = 0;
    std::string layer13;

protected:
    void awake() override {
        step = engine().time().fixedDeltaTime;
        layer13 = engine().physics().layerToName(13);
    }
};

class SceneSettingsTest : public ::testing::Test {
protected:
    platform::Engine engine;

    void SetUp() override {
        GameScenes::registerAll(engine);
        // Two people on one device: nobody shoots unless the test does.
        engine.settings().setInt(SettingsKeys::nomHumans, 2);
        engine.settings().setInt(SettingsKeys::nomAI, 0);
        engine.sceneTable().add(kOtherScene, kOther.scene, [](platform::Scene& s) {
            platform::SceneSettings& settings = s.settings();
            settings.fixedDeltaTime = kOther.step;
            settings.physics.gravity = kOther.gravity;
            settings.physics.separatedLayers = {{3, 4}};
            settings.physics.layerNames = {{13, kOther.layer13}};
            settings.physics.contactMaterials = {{"Ball", "Ball", *kOther.ballOnBall}};
            s.createObject("Probe").addComponent<AwakeProbe>();
        });
        engine.sceneTable().add(kBareScene, kBare.scene, [](platform::Scene&) {});
    }

    void run(float seconds) { test_support::runFor(engine, seconds, kFrame); }
    // Builds a scene in the background and holds it there, the active scene still running.
    std::shared_ptr<platform::AsyncSceneLoad> loadHeld(int index) {
        auto load = engine.loadSceneAsync(index);
        EXPECT_NE(load, nullptr);
        load->allowSceneActivation = false;
        run(0.2f);
        EXPECT_FLOAT_EQ(load->progress, 0.9f);
        return load;
    }
    // Loads a scene at the end of the next frame and lets it settle.
    void load(int index) {
        ASSERT_TRUE(engine.loadScene(index));
        run(0.2f);
    }

    void expectRunsOn(const Declared& d) {
        SCOPED_TRACE(d.scene);
        EXPECT_EQ(engine.activeScene().name(), d.scene);
        EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, d.step);
        const platform::PhysicsWorld& physics = engine.physics();
        EXPECT_EQ(physics.gravity(), d.gravity);
        for (int ghost : {TableLayers::GhostBall, TableLayers::GhostWhite})
            for (int real : {TableLayers::Balls, TableLayers::CueBall})
                EXPECT_EQ(physics.layersCollide(ghost, real), d.ghostsMeetRealBalls);
        EXPECT_TRUE(physics.layersCollide(TableLayers::GhostBall, TableLayers::GhostWhite));
        EXPECT_TRUE(physics.layersCollide(TableLayers::Balls, TableLayers::CueBall));
        EXPECT_EQ(physics.layersCollide(3, 4), d.layers3And4Meet);
        expectMaterial(physics.contactMaterial("Ball", "Ball"), d.ballOnBall);
        expectMaterial(physics.contactMaterial("Cushion", "Ball"), d.ballOnCushion);
        EXPECT_EQ(physics.layerToName(13), d.layer13);
        EXPECT_EQ(physics.nameToLayer("GhostWhite"), d.layer13 == "GhostBall" ? 14 : -1);
    }
    static void expectMaterial(std::optional<ContactMaterial> got,
                               std::optional<ContactMaterial> want) {
        ASSERT_EQ(got.has_value(), want.has_value());
        if (!want) return;
        EXPECT_EQ(got->friction, want->friction);
        EXPECT_EQ(got->restitution, want->restitution);
    }
    PoolBall& ball(const std::string& name) {
        platform::GameObject* o = engine.find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<PoolBall>();
    }
};

TEST_F(SceneSettingsTest, EachSceneRunsOnWhatItDeclaredFromTheMomentItBecomesActive) {
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    expectRunsOn(kMatch);
    run(0.5f);
    EXPECT_EQ(engine.stepsLastFrame(), 3);

    const std::shared_ptr<platform::AsyncSceneLoad> other = loadHeld(kOtherScene);
    expectRunsOn(kMatch);
    EXPECT_EQ(engine.stepsLastFrame(), 3);
    other->allowSceneActivation = true;
    run(kFrame);
    ASSERT_TRUE(other->isDone);
    expectRunsOn(kOther);
    auto& probe = *engine.find("Probe")->getComponent<AwakeProbe>();
    EXPECT_FLOAT_EQ(probe.step, kOther.step);
    EXPECT_EQ(probe.layer13, kOther.layer13);

    load(kBareScene);
    expectRunsOn(kBare);

    const std::shared_ptr<platform::AsyncSceneLoad> match = loadHeld(SceneIndex::EightBallRace);
    expectRunsOn(kBare);
    match->allowSceneActivation = true;
    run(0.2f);
    expectRunsOn(kMatch);
    EXPECT_EQ(engine.stepsLastFrame(), 3);
}

TEST_F(SceneSettingsTest, BackInTheMatchGhostsPassThroughRealBallsAndRealBallsHitAsOnTheTable) {
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    run(0.2f);
    load(kOtherScene);
    load(SceneIndex::EightBallRace);

    for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
        if (b->gameObject().name() != "WhiteBall" && b->gameObject().name() != "Ball1")
            b->gameObject().setActive(false);
    PoolBall& white = ball("WhiteBall");
    PoolBall& object = ball("Ball1");
    const Vec3 start(-11, kTable.ballY, 0);
    const Vec3 target = start + Vec3(1, 0, 0);
    white.transform().setPosition(start);
    object.transform().setPosition(target);
    white.m_rigidbody->setVelocity(Vec3(0));
    object.m_rigidbody->setVelocity(Vec3(0));
    run(0.1f);

    // A ghost sent through the object ball from behind it leaves it where it is.
    platform::GameObject* ghost = engine.instantiate(GhostBallTemplates::kObjectGhost,
                                                     target - Vec3(0, 0, 1), platform::Quat());
    ASSERT_NE(ghost, nullptr);
    ghost->getComponent<platform::Rigidbody>()->setVelocity(Vec3(0, 0, 4));
    run(0.6f);
    EXPECT_GT(ghost->transform().position().z, target.z + 0.5f);
    EXPECT_LT(platform::distance(object.transform().position(), target), 1e-4f);

    // The cue ball slid into it dead centre hands on nearly all its speed, as the table's
    // ball-to-ball restitution says (the other scene's would hand on little over half).
    white.m_rigidbody->setVelocity(Vec3(6, 0, 0));
    float incoming = 0, handedOn = 0;
    for (int i = 0; i < 30 && handedOn < 0.5f; ++i) {
        incoming = platform::length(white.m_rigidbody->velocity());
        engine.frame(kFrame);
        handedOn = platform::length(object.m_rigidbody->velocity());
    }
    EXPECT_GT(handedOn, 0.9f * (1 + kTable.ballBallRestitution) / 2 * incoming);
    EXPECT_LT(platform::length(white.m_rigidbody->velocity()), 0.1f * incoming);
}

// Bullet keeps the pairs its broadphase let through and never tests again a pair it held back
// while both rest: objects kept across loads must still meet as the new matrix says at once.
TEST_F(SceneSettingsTest, BodiesKeptAcrossLoadsMeetAsTheActiveScenesMatrixSays) {
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    // Far above the table, a block on the real balls' layer and a sphere on a ghost layer
    // sunk into its top.
    const float r = 0.125f, top = 50;
    platform::GameObject& block = engine.createObject("KeptBlock");
    block.setLayer(TableLayers::Balls);
    block.transform().setPosition(Vec3(0, top - 0.5f, 0));
    block.addComponent<platform::BoxCollider>().setSize(Vec3(2, 1, 2));
    platform::GameObject& sphere = engine.createObject("KeptSphere");
    sphere.setLayer(TableLayers::GhostBall);
    sphere.transform().setPosition(Vec3(0, top + r - 0.05f, 0));
    sphere.addComponent<platform::SphereCollider>().setRadius(r);
    auto& body = sphere.addComponent<platform::Rigidbody>();
    body.setUseGravity(false);
    engine.dontDestroyOnLoad(block);
    engine.dontDestroyOnLoad(sphere);

    run(0.5f);
    EXPECT_FLOAT_EQ(sphere.transform().position().y, top + r - 0.05f);

    // Where the two layers meet, the block pushes the sphere out, then holds it up.
    load(kOtherScene);
    run(0.3f);
    EXPECT_GT(sphere.transform().position().y, top + r - 0.005f);
    body.setUseGravity(true);
    run(1.0f);
    EXPECT_NEAR(sphere.transform().position().y, top + r, 0.01f);

    // Back in the match the sphere falls through the block as if it were not there.
    load(SceneIndex::EightBallRace);
    EXPECT_LT(sphere.transform().position().y, top - 0.5f);
    EXPECT_EQ(engine.find("KeptBlock"), &block);
}

}  // namespace
