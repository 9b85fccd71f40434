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
// A step ends its impacts after this many: balls that set each other off, one pair or one
// pressed cluster at a time, settle in a few dozen, and a fault must not hang the game.
constexpr int kMostImpacts = 4000;
// Spheres this close (world units) are frozen together when a blow comes: a rack's hair of
// space keeps its balls from touching at rest, but a blow does not cross it as a gap, since a
// contact is pressed in several times as far (about 0.7 mm at a break).
constexpr float kFrozen = 3.5e-3f;
// How long two balls stay in contact (seconds): about 0.2 ms.
constexpr float kContactTime = 2e-4f;
constexpr float kPi = 3.14159265f;
// Spheres whose centres are off a line by less than this share of their radius are on it.
constexpr float kInLine = 0.01f;
// Sub-steps of a pressed cluster per contact time.
constexpr float kSubsteps = 64;
// A pressed cluster settles within this many contact times, or its spheres are let go.
constexpr float kLongestPress = 100;
// Passes over the pairs after a step's moves: a pair taken back may meet a third sphere on the
// way, which the next pass takes back in turn.
constexpr int kKeepApartPasses = 4;
// A sphere this far (world units) from the end of its planned move was stopped short by
// continuous collision: far beyond what rounding leaves of a move.
constexpr float kCutShort = 1e-4f;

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
            if (const ContactMaterial* m =
                    materialOf_(*spheres[std::size_t(i)], *spheres[std::size_t(j)]))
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

btVector3 SphereImpacts::at(const Path& p, float seconds) const {
    return p.start + p.body->getLinearVelocity() * seconds;
}

void SphereImpacts::resolve(const std::vector<btRigidBody*>& spheres, float seconds) {
    findPairs(spheres);
    if (pairs_.empty()) return;
    separateOverlaps();
    float now = 0;
    for (int n = 0; n < kMostImpacts && now < seconds; ++n) {
        const Pair* first = nullptr;
        float soonest = seconds;
        for (const Pair& p : pairs_) {
            const Path& a = paths_[std::size_t(p.i)];
            const Path& b = paths_[std::size_t(p.j)];
            const btVector3 u = b.body->getLinearVelocity() - a.body->getLinearVelocity();
            const btVector3 d = at(b, now) - at(a, now);
            const float du = d.dot(u);
            const float length = d.length();
            if (du >= 0 || length <= 0 || -du / length < kSlowest) continue;
            if (a.body->getInvMass() + b.body->getInvMass() <= 0) continue;
            const float reach = a.radius + b.radius;
            float when = now;
            if (length - reach > kTouching) {
                // The first root of |d + u·s| = reach, in the form that keeps its digits.
                const float c = d.length2() - reach * reach;
                const float disc = du * du - u.length2() * c;
                if (disc < 0) continue;
                when = now + c / (-du + std::sqrt(disc));
                if (when >= soonest) continue;
            }
            if (when < soonest || !first) {
                first = &p;
                soonest = when;
            }
        }
        if (!first) break;
        now = soonest;
        const std::vector<int> cluster = clusterAround(*first, now);
        if (cluster.size() == 2)
            strike(*first, now);
        else
            now = press(cluster, now);
    }
    for (const Path& p : paths_)
        if (p.body->getInvMass() > 0) p.body->getWorldTransform().setOrigin(p.start);
}

std::vector<int> SphereImpacts::clusterAround(const Pair& struck, float when) const {
    // Spheres this near the struck pair, or near one near it, are reached by the push before
    // it is over: whatever a contact's time at the striking speed closes.
    const Path& a = paths_[std::size_t(struck.i)];
    const Path& b = paths_[std::size_t(struck.j)];
    const float near =
        kFrozen +
        (b.body->getLinearVelocity() - a.body->getLinearVelocity()).length() * kContactTime;
    std::vector<int> cluster = {struck.i, struck.j};
    for (std::size_t k = 0; k < cluster.size(); ++k)
        for (const Pair& p : pairs_) {
            int other;
            if (p.i == cluster[k])
                other = p.j;
            else if (p.j == cluster[k])
                other = p.i;
            else
                continue;
            if (std::find(cluster.begin(), cluster.end(), other) != cluster.end()) continue;
            const Path& x = paths_[std::size_t(p.i)];
            const Path& y = paths_[std::size_t(p.j)];
            if ((at(y, when) - at(x, when)).length() - x.radius - y.radius < near)
                cluster.push_back(other);
        }
    // A row of spheres on the line of the blow is not pressed as a cluster: it passes the blow
    // on sphere by sphere, as a cradle does, and a real frozen row of balls so sends the far
    // one off with nearly all of it while those between stop.
    const btVector3 pa = at(a, when);
    const btVector3 line = (at(b, when) - pa).normalized();
    const bool inLine = std::all_of(cluster.begin() + 2, cluster.end(), [&](int k) {
        const Path& p = paths_[std::size_t(k)];
        return (at(p, when) - pa).cross(line).length() < kInLine * p.radius;
    });
    if (inLine) cluster.resize(2);
    return cluster;
}

