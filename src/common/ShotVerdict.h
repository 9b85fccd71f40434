#pragma once
// The referee's whole judgement of one shot, raised once per shot on the scene's hub
// (onShotJudged): what the shot did, what the rule set made of it and where the match stands
// after it. Reports, runners and screens read the game from this, never from the referee's
// fields or the scene.

#include <string>
#include <vector>

#include "common/MatchEnd.h"

struct ShotVerdict {
    // The rule set's classification of the shot; its value is the printed tipoFalta.
    enum class Kind { LegalPot = -1, Nothing = 0, FoulOfFirstKind = 1, FoulOfSecondKind = 2 };

    // The rule set that judged it, by class name.
    std::string rules;
    // Judged when the balls stopped; false for the shot during which the match was decided,
    // which is never judged (its kind and tipoFalta then say nothing).
    bool judged = true;
    // The seat that played the shot.
    int shooter = 0;
    // Name of the first ball the cue ball touched; empty when it touched none.
    std::string firstBall;
    // The balls that dropped in the shot until its verdict, in order, the cue ball included.
    std::vector<std::string> pocketed;
    // The object balls among them.
    int pots = 0;
    // The shot ends the visit as a foul (a plain miss included): the hub's foul was raised.
    bool foul = false;
    Kind kind = Kind::Nothing;
    int tipoFalta = 0;
    // The cue ball's cushion contacts in the shot, and those before it touched a second
    // different ball (-1 when it touched fewer than two): a three-cushion point needs three.
    int cushions = 0;
    int cushionsBeforeSecondBall = -1;
    // The title cards raised between the strike and the verdict.
    std::vector<std::string> cards;
    // Scores of seat 0 and seat 1 after the shot.
    int scoreP1 = 0, scoreP2 = 0;
    // How the match's figures count the shot: a legal, scoring shot, or a foul, by the rules.
    bool scored = false;
    bool countedFoul = false;
    // The seat that plays next.
    int nextTurn = 0;
    // The match is decided, won by seat `winner`.
    bool decided = false;
    int winner = -1;
    // Why it was decided.
    MatchEnd end = MatchEnd::Undecided;
    // It was decided during the shot, while the balls rolled or while the stop was judged:
    // such a shot has no hand-over.
    bool decidedInShot = false;
};
