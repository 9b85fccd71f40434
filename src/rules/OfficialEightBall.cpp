/*
 * Referees one eight-ball shot at a time. judge() first works out whether the shooter's group was
 * already cleared, then the foul, and then the fate of the 8, which off the break ends the match
 * at once. Otherwise it settles the groups and whether the shooter stays. The groups live in
 * group_, indexed by seat, and are copied to the players at the end.
 */
#include "rules/OfficialEightBall.h"

#include <algorithm>

#include "common/BaseGameManager.h"
#include "common/MatchContext.h"
#include "core/BasePlayer.h"
#include "table/WhiteBall.h"

using Type = PoolBall::BallType;

namespace {

// The group a ball belongs to, as the players hold groups: 1 stripes, -1 solids, 0 the 8.
int groupOfType(Type type) {
    return type == Type::STRIPE ? 1 : type == Type::SOLID ? -1 : 0;
}

}  // namespace

bool OfficialEightBall::groupClearedBefore() const {
    const int own = groupOf(m_playerTurn);
    // With no group yet there is nothing to clear, so the 8 can't be won on an open table.
    if (own == 0) return false;
    const std::vector<PoolBall*> down = potted();
    for (const platform::Ref<PoolBall>& ref : m_balls) {
        const PoolBall* ball = ref.get();
        if (!ball || ball->isCueBall() || groupOfType(ball->ballType) != own) continue;
        // A ball that dropped in this shot was still on the table when it began.
        if (!ball->pocketed || std::find(down.begin(), down.end(), ball) != down.end())
            return false;
    }
    return true;
}

// On an open table stripes and solids are both good first contacts; a cleared group leaves only
// the 8.
bool OfficialEightBall::rightFirstContact(const PoolBall& ball, bool groupCleared) const {
    const int own = groupOf(m_playerTurn);
    if (own == 0) return ball.ballType != Type::BLACK;
    if (groupCleared) return ball.ballType == Type::BLACK;
    return groupOfType(ball.ballType) == own;
}

void OfficialEightBall::publishGroups() {
    for (int seat : {0, 1})
        if (BasePlayer* player = playerAt(seat)) player->m_greaterThen8 = group_[seat];
}

OfficialPoolRules::Judgement OfficialEightBall::judge() {
    const int seat = m_playerTurn;
    const bool cleared = groupClearedBefore();
    const std::vector<PoolBall*> down = potted();
    PoolBall* eight = nullptr;
    for (PoolBall* ball : down)
        if (ball->ballType == Type::BLACK) eight = ball;

    Judgement verdict;
    const PoolBall* first = firstContact();
    // The order picks the one foul reported: a scratch hides a missing contact or a wrong first
    // ball. On the break any first contact will do.
    if (m_whiteEnteredPocket)
        verdict.foul = &kScratch;
    else if (!first)
        verdict.foul = &kNoContact;
    else if (!breakShot() && !rightFirstContact(*first, cleared))
        verdict.foul = &kWrongFirst;
    const bool foul = verdict.foul != nullptr;

    if (eight && !breakShot()) {
        // Potting the last solid and the 8 in one shot still loses, because that solid was on the
        // table when the shot began and cleared is false.
        if (!foul && cleared) {
            verdict.staysAtTable = true;
            endMatch(seat, seat, kWins, MatchEnd::BlackPotted);
        } else {
            if (!foul) note(kEightEarly);
            endMatch(1 - seat, seat, kLoses,
                     foul ? MatchEnd::FoulOnBlack : MatchEnd::BlackPottedEarly);
        }
        return verdict;
    }
    // Only a break gets here with the 8 down, foul or not.
    if (eight) {
        bringBack(*eight);
        note(kEightRespotted);
    }
    if (!foul) {
        if (breakShot()) {
            // The break never chooses the group; any ball down keeps the breaker at the table.
            verdict.staysAtTable = !down.empty();
        } else if (group_[seat] == 0) {
            // The first grouped ball in potted() decides: a stripe gives this seat 1 and the other
            // -1, even if a solid dropped after it.
            for (const PoolBall* ball : down)
                if (const int group = groupOfType(ball->ballType); group != 0) {
                    group_[seat] = group;
                    group_[1 - seat] = -group;
                    // Told on the hub as well, for whatever shows the groups.
                    hubOf(*this).setStripesOrSolids(seat, group == 1);
                    hubOf(*this).setStripesOrSolids(1 - seat, group != 1);
                    verdict.staysAtTable = true;
                    break;
                }
        } else {
            // One ball of the shooter's own group is enough, whatever else dropped with it.
            for (const PoolBall* ball : down)
                verdict.staysAtTable =
                    verdict.staysAtTable || groupOfType(ball->ballType) == group_[seat];
        }
    }
    publishGroups();
    return verdict;
}