void SphereImpacts::strike(const Pair& pair, float when) {
    Path& a = paths_[std::size_t(pair.i)];
    Path& b = paths_[std::size_t(pair.j)];
    const btVector3 va = a.body->getLinearVelocity(), vb = b.body->getLinearVelocity();
    const btVector3 pa = at(a, when), pb = at(b, when);
    const btVector3 n = (pb - pa).normalized();
    const float closing = (va - vb).dot(n);
    const float give = a.body->getInvMass() + b.body->getInvMass();
    const float push = (1 + pair.material->restitutionAt(closing)) * closing / give;
    a.body->applyCentralImpulse(-n * push);
    b.body->applyCentralImpulse(n * push);
    rub(pair, a, b, n, push);
    impacts_.push_back({a.body, b.body, pa + n * a.radius, -n});
    a.start += (va - a.body->getLinearVelocity()) * when;
    b.start += (vb - b.body->getLinearVelocity()) * when;
}

float SphereImpacts::press(const std::vector<int>& cluster, float when) {
    // A sphere struck while it touches others (or nearly) does not pass the blow on whole, one
    // sphere after another: the blow spreads through the cluster while their surfaces are
    // pressed in, as in a rack. So the cluster moves under its contact forces in sub-steps
    // until no two of its spheres are pressed together.
    struct Body {
        Path* path;
        btVector3 position;
        float inverseMass;
    };
    struct Contact {
        const Pair* pair;
        int a, b;
        float reach;
        float stiffness;
        float restitution = 0;
        float pushed = 0;
        btVector3 n, point;
    };
    std::vector<Body> bodies;
    for (int i : cluster) {
        Path& p = paths_[std::size_t(i)];
        bodies.push_back({&p, at(p, when), p.body->getInvMass()});
    }
    auto local = [&](int i) {
        return int(std::find(cluster.begin(), cluster.end(), i) - cluster.begin());
    };
    // Each contact pushes back in proportion to how far it is pressed in, as a spring whose
    // pair, of reduced mass m, parts after half a swing, a contact time: k = m·(π/T)². So the
    // blow runs through a tight cluster slowly enough to spread, where Hertz's stiffening
    // contact hands it on along the rows of a rack to the two back corners.
    const float stiffnessPerMass = (kPi / kContactTime) * (kPi / kContactTime);
    std::vector<Contact> contacts;
    for (const Pair& p : pairs_) {
        const int a = local(p.i), b = local(p.j);
        if (a == int(cluster.size()) || b == int(cluster.size())) continue;
        const float give = bodies[std::size_t(a)].inverseMass + bodies[std::size_t(b)].inverseMass;
        if (give <= 0) continue;
        // What already overlaps as the blow comes was set apart without speed, so it is not
        // pressed; the striking pair and frozen ones start just touching.
        const float apart =
            (bodies[std::size_t(b)].position - bodies[std::size_t(a)].position).length();
        const float reach = paths_[std::size_t(p.i)].radius + paths_[std::size_t(p.j)].radius;
        const bool touching = a + b == 1 || apart < reach + kFrozen;
        contacts.push_back({&p, a, b, touching ? apart : reach, stiffnessPerMass / give, 0, 0,
                            btVector3(0, 0, 0), btVector3(0, 0, 0)});
    }
    const float dt = kContactTime / kSubsteps;
    float pressed = 0;
    for (int step = 0; step < int(kSubsteps * kLongestPress); ++step) {
        bool anyPressed = false;
        for (Contact& c : contacts) {
            Body& a = bodies[std::size_t(c.a)];
            Body& b = bodies[std::size_t(c.b)];
            const btVector3 d = b.position - a.position;
            const float length = d.length();
            const float in = c.reach - length;
            if (in <= 0 || length <= 0) {
                c.restitution = 0;
                continue;
            }
            anyPressed = true;
            const btVector3 n = d / length;
            btRigidBody& ba = *a.path->body;
            btRigidBody& bb = *b.path->body;
            const float closing = (ba.getLinearVelocity() - bb.getLinearVelocity()).dot(n);
            // A contact gives back its restitution's share of speed, so e² of the work
            // that pressed it in: its force falls by e² once it opens.
            if (c.restitution == 0) c.restitution = c.pair->material->restitutionAt(closing);
            const float force =
                c.stiffness * in * (closing > 0 ? 1 : c.restitution * c.restitution);
            const float push = force * dt;
            c.pushed += push;
            c.n = n;
            c.point = a.position + n * (length / 2);
            ba.applyCentralImpulse(-n * push);
            bb.applyCentralImpulse(n * push);
            rub(*c.pair, *a.path, *b.path, n, push);
        }
        if (!anyPressed && step > 0) break;
        for (Body& body : bodies) body.position += body.path->body->getLinearVelocity() * dt;
        pressed += dt;
    }
    for (const Contact& c : contacts)
        if (c.pushed > 0)
            impacts_.push_back({bodies[std::size_t(c.a)].path->body,
                                bodies[std::size_t(c.b)].path->body, c.point, -c.n});
    // The cluster's paths run on from where the press left them, the step's time having gone
    // on meanwhile.
    const float after = when + pressed;
    for (Body& body : bodies)
        body.path->start = body.position - body.path->body->getLinearVelocity() * after;
    return after;
}

