#include "platform/physics/bullet/SphereImpacts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Closing speeds below this (world units per second) are spheres at rest against each other,
// not impacts: two spheres left touching after one close and open by rounding.
constexpr float kSlowest = 1e-4f;
// Surfaces this close touch (world units): what rounding leaves of two touching spheres.
constexpr float kTouching = 1e-5f;
// A step ends its impacts after this many: a cluster in which each impact sets off another
// settles in a few hundred, and a fault must not hang the game.
constexpr int kMostImpacts = 4000;
// Impacts that begin within this of each other (seconds) are taken as one: two balls stay in
// contact for about 0.2 ms, so pushes that start closer together than that act at once. An
// impact set off by another still follows it, as it only closes once the other has pushed.
constexpr float kTogether = 2e-4f;
// Passes over the pairs of an impact of several spheres.
constexpr int kPasses = 30;

float inverseInertia(const btRigidBody& body) {
    return body.getInvInertiaDiagLocal().x();
}

}  // namespace

void SphereImpacts::findPairs(const std::vector<btRigidBody*>& spheres) {
    paths_.clear();
    pairs_.clear();
    for (btRigidBody* body : spheres) {
        const auto* shape = static_cast<const btSphereShape*>(body->getCollisionShape());
        paths_.push_back({body, shape->getRadius(), body->getWorldTransform().getOrigin()});
    }
    for (int i = 0; i < int(spheres.size()); ++i)
        for (int j = i + 1; j < int(spheres.size()); ++j)
            if (const ContactMaterial* m = materialOf_(*spheres[std::size_t(i)],
                                                       *spheres[std::size_t(j)]))
                pairs_.push_back({i, j, m});
}

void SphereImpacts::separateOverlaps() {
    // Nothing else keeps these spheres apart: one that something pressed into another is moved
    // out along the line of centres, without any speed.
    for (const Pair& p : pairs_) {
        Path& a = paths_[std::size_t(p.i)];
        Path& b = paths_[std::size_t(p.j)];
        const btVector3 d = b.start - a.start;
        const float length = d.length();
        const float overlap = a.radius + b.radius - length;
        const float ima = a.body->getInvMass(), imb = b.body->getInvMass();
        if (overlap <= kTouching || length <= 0 || ima + imb <= 0) continue;
        const btVector3 n = d / length;
        a.start -= n * (overlap * ima / (ima + imb));
        b.start += n * (overlap * imb / (ima + imb));
    }
}

void SphereImpacts::resolve(const std::vector<btRigidBody*>& spheres, float seconds) {
    findPairs(spheres);
    if (pairs_.empty()) return;
    separateOverlaps();
    float now = 0;
    std::vector<Hit> hits;
    for (int n = 0; n < kMostImpacts; ++n) {
        hits.clear();
        float first = seconds;
        for (const Pair& p : pairs_) {
            const Path& a = paths_[std::size_t(p.i)];
            const Path& b = paths_[std::size_t(p.j)];
            const btVector3 u = b.body->getLinearVelocity() - a.body->getLinearVelocity();
            const btVector3 d = b.start - a.start + u * now;
            const float du = d.dot(u);
            const float length = d.length();
            if (du >= 0 || length <= 0 || -du / length < kSlowest) continue;
            const float reach = a.radius + b.radius;
            float at = now;
            if (length - reach > kTouching) {
                // The first root of |d + u·s| = reach, in the form that keeps its digits.
                const float c = d.length2() - reach * reach;
                const float disc = du * du - u.length2() * c;
                if (disc < 0) continue;
                at = now + c / (-du + std::sqrt(disc));
                if (at > seconds) continue;
            }
            hits.push_back({&p, at});
            first = std::min(first, at);
        }
        if (hits.empty()) break;
        // Impacts on one sphere that begin together are one impact of several spheres: a
        // sphere struck by two at once takes both pushes, and one that strikes two at once
        // shares its push out evenly between them. Impacts elsewhere keep their own times.
        std::erase_if(hits, [&](const Hit& h) { return h.at > first + kTogether; });
        std::stable_partition(hits.begin(), hits.end(),
                              [&](const Hit& h) { return h.at == first; });
        std::size_t together = 1;
        for (bool grown = true; grown;) {
            grown = false;
            for (std::size_t h = together; h < hits.size(); ++h) {
                const Pair& p = *hits[h].pair;
                const bool touches = std::any_of(
                    hits.begin(), hits.begin() + std::ptrdiff_t(together), [&](const Hit& g) {
                        return g.pair->i == p.i || g.pair->i == p.j || g.pair->j == p.i ||
                               g.pair->j == p.j;
                    });
                if (!touches) continue;
                std::swap(hits[h], hits[together++]);
                grown = true;
            }
        }
        hits.resize(together);
        now = first;
        strike(hits, now);
    }
    for (const Path& p : paths_)
        if (p.body->getInvMass() > 0) p.body->getWorldTransform().setOrigin(p.start);
}

