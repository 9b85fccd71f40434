#include "SearchFixture.h"
#include "table/PocketTrigger.h"

using platform::Vec3;

namespace {

class AiSearchBuilderTest : public SearchFixture {};

// The six markers stay where the table put them, in order, under one group; each carries one
// body of its own name inside its pocket's trigger box, and itself no collider, as the look reads
// a marker.
TEST_F(AiSearchBuilderTest, GathersTheSixMarkersWithABodyInEachPocket) {
    openSearch();
    const TableProbe& probe = search()->probe();
    ASSERT_EQ(probe.pocketCount(), 6);
    const TableDef def = TableDef::eightBall();
    for (std::size_t k = 0; k < def.pockets.size(); ++k) {
        const platform::GameObject& marker = *probe.pocket(int(k));
        EXPECT_EQ(marker.name(), "pocket" + std::to_string(k + 1));
        EXPECT_EQ(marker.transform().position(), def.pockets[k].mouth);
        EXPECT_EQ(marker.getComponent<platform::Collider>(), nullptr);
        ASSERT_EQ(marker.transform().children().size(), 1u);
        const platform::GameObject& body = marker.transform().children()[0]->gameObject();
        EXPECT_EQ(body.name(), marker.name());
        EXPECT_EQ(body.layer(), TableLayers::Default);
        const auto* sphere = body.getComponent<platform::SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        const Vec3 c = body.transform().position(), half = def.pockets[k].boxSize * 0.5f;
        const Vec3 lo = def.pockets[k].boxCenter - half, hi = def.pockets[k].boxCenter + half;
        for (int a = 0; a < 3; ++a) {
            EXPECT_GE(c[a] - sphere->radius(), lo[a]) << k;
            EXPECT_LE(c[a] + sphere->radius(), hi[a]) << k;
        }
    }
}

struct DropCase {
    const char* label;
    float speed;
};

// A ball sent into any pocket, gently or at the game's full power, meets the trigger and drops
// before it could touch the body behind the mouth.
TEST_F(AiSearchBuilderTest, BallsStillDropIntoEveryPocket) {
    const TableDef def = TableDef::eightBall();
    for (const DropCase& c :
         {DropCase{"gentle", 1.5f}, DropCase{"full_power", def.fullPowerSpeed}}) {
        for (std::size_t k = 0; k < def.pockets.size(); ++k) {
            SCOPED_TRACE(std::string(c.label) + " pocket " + std::to_string(k + 1));
            openSearch();
            const BallEventRecorder rec(engine);
            const Vec3 mouth = def.pockets[k].mouth;
            Vec3 in = Vec3(def.centerX(), def.ballY, def.centerZ()) - mouth;
            in.y = 0;
            in = platform::normalizeOrZero(in);
            layOut(onCloth(-7.6f, 0.05f), {{"Ball3", mouth + in * 1.2f}});
            ball("Ball3")->m_rigidbody->setVelocity(-in * c.speed);
            run(2);
            ASSERT_EQ(rec.pockets.size(), 1u);
            EXPECT_EQ(rec.pockets[0].first, def.pockets[k].triggerID);
        }
    }
}

}  // namespace
