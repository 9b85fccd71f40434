#include "ai/CaromSearch.h"

#include <string>

#include "ai/ServedPlayer.h"
#include "ai/TableProbe.h"
#include "table/PoolBall.h"

using platform::Vec3;

std::optional<ChosenShot> CaromSearch::step() {
    if (aimed_) return ChosenShot::atPoint(aim_, std::nullopt);
    aim();
    aimed_ = true;
    return std::nullopt;
}

void CaromSearch::aim() {
    Vec3 p3(0), p1(0), size(0);
    for (int i = 0; i < player_.candidateCount(); ++i) {
        const PoolBall* ball = player_.candidate(i);
        if (!ball) continue;
        const std::string& name = ball->gameObject().name();
        if (name == "Ball3") {
            p3 = ball->transform().position();
            // The ball's own size: the look draws balls on quads whose bounds are not the ball's.
            const auto* sphere = ball->getComponent<platform::SphereCollider>();
            size =
                sphere ? Vec3(2 * sphere->radius() * ball->transform().maxWorldScale()) : Vec3(0);
        } else if (name == "Ball1") {
            p1 = ball->transform().position();
        }
    }
    probe_.placeGhosts(p3, p1);
    const Vec3 points[] = {{p3.x + size.x, p3.y, p3.z},
                           {p3.x - size.x, p3.y, p3.z},
                           {p3.x, p3.y, p3.z + size.z},
                           {p3.x, p3.y, p3.z - size.z}};
    aim_ = points[0];
    for (const Vec3& p : points)
        if (platform::distance(p, p1) < platform::distance(aim_, p1)) aim_ = p;
}
