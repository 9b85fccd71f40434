#pragma once
// The players' strip at the top of the match HUD: each player's name, the one to play lit, and
// under it what that player has left to do as the referee decided it: the group's balls still
// on the table, nine-ball's balls in order from the ball on, snooker's ball on and break, a
// three-cushion player's innings; and the score at its outer end where the game keeps one.

#include <array>
#include <string>

#include "platform/platform.h"

class MatchFigures;

class PlayersStrip : public platform::Component {
public:
    // Icons a half can show: nine-ball's nine balls.
    static constexpr std::size_t kIcons = 9;

    struct Half {
        platform::Image* back = nullptr;
        platform::Label* name = nullptr;
        platform::Label* status = nullptr;
        platform::Label* score = nullptr;
        std::array<platform::Image*, kIcons> icons{};
        // Where the balls' row may run in the half: its left end and its width.
        platform::Vec2 row{0};
    };

    // The strip over `rect` of `parent` with its halves, and the figures it reads, on `parent`.
    static PlayersStrip& build(platform::Scene& scene, platform::GameObject& parent,
                               const platform::ElementDef& rect);

    std::array<Half, 2> halves;
    platform::Ref<MatchFigures> figures;

    // The name the match's screens give the player at `seat`, in the run's language; empty
    // for a seat nobody sits at.
    static std::string nameOf(platform::Engine& engine, int seat);

    // What the strip shows now, as a player reads it: the lit seat, and each seat's balls by
    // number (the first is the ball on in nine-ball).
    int litSeat() const { return lit_; }
    std::vector<int> balls(int seat) const;

protected:
    void start() override;
    void update() override;

private:
    void refresh();
    void showBalls(Half& half, const std::vector<int>& numbers, bool firstStandsOut);
    std::string statusOf(int seat) const;

    long shown_ = -1;
    bool named_ = false;
    int lit_ = 0;
    std::array<std::vector<int>, 2> balls_;
};
