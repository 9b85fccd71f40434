#include "SearchFixture.h"
#include "common/SceneIndex.h"

using platform::Vec3;

namespace {

struct CaromCase {
    const char* label;
    // Where Ball1 stands, from Ball3.
    Vec3 ball1From3;
    // The aim point chosen, from Ball3, in ball diameters.
    Vec3 aimFrom3;
    friend void PrintTo(const CaromCase& c, std::ostream* os) { *os << c.label; }
};

class CaromRoutineTest : public SearchFixture, public ::testing::WithParamInterface<CaromCase> {};

// The aim point lies one ball diameter beside Ball3, on the side nearest Ball1; of equally near
// points the earlier of +x, -x, +z, -z wins. The shot takes the power as it stands.
TEST_P(CaromRoutineTest, AimsBesideBall3NearestBall1) {
    const CaromCase& c = GetParam();
    openSearch(SceneIndex::ThreeCushion, TableDef::threeCushion());
    const Vec3 p3 = onCloth(-6, 0.5f);
    layOut(onCloth(-10, 0), {{"Ball3", p3}, {"Ball1", p3 + c.ball1From3}});
    candidates({"Ball1", "Ball3"});
    search()->power = 40;
    search()->startSearch(SearchRoutine::Carom);
    engine.frame(kFrame);
    EXPECT_TRUE(player()->shots.empty()) << "two steps, one per frame";
    engine.frame(kFrame);
    const ShotRecorder::Shot& shot = onlyShot();
    EXPECT_TRUE(shot.atPoint);
    EXPECT_NEAR(platform::distance(shot.point, p3 + c.aimFrom3 * 0.25f), 0, 1e-4f);
    EXPECT_EQ(shot.power, 40);
    EXPECT_FALSE(search()->searching());
}

INSTANTIATE_TEST_SUITE_P(
    Sides, CaromRoutineTest,
    ::testing::Values(CaromCase{"plus_x", Vec3(0.25f, 0, 0), Vec3(1, 0, 0)},
                      CaromCase{"minus_x", Vec3(-1, 0, 0.1f), Vec3(-1, 0, 0)},
                      CaromCase{"plus_z", Vec3(0.1f, 0, 2), Vec3(0, 0, 1)},
                      CaromCase{"minus_z", Vec3(-0.1f, 0, -2), Vec3(0, 0, -1)},
                      CaromCase{"plus_x_ties_plus_z", Vec3(1, 0, 1), Vec3(1, 0, 0)},
                      CaromCase{"minus_x_ties_minus_z", Vec3(-1, 0, -1), Vec3(-1, 0, 0)}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

}  // namespace
