// The table's look as a player sees it at 1280x720: pockets with a liner the lamp lights round
// a dark drop, and a ball's number large enough to read.

#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixture.h"
#include "common/SceneIndex.h"
#include "look/LookAssets.h"
#include "look/TableLook.h"
#include "table/PoolBall.h"

namespace {

using platform::Vec2;
using platform::Vec3;

int brightest(Rgb c) {
    return std::max({c.r, c.g, c.b});
}

class TableLookPicture : public WindowedMatch {
protected:
    void SetUp() override {
        WindowedMatch::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
        run(30);
    }
};

TEST_F(TableLookPicture, EachPocketShowsALitLinerRoundADarkDrop) {
    shoot();
    const TableLayout& table = engine.findObjectOfType<TableLook>()->layout();
    ASSERT_EQ(table.pockets.size(), 6u);
    const Vec3 l = LookAssets::lightDirection();
    const Vec2 towardsLamp = glm::normalize(Vec2(l.x, l.z));
    for (const Vec3& pocket : table.pockets) {
        SCOPED_TRACE(testing::Message() << "pocket at " << pocket.x << ", " << pocket.y);
        const Vec2 c(pocket.x, pocket.y);
        const auto seen = [&](Vec2 p) { return at(Vec3(p.x, table.clothTop, p.y)); };
        const Rgb drop = seen(c);
        // The liner's inner wall that faces the lamp lies on the side away from it.
        const Rgb lit = seen(c - towardsLamp * (0.85f * pocket.z));
        const Rgb shaded = seen(c + towardsLamp * (0.85f * pocket.z));
        EXPECT_LT(brightest(drop), 30) << drop;
        EXPECT_GE(lit.r - drop.r, 25) << "liner " << lit << " over the drop " << drop;
        EXPECT_GT(lit.r, lit.b + 10) << "leather is warm: " << lit;
        EXPECT_GT(lit.r, shaded.r + 10) << "lit " << lit << ", away from the lamp " << shaded;
    }
}

TEST_F(TableLookPicture, ABallsNumberIsPrintedLargeEnoughToRead) {
    // The eight alone in the middle of the cloth, at rest, its number's circle on top.
    PoolBall& eight = *engine.find("Ball8")->getComponent<PoolBall>();
    const Vec3 spot(-7.5f, eight.transform().position().y, 1.5f);
    eight.transform().setPosition(spot);
    eight.transform().setRotation(platform::Quat(1, 0, 0, 0));
    if (eight.m_rigidbody) {
        eight.m_rigidbody->setVelocity(Vec3(0));
        eight.m_rigidbody->setAngularVelocity(Vec3(0));
    }
    run(2);
    shoot();
    const float radius = eight.getComponent<platform::SphereCollider>()->radius();
    const float r = radius * pixelsPerUnit();
    const Vec3 s = engine.mainCamera()->worldToScreenPoint(eight.transform().position());
    const int cx = int(s.x), cy = picture.height - 1 - int(s.y);
    int ivory = 0, ink = 0, inside = 0;
    int top = 1 << 20, bottom = -1, left = 1 << 20, right = -1;
    for (int dy = -int(r); dy <= int(r); ++dy)
        for (int dx = -int(r); dx <= int(r); ++dx) {
            // Within the number's circle, nearly half the ball's radius.
            if (float(dx * dx + dy * dy) > 0.4f * 0.4f * r * r) continue;
            const Rgb p = pixel(cx + dx, cy + dy);
            ++inside;
            if (p.r > 150 && p.g > 140) ++ivory;
            if (brightest(p) < 130) {
                ++ink;
                top = std::min(top, dy), bottom = std::max(bottom, dy);
                left = std::min(left, dx), right = std::max(right, dx);
            }
        }
    ASSERT_GT(inside, 12);
    EXPECT_GT(ivory, inside / 3) << "the circle is ivory round the number";
    ASSERT_GT(ink, 3) << "no ink in the circle";
    // At 1280x720 a ball is 18 pixels across; its 8 stands nearly half its radius tall.
    EXPECT_GE(float(bottom - top + 1), 0.45f * r) << "the 8 is " << bottom - top + 1 << " px tall";
    EXPECT_GE(right - left + 1, 3);
}

}  // namespace
