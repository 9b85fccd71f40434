#pragma once
// What a cue ball touched since it was struck, in the order of the contacts: cushions and balls
// by name. A carom referee tells from it the cushions before the second object ball from those
// after it.

#include <string>
#include <vector>

class CueBallContacts {
public:
    // Notes the contact with the object named `partner`: a cushion when its name carries
    // "Wall", a ball when it carries "Ball"; anything else (the cloth) is no contact.
    void note(const std::string& partner);
    void clear() { contacts_.clear(); }

    // Cushion contacts in the whole shot.
    int cushions() const;
    // Different balls touched, in the order of their first touch.
    std::vector<std::string> ballsTouched() const;
    // Cushion contacts before the first touch of the second different ball; -1 when the cue
    // ball never touched a second ball.
    int cushionsBeforeSecondBall() const;
    // A three-cushion point: both other balls touched, and three cushions or more before the
    // second of them.
    bool threeCushionPoint() const { return cushionsBeforeSecondBall() >= kThreeCushions; }
    static constexpr int kThreeCushions = 3;
    // Every contact in order, each a partner's name.
    const std::vector<std::string>& all() const { return contacts_; }

    static bool isCushion(const std::string& name);
    static bool isBall(const std::string& name);

private:
    std::vector<std::string> contacts_;
};