void SphereImpacts::strike(const std::vector<Hit>& hits, float at) {
    struct Contact {
        btRigidBody* a;
        btRigidBody* b;
        const ContactMaterial* material;
        btVector3 n, ra, rb, point;
        float give;
        float target;
        float pushed;
    };
    std::vector<Contact> contacts;
    std::vector<std::pair<Path*, btVector3>> before;
    auto remember = [&](Path& p) {
        for (const auto& [path, v] : before)
            if (path == &p) return;
        before.emplace_back(&p, p.body->getLinearVelocity());
    };
    for (const Hit& h : hits) {
        Path& a = paths_[std::size_t(h.pair->i)];
        Path& b = paths_[std::size_t(h.pair->j)];
        const float give = a.body->getInvMass() + b.body->getInvMass();
        if (give <= 0) continue;
        remember(a);
        remember(b);
        // Each pair meets along its line of centres at its own instant of touching.
        const btVector3 pa = a.start + a.body->getLinearVelocity() * h.at;
        const btVector3 pb = b.start + b.body->getLinearVelocity() * h.at;
        const btVector3 n = (pb - pa).normalized();
        const float closing = (a.body->getLinearVelocity() - b.body->getLinearVelocity()).dot(n);
        contacts.push_back({a.body, b.body, h.pair->material, n, n * a.radius, -n * b.radius,
                            pa + n * a.radius, give, -h.pair->material->restitutionAt(closing) * closing, 0});
    }
    // The pushes along the lines of centres, solved together until each pair parts at its
    // restitution's share of the speed it closed at; a lone pair takes one pass.
    for (int pass = 0; pass < (contacts.size() > 1 ? kPasses : 1); ++pass)
        for (Contact& c : contacts) {
            const float closing = (c.a->getLinearVelocity() - c.b->getLinearVelocity()).dot(c.n);
            const float push = std::max((closing - c.target) / c.give, -c.pushed);
            c.pushed += push;
            c.a->applyCentralImpulse(-c.n * push);
            c.b->applyCentralImpulse(c.n * push);
        }
    // Then the rub of each pair's surfaces along their slip, until it stops or friction's
    // share of the push is spent: a sphere's surface takes a tangential impulse as a mass of
    // 2/7 of its own.
    for (const Contact& c : contacts) {
        const btVector3 contact = c.a->getVelocityInLocalPoint(c.ra) - c.b->getVelocityInLocalPoint(c.rb);
        const btVector3 slip = contact - c.n * contact.dot(c.n);
        const float slipSpeed = slip.length();
        if (slipSpeed <= 0) continue;
        const float give = c.give + c.ra.length2() * inverseInertia(*c.a) +
                           c.rb.length2() * inverseInertia(*c.b);
        const float rub = std::min(c.material->frictionAt(slipSpeed) * c.pushed, slipSpeed / give);
        const btVector3 impulse = -slip * (rub / slipSpeed);
        c.a->applyImpulse(impulse, c.ra);
        c.b->applyImpulse(-impulse, c.rb);
    }
    for (auto& [path, v] : before) path->start += (v - path->body->getLinearVelocity()) * at;
    for (const Contact& c : contacts)
        impacts_.push_back({c.a, c.b, c.point, -c.n});
}

std::vector<SphereImpacts::Impact> SphereImpacts::takeImpacts() {
    return std::exchange(impacts_, {});
}

}  // namespace platform
