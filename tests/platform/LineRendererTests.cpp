/*
 * Checks that a line renderer stores what it is given, shows only while it and its object are
 * active, and refuses bad values. The fixture makes a new engine and line for each test, and the
 * engine's log serves as evidence: empty after valid calls, one entry per refused call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/platform.h"

namespace {

using namespace platform;

class LineRendererTest : public ::testing::Test {
protected:
    // Declared before `line`, whose initializer uses it.
    Engine engine;
    LineRenderer& line = engine.createObject("line").addComponent<LineRenderer>();
};

TEST_F(LineRendererTest, HoldsPointsColoursAndWidthsForTheRenderer) {
    EXPECT_EQ(line.positionCount(), 2);
    // Index 2 is valid only once the default count of two has been raised.
    line.setPositionCount(3);
    line.setPosition(2, Vec3(1, 2, 3));
    EXPECT_EQ(line.getPosition(2), Vec3(1, 2, 3));
    line.setColors(Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
    line.setStartWidth(0.25f);
    line.setEndWidth(0.1f);
    line.setMaterial("AimLine");
    EXPECT_EQ(line.endColor(), (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(line.startWidth(), 0.25f);
    EXPECT_EQ(line.material(), "AimLine");
    EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(LineRendererTest, IsVisibleOnlyEnabledOnAnActiveObject) {
    engine.frame(1.0f / 60);
    EXPECT_TRUE(line.isVisible());
    line.setEnabled(false);
    EXPECT_FALSE(line.isVisible());
    // Switched back on first, so that the inactive object alone explains the next result.
    line.setEnabled(true);
    line.gameObject().setActive(false);
    EXPECT_FALSE(line.isVisible());
}

TEST_F(LineRendererTest, BadInputIsRefusedWithALineAndKeepsTheLine) {
    line.setPosition(1, Vec3(4, 5, 6));
    line.setPositionCount(1);
    line.setPosition(2, Vec3(1));
    line.setPosition(0, Vec3(NAN));
    line.setPositions({Vec3(1)});
    line.setStartWidth(-1);
    line.setEndWidth(INFINITY);
    EXPECT_EQ(line.getPosition(-1), Vec3(0));
    EXPECT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.getPosition(1), Vec3(4, 5, 6));
    EXPECT_EQ(line.getPosition(0), Vec3(0));
    EXPECT_FLOAT_EQ(line.startWidth(), 1);
    // Six refused setters plus the read at index -1, which still returns a zero vector, make seven
    // entries.
    EXPECT_EQ(engine.log().lines().size(), 7u);
}

}  // namespace
