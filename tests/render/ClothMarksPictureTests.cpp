/*
 * Renders four table scenes and checks by pixel colour that spots and lines are painted where the
 * balls are set up, with plain cloth elsewhere. The builder functions turn table definitions into
 * lists of points, each with the expected answer, so the points move with the definitions. For
 * each scene the test opens it, clears the cloth, takes a picture, saves it as a PNG and then
 * compares each point with cloth just beside it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "common/SceneIndex.h"
#include "platform/render/gl/Screenshot.h"
#include "scenes/TableDef.h"
#include "table/PoolBall.h"

namespace {

using platform::Vec3;
using Colour = PoolBall::BallSnookerType;

// A point of the cloth in the picture and whether a mark should be painted there.
struct Expect {
    // Used only in failure messages, so several points may share a text.
    const char* what;
    // The height is left out; the test adds that of the cloth.
    float x, z;
    bool marked;
};

struct Table {
    int scene;
    std::vector<Expect> points;
};

// Returns a reference into the definition, which must outlive it. An unknown name throws, which
// ends the test as a failure.
const BallDef& ball(const TableDef& def, const std::string& name) {
    for (const BallDef& b : def.balls)
        if (b.name == name) return b;
    throw std::runtime_error("no ball " + name);
}

Table snooker() {
    const TableDef def = TableDef::snooker();
    Table t{SceneIndex::Snooker, {}};
    Vec3 brown{0}, yellow{0};
    for (const BallDef& b : def.balls) {
        // The reds and the white add no spot to the list.
        if (b.type == PoolBall::BallType::WHITE || b.snookerType == Colour::RED) continue;
        t.points.push_back({"a colour's spot", b.spot.x, b.spot.z, true});
        if (b.snookerType == Colour::BROWN) brown = b.spot;
        if (b.snookerType == Colour::YELLOW) yellow = b.spot;
    }
    // The yellow stands where the D meets the baulk line, so its distance from the brown is the
    // D's radius.
    const float r = platform::distance(brown, yellow);
    // The point at 45 degrees on the arc: with a radius of 1 it is 0.7071 away in both x and z.
    const float diagonal = r * 0.7071f;
    t.points.insert(
        t.points.end(),
        {{"the baulk line", brown.x, def.clothMinZ + 0.5f, true},
         {"the baulk line", brown.x, def.clothMaxZ - 0.7f, true},
         {"the baulk line", brown.x, 1.6f, true},
         // The D opens towards the baulk cushion, the end nearer the brown.
         {"the D's back", brown.x - r, 0, true},
         {"the D's side", brown.x - diagonal, diagonal, true},
         {"inside the D", brown.x - r / 2, -0.3f, false},
         {"the D's mirror image", brown.x + r, 0, false},
         {"between the blue and the pink", (def.centerX() + def.footSpot().x) / 2, 0.3f, false},
         {"behind the baulk line", brown.x - 1.5f, 1.6f, false}});
    return t;
}

Table pool(int scene, const TableDef& def) {
    const platform::Vec3 head = def.headSpot();
    // The foot spot is taken from where the apex ball stands, so the mark is held to the rack
    // itself.
    const BallDef& apex = ball(def, "Ball1");
    return {scene,
            {{"the head spot", head.x, head.z, true},
             {"the foot spot", apex.spot.x, apex.spot.z, true},
             {"the head string", head.x, 1.8f, true},
             {"beside the head spot", head.x + 0.5f, 0.2f, false},
             {"where the cue ball starts, in the kitchen", def.cueBallSpot().x, 0.3f, false},
             {"beside the foot spot", apex.spot.x - 0.5f, -0.2f, false},
             {"the middle of the table", def.centerX(), 1.0f, false}}};
}

Table carom() {
    const TableDef def = TableDef::threeCushion();
    Table t{SceneIndex::ThreeCushion, {}};
    for (const BallDef& b : def.balls)
        t.points.push_back({"a ball's start", b.spot.x, b.spot.z, true});
    // The second point has the x of the first ball but lies well to its side, so a line painted
    // across the table there would be caught.
    t.points.insert(t.points.end(), {{"the middle of the table", def.centerX(), 0.4f, false},
                                     {"where no line is", def.balls[0].spot.x, 1.8f, false}});
    return t;
}

class ClothMarksPicture : public WindowedMatch {
protected:
    // Takes the balls, their cue and every line off the table, so the cloth shows.
    void clearTheCloth() {
        // Works on the active scene only, so it has to be called again after each scene is opened.
        for (const auto& o : engine.activeScene().objects())
            if (o->getComponent<PoolBall>() || o->getComponent<platform::LineRenderer>() ||
                o->name().find("Cue") != std::string::npos ||
                o->name().find("Ghost") != std::string::npos)
                o->setActive(false);
    }
};

TEST_F(ClothMarksPicture,
       EachTableShowsItsSpotsAndLinesWhereItsBallsAreSetUpAndPlainClothElsewhere) {
    const std::filesystem::path dir = std::filesystem::path(TEST_ARTEFACTS) / "cloth-marks";
    std::filesystem::create_directories(dir);
    const std::vector<Table> tables = {snooker(),
                                       pool(SceneIndex::EightBallRace, TableDef::eightBall()),
                                       pool(SceneIndex::NineBall, TableDef::nineBall()), carom()};
    for (const Table& table : tables) {
        SCOPED_TRACE("scene " + std::to_string(table.scene));
        ASSERT_TRUE(engine.openScene(table.scene));
        run(10);
        clearTheCloth();
        run(2);
        shoot();
        std::string why;
        EXPECT_TRUE(platform::Screenshot::writePng(
            (dir / ("scene" + std::to_string(table.scene) + ".png")).string(), picture, &why))
            << why;
        EXPECT_EQ(renderer->glErrorCount(), 0) << renderer->lastGlError();
        // A ball's centre height less its radius is the cloth's surface. The eight-ball value
        // serves all four scenes, so their cloths have to lie at the same height.
        const float y = TableDef::eightBall().ballY - TableDef::eightBall().ballRadius;
        for (const Expect& e : table.points) {
            // Plain cloth a little beside the point, off every mark, is what the point is held to.
            const Rgb here = at(Vec3(e.x, y, e.z)), cloth = at(Vec3(e.x + 0.3f, y, e.z - 0.3f));
            // A reference point that is not cloth would make the comparison meaningless. When
            // adding a point, check that the place 0.3 further in x and 0.3 back in z is free of
            // marks too.
            ASSERT_TRUE(clothLike(cloth))
                << e.what << " at " << e.x << ", " << e.z << ": " << cloth;
            // Pale paint on green cloth shows most clearly in red. A rise from 40 to 80 counts as
            // a mark and one from 40 to 45 as plain cloth; a difference from 10 to 25 fails either
            // way.
            const int lighter = here.r - cloth.r;
            if (e.marked) {
                EXPECT_GT(lighter, 25) << e.what << " at " << e.x << ", " << e.z << ": " << here
                                       << " beside " << cloth;
                // Quiet paint: the cloth's green still shows through.
                EXPECT_GT(here.g, here.r) << e.what << ": " << here;
            } else {
                EXPECT_LT(std::abs(lighter), 10) << e.what << " at " << e.x << ", " << e.z << ": "
                                                 << here << " beside " << cloth;
            }
        }
    }
}

}  // namespace
