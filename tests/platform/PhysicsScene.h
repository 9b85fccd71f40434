#pragma once
// Small real scenes for the physics tests: balls and boxes made through the Engine API, a
// component that logs the contact and trigger reports it gets, and a clock to run them.

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace testing_physics {

using namespace platform;

// Writes "<self> hit <partner>" and "<self> entered <partner>" for every report it gets.
class ContactLog : public Component {
public:
    explicit ContactLog(std::vector<std::string>& lines) : lines_(&lines) {}

    std::vector<Collision> collisions;
    // Runs inside each contact report, after it was logged.
    std::function<void(ContactLog&, const Collision&)> onHit;

protected:
    void onCollisionEnter(const Collision& c) override {
        lines_->push_back(gameObject().name() + " hit " + c.gameObject->name());
        collisions.push_back(c);
        if (onHit) onHit(*this, c);
    }
    void onTriggerEnter(Collider& other) override {
        lines_->push_back(gameObject().name() + " entered " + other.gameObject().name());
    }

private:
    std::vector<std::string>* lines_;
};

// A billiard-sized ball with a body; gravity off unless asked for, so that tests read clean.
inline GameObject& makeBall(Engine& engine, const std::string& name, Vec3 at, float radius = 0.125f,
                            bool gravity = false) {
    GameObject& o = engine.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<SphereCollider>().setRadius(radius);
    o.addComponent<Rigidbody>().setUseGravity(gravity);
    return o;
}

// A static box of full extents `size`.
inline GameObject& makeBox(Engine& engine, const std::string& name, Vec3 at, Vec3 size,
                           bool trigger = false) {
    GameObject& o = engine.createObject(name);
    o.transform().setPosition(at);
    auto& box = o.addComponent<BoxCollider>();
    box.setSize(size);
    box.setTrigger(trigger);
    return o;
}

inline Rigidbody& bodyOf(GameObject& o) {
    return *o.getComponent<Rigidbody>();
}

// Runs frames of 1/60 s (two physics steps each) for about `seconds` of game time.
inline void simulate(Engine& engine, float seconds) {
    const int n = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
}

inline long count(const std::vector<std::string>& lines, const std::string& line) {
    long n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
}

}  // namespace testing_physics
