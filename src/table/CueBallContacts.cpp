/*
 * Keeps the shot's contacts as one ordered list of names and answers each question by walking it,
 * so clear() alone is enough to start a new count.
 */
#include "table/CueBallContacts.h"

#include <algorithm>

bool CueBallContacts::isCushion(const std::string& name) {
    return name.find("Wall") != std::string::npos;
}

bool CueBallContacts::isBall(const std::string& name) {
    return name.find("Ball") != std::string::npos;
}

void CueBallContacts::note(const std::string& partner) {
    if (isCushion(partner) || isBall(partner)) contacts_.push_back(partner);
}

int CueBallContacts::cushions() const {
    return int(std::count_if(contacts_.begin(), contacts_.end(), &isCushion));
}

std::vector<std::string> CueBallContacts::ballsTouched() const {
    std::vector<std::string> balls;
    for (const std::string& c : contacts_)
        if (isBall(c) && std::find(balls.begin(), balls.end(), c) == balls.end())
            balls.push_back(c);
    return balls;
}

// Repeat touches of the first ball are skipped: Wall, Ball1, Wall, Ball1, Wall, Ball2 gives 3,
// while the same list without Ball2 gives -1.
int CueBallContacts::cushionsBeforeSecondBall() const {
    int cushions = 0;
    std::string first;
    for (const std::string& c : contacts_) {
        if (isCushion(c)) {
            ++cushions;
        } else if (first.empty()) {
            first = c;
        } else if (c != first) {
            return cushions;
        }
    }
    return -1;
}
