#pragma once
// What the game being played asks of the pieces on and around the table: the set of balls and
// how they behave, the players' groups, the controls the table offers and the computer's
// routine. A match's rule set hands out its own (each rule set's kGame, put in the scene's
// MatchContext by the scene that referees with it); a scene without a rule set (the tutorial)
// says its own. The table, the cue, the balls' look and the computer ask this, never the
// scene's index, which only says which scene to load.

struct GameTraits {
    // The balls on the table.
    enum class Balls {
        // Numbered pool balls; a pocketed object ball leaves the table for good.
        Pool,
        // Fifteen reds and six colours; a pocketed colour waits off the table to be re-spotted.
        Snooker,
        // Three plain balls, no pockets.
        Carom,
    };
    // What a player's group is.
    enum class Groups {
        // Every object ball is anyone's.
        None,
        // Stripes or solids, taken on the first legal pot; the black after them.
        StripesAndSolids,
        // Nine-ball: a player's "group" is down once the nine is all that is left.
        LowestFirst,
    };
    // The routine the computer plays by.
    enum class Computer { EightBall, NineBall, Snooker, Carom };

    Balls balls = Balls::Pool;
    Groups groups = Groups::None;
    Computer computer = Computer::EightBall;
    // The HUD's icons of the pool balls by group, which also hand the groups out at the first
    // pot: the eight-ball games'. Snooker and nine-ball have no stripes and solids to show.
    bool groupIcons = true;
    // The referee hands the groups out at its judgement and tells the hub; the icons then only
    // show them (under rules where a foul or the break never chooses a group).
    bool groupsFromReferee = false;
    // After a foul the next player may pick the cue ball up and place it.
    bool ballInHand = true;
    // The tutorial's table: no shot preview and no break area; only the cue ball's own touch
    // makes an object ball count as hit, and the cue ball's cushions after a hit count.
    bool lesson = false;
    // The cue ball may slide along the table inside its limits (the menu's demonstration
    // table), rather than only across it on the head string.
    bool cueBallAlongTable = false;
    // The start scene's table: a demonstration the computer plays against itself, whatever
    // the stored match request, started again when it ends.
    bool demonstration = false;

    friend constexpr bool operator==(const GameTraits&, const GameTraits&) = default;

    // The tutorial's table.
    static constexpr GameTraits tutorial() {
        GameTraits t;
        t.computer = Computer::Carom;
        t.ballInHand = false;
        t.lesson = true;
        return t;
    }
};
