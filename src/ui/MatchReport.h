#pragma once
// The lines of a match's start and result card beyond the title and the winner: on the start
// card the game and the opponent; on the result card why the match ended and each player's
// figures, in a table of fixed columns.

#include <array>
#include <string>

#include "platform/platform.h"

class MatchFigures;

class MatchReport : public platform::Component {
public:
    // A row of the figures' table: its caption and the two seats' values; the first row is
    // the players' names over their columns.
    struct Row {
        platform::Label* caption = nullptr;
        std::array<platform::Label*, 2> values{};
    };
    static constexpr std::size_t kRows = 5;

    platform::Ref<platform::Label> game, opponent, reason;
    platform::Ref<platform::GameObject> table;
    std::array<Row, kRows> rows{};
    platform::Ref<MatchFigures> figures;

    void onGameOver(const std::string& results);

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

private:
    void fillFigures();
    long shown_ = -1;
    bool over_ = false;
};
