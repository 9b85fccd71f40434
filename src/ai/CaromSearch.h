#pragma once
// The carom routine: it aims beside Ball3, one ball diameter off on the side nearest Ball1, in
// two steps, and shoots at the power kept from the last shot.

#include "ai/ShotSearch.h"
#include "platform/math.h"

class ServedPlayer;
class TableProbe;

class CaromSearch : public ShotSearch {
public:
    CaromSearch(TableProbe& probe, const ServedPlayer& player) : probe_(probe), player_(player) {}

    bool runsFast() const override { return false; }
    std::optional<ChosenShot> step() override;

private:
    void aim();

    TableProbe& probe_;
    const ServedPlayer& player_;
    bool aimed_ = false;
    platform::Vec3 aim_{0};
};