void SphereImpacts::rub(const Pair& pair, Path& a, Path& b, const btVector3& n, float pushed) {
    // The rub of the surfaces along their slip, until it stops or friction's share of the push
    // is spent: a sphere's surface takes a tangential impulse as a mass of 2/7 of its own.
    const btVector3 ra = n * a.radius, rb = -n * b.radius;
    const btVector3 contact =
        a.body->getVelocityInLocalPoint(ra) - b.body->getVelocityInLocalPoint(rb);
    const btVector3 slip = contact - n * contact.dot(n);
    const float slipSpeed = slip.length();
    if (slipSpeed > 0) {
        const float give = a.body->getInvMass() + b.body->getInvMass() +
                           ra.length2() * inverseInertia(*a.body) +
                           rb.length2() * inverseInertia(*b.body);
        const float rubbed =
            std::min(pair.material->frictionAt(slipSpeed) * pushed, slipSpeed / give);
        const btVector3 impulse = -slip * (rubbed / slipSpeed);
        a.body->applyImpulse(impulse, ra);
        b.body->applyImpulse(-impulse, rb);
    }
}

void SphereImpacts::keepApart(float seconds) {
    // Where continuous collision stopped a sphere is where it stays for the rest of the step:
    // whatever runs into it there is taken back along its own move to where they touch. Two
    // spheres both stopped short are taken back along both moves.
    auto stoppedShort = [&](const Path& p) {
        return p.body->getInvMass() > 0 &&
               (p.body->getWorldTransform().getOrigin() - at(p, seconds)).length() > kCutShort;
    };
    for (int pass = 0; pass < kKeepApartPasses; ++pass) {
        bool tookBack = false;
        for (const Pair& p : pairs_) {
            const Path& a = paths_[std::size_t(p.i)];
            const Path& b = paths_[std::size_t(p.j)];
            btTransform& ta = a.body->getWorldTransform();
            btTransform& tb = b.body->getWorldTransform();
            const float reach = a.radius + b.radius;
            if ((tb.getOrigin() - ta.getOrigin()).length() >= reach - kTouching) continue;
            const bool aShort = stoppedShort(a), bShort = stoppedShort(b);
            if (!aShort && !bShort) continue;
            const btVector3 aFrom = aShort && !bShort ? ta.getOrigin() : a.start;
            const btVector3 bFrom = bShort && !aShort ? tb.getOrigin() : b.start;
            const btVector3 from = bFrom - aFrom;
            const btVector3 moved = (tb.getOrigin() - ta.getOrigin()) - from;
            // The share of the moves at which |from + moved·s| first reaches `reach`.
            float share = 0;
            const float c = from.length2() - reach * reach;
            if (c > 0) {
                const float fm = from.dot(moved);
                const float disc = fm * fm - moved.length2() * c;
                share = c / (-fm + std::sqrt(std::max(disc, 0.0f)));
            }
            share = std::clamp(share, 0.0f, 1.0f);
            ta.setOrigin(aFrom + (ta.getOrigin() - aFrom) * share);
            tb.setOrigin(bFrom + (tb.getOrigin() - bFrom) * share);
            tookBack = true;
        }
        if (!tookBack) break;
    }
}

std::vector<SphereImpacts::Impact> SphereImpacts::takeImpacts() {
    return std::exchange(impacts_, {});
}

}  // namespace platform
