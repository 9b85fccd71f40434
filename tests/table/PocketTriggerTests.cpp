/*
 * Sends real physics bodies into the first corner pocket of a table scene and checks what is
 * announced and what becomes of them. The recorder is built before the scene opens; then a body is
 * placed near the pocket mouth, given a velocity towards it and left to the simulation for a
 * second. Scene index and table layout are chosen separately, so rules and geometry can be
 * crossed. The last test compares the pockets' own positions with the table definition.
 */
#include "TableFixture.h"
#include "table/PocketTrigger.h"

using platform::Vec3;

namespace {

struct PocketCase {
    const char* label;
    int scene;
    bool snookerTable;
    const char* ball;
    bool staysOnTable;
    friend void PrintTo(const PocketCase& c, std::ostream* os) { *os << c.label; }
};

class PocketTest : public TableFixture, public ::testing::WithParamInterface<PocketCase> {};

// A ball sent into the first corner pocket: one announcement with that pocket's id, made
// while the ball is still unpocketed; numbered balls and reds leave at the end of the frame,
// the cue ball and snooker colours stay, done and marked pocketed.
TEST_P(PocketTest, BallSentIntoACornerPocket) {
    const PocketCase& c = GetParam();
    BallEventRecorder hub(engine);
    const TableDef def = c.snookerTable ? TableDef::snooker() : TableDef::eightBall();
    open(c.scene, def);
    PoolBall* b = ball(c.ball);
    ASSERT_NE(b, nullptr);
    // The ball may be destroyed during the run, which would leave b dangling. The Ref turns false
    // instead, so after the run the ball is reached through it alone.
    platform::Ref<PoolBall> ref(b);
    const Vec3 mouth = def.pockets[0].mouth;
    // The start is about 1.13 from the mouth along the diagonal and the speed below is about 4.24,
    // so an unhindered ball gets there in roughly 0.27 s of the 1 s run.
    place(*b, mouth + Vec3(0.8f, 0, 0.8f));
    engine.frame(kFrame);
    b->m_rigidbody->setVelocity(Vec3(-3, 0, -3));
    run(1.0f);

    ASSERT_EQ(hub.pockets.size(), 1u) << c.label;
    EXPECT_EQ(hub.pockets[0].first, def.pockets[0].triggerID);
    EXPECT_EQ(hub.pockets[0].second, c.ball);
    EXPECT_TRUE(hub.announcedBeforePocketed);
    EXPECT_EQ(bool(ref), c.staysOnTable) << c.label;
    if (ref) {
        EXPECT_TRUE(ref->pocketed);
        EXPECT_EQ(ref->m_state, PoolBall::State::DONE);
        // It stays in the pocket: nothing rolls it back onto the table.
        const Vec3 resting = ref->transform().position();
        run(2.0f);
        EXPECT_LT(platform::distance(ref->transform().position(), resting), 0.05f) << c.label;
    }
}

// The last two rows use the same ball and the same snooker layout and differ in the scene, 7
// against 5: the scene decides whether a colour stays.
INSTANTIATE_TEST_SUITE_P(Balls, PocketTest,
                         ::testing::Values(PocketCase{"numbered ball", 3, false, "Ball9", false},
                                           PocketCase{"cue ball", 3, false, "WhiteBall", true},
                                           PocketCase{"snooker red", 7, true, "Ball3", false},
                                           PocketCase{"snooker colour", 7, true, "Ball19", true},
                                           PocketCase{"colour outside snooker", 5, true, "Ball19",
                                                      false}));

TEST_F(TableFixture, BoxEnteringAPocketIsIgnored) {
    BallEventRecorder hub(engine);
    open(3);
    platform::GameObject& box = engine.createObject("BallBox");
    box.transform().setPosition(TableDef::eightBall().pockets[0].mouth + Vec3(0.6f, 0, 0.6f));
    box.addComponent<platform::Rigidbody>().setMass(0.2f);
    box.addComponent<platform::BoxCollider>().setSize(Vec3(0.2f));
    // The PoolBall component alone must not make a body count as a ball for the pocket.
    box.addComponent<PoolBall>();
    run(0.05f);
    box.getComponent<platform::Rigidbody>()->setVelocity(Vec3(-3, 0, -3));
    run(1.0f);
    EXPECT_TRUE(hub.pockets.empty());
}

TEST_F(TableFixture, PocketPositionIsTheCentreOfItsBox) {
    open(3);
    const TableDef def = TableDef::eightBall();
    for (PocketTrigger* p : engine.findObjectsOfType<PocketTrigger>()) {
        const auto it =
            std::find_if(def.pockets.begin(), def.pockets.end(),
                         [&](const PocketDef& d) { return d.triggerID == p->triggerID; });
        ASSERT_NE(it, def.pockets.end());
        EXPECT_EQ(p->getPosition(), it->boxCenter);
    }
    // Guards the loop above, which would pass without checking anything if no trigger were found.
    EXPECT_EQ(engine.findObjectsOfType<PocketTrigger>().size(), 6u);
}

}  // namespace
