#pragma once
// Impacts between spheres whose contact material asks for them, solved in each step after
// Bullet's own contacts and before it moves the bodies: in the order the spheres touch within
// the step, each at the instant and on the line of centres where it happens; a pair alone at
// once, a cluster of touching spheres under their contact forces while they are pressed.
// Bullet still finds these pairs (for contact reports) but leaves their response to this.

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <vector>

#include "platform/physics/PhysicsMaterial.h"

namespace platform {

class SphereImpacts {
public:
    // The material of a pair solved as impacts, or null for any other pair.
    using MaterialOf =
        std::function<const ContactMaterial*(const btCollisionObject&, const btCollisionObject&)>;
    struct Impact {
        const btCollisionObject* a;
        const btCollisionObject* b;
        btVector3 point;
        // From b towards a.
        btVector3 normalOnB;
    };

    explicit SphereImpacts(MaterialOf materialOf) : materialOf_(std::move(materialOf)) {}

    // Solves the impacts of the step about to move `spheres` by their velocities for `seconds`:
    // changes their velocities, and moves the start of each changed path so that the step's
    // move from there runs through the point of impact.
    void resolve(const std::vector<btRigidBody*>& spheres, float seconds);
    // Once the step has moved the spheres: continuous collision stops a fast sphere short at
    // a cushion, off the path the impacts planned for it, and a sphere whose planned path ran
    // clear of it may then end up inside it. Each such pair is taken back along the step's
    // moves to where the two met, for the next step's impacts to answer.
    void keepApart(float seconds);
    // The impacts solved since the last call, in the order they happened.
    std::vector<Impact> takeImpacts();

private:
    struct Pair {
        int i, j;
        const ContactMaterial* material;
    };
    struct Path {
        btRigidBody* body;
        float radius;
        // Where the body would have been at the step's start to be where it is now on its
        // present velocity.
        btVector3 start;
    };
    void findPairs(const std::vector<btRigidBody*>& spheres);
    void separateOverlaps();
    btVector3 at(const Path& p, float seconds) const;
    // The struck pair and the spheres that touch it, or nearly, or touch one that does.
    std::vector<int> clusterAround(const Pair& struck, float when) const;
    // A pair that meets alone parts at once, at its restitution.
    void strike(const Pair& pair, float when);
    // A cluster struck at `when` is pressed together until it parts; returns when it has.
    float press(const std::vector<int>& cluster, float when);
    // The friction of a pair's surfaces that a push along `n` brings.
    void rub(const Pair& pair, Path& a, Path& b, const btVector3& n, float pushed);

    MaterialOf materialOf_;
    std::vector<Path> paths_;
    std::vector<Pair> pairs_;
    std::vector<Impact> impacts_;
};

}  // namespace platform
