/*
 * Answers a shot search's questions about its player from the live handle on each call and keeps
 * nothing between calls, so a candidate or cue ball found in one frame must be asked for again in
 * the next.
 */
#include "ai/ServedPlayer.h"

#include <vector>

#include "ai/AIShotTaker.h"
#include "core/BasePlayer.h"
#include "table/PoolBall.h"
#include "table/WhiteBall.h"

AIShotTaker* ServedPlayer::taker() const {
    platform::Component* c = served_.get();
    return c ? dynamic_cast<AIShotTaker*>(c) : nullptr;
}

bool ServedPlayer::turnOver() const {
    const platform::Component* c = served_.get();
    if (!c || !c->isActiveAndEnabled() || !taker()) return true;
    // A player that is no BasePlayer has no turn to read here, so it counts as wanting the shot
    // for as long as it stays active and enabled.
    if (const auto* player = dynamic_cast<const BasePlayer*>(c))
        return player->m_gameOver || !player->m_myTurn;
    return false;
}

PoolBall* ServedPlayer::candidate(int i) const {
    const AIShotTaker* player = taker();
    if (!player || i < 0) return nullptr;
    const std::vector<platform::Ref<PoolBall>>& list = player->searchCandidates();
    if (i >= int(list.size())) return nullptr;
    PoolBall* ball = list[std::size_t(i)].get();
    // A ball pocketed since the list was made is off the table.
    if (!ball || ball->pocketed || !ball->gameObject().activeInHierarchy()) return nullptr;
    return ball;
}

int ServedPlayer::candidateCount() const {
    const AIShotTaker* player = taker();
    return player ? int(player->searchCandidates().size()) : 0;
}

int ServedPlayer::firstUsable() const {
    // With candidates gone, usable, usable this gives 1; with none usable it stops at the count,
    // which candidate() turns into null.
    int i = 0;
    while (i < candidateCount() && !candidate(i)) ++i;
    return i;
}

WhiteBall* ServedPlayer::cueBall() const {
    const AIShotTaker* player = taker();
    return player ? player->searchCueBall() : nullptr;
}

platform::Vec3 ServedPlayer::cuePosition() const {
    const WhiteBall* white = cueBall();
    return white ? white->transform().position() : platform::Vec3(0);
}
