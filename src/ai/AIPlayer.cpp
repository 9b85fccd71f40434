#include "ai/AIPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/AI_CapaFantasma.h"
#include "ai/PowerTable.h"
#include "common/BaseGameManager.h"
#include "common/MatchContext.h"
#include "common/RunState.h"
#include "common/SettingsKeys.h"
#include "common/ShotVerdict.h"
#include "common/TableLayers.h"
#include "cue/PoolCue.h"
#include "table/Constraint.h"
#include "table/PocketTrigger.h"
#include "table/PoolBall.h"
#include "table/WhiteBall.h"

using platform::Vec3;

namespace {

bool contains(const std::string& name, std::string_view part) {
    return name.find(part) != std::string::npos;
}

// Angle in degrees, 0 to 180, between two directions; 0 when either is zero.
float angleBetween(Vec3 a, Vec3 b) {
    const float la = platform::length(a), lb = platform::length(b);
    if (la <= 0 || lb <= 0) return 0;
    const float c = platform::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

}  // namespace

bool AIPlayer::onTable(const PoolBall* ball) {
    return ball && !ball->pocketed;
}

// ---------------------------------------------------------------- creation and the turn

void AIPlayer::awake() {
    BasePlayer::awake();
    // The snooker table may keep its balls under one parent, in the order the computer reads.
    if (game.computer == GameTraits::Computer::Snooker)
        if (platform::GameObject* group = engine().find("BallSnooker")) {
            std::size_t next = 0;
            for (platform::Transform* child : group->transform().children()) {
                platform::GameObject& o = child->gameObject();
                PoolBall* ball = o.getComponent<PoolBall>();
                if (!ball || !o.activeSelf()) continue;
                if (next < m_balls.size())
                    m_balls[next] = ball;
                else
                    m_balls.emplace_back(ball);
                ++next;
            }
        }
    bolasUtiles.clear();
    for (const platform::Ref<PoolBall>& ref : m_balls)
        if (const PoolBall* ball = ref.get(); ball && !contains(ball->gameObject().name(), "White"))
            bolasUtiles.push_back(ref);
    m_pockets.clear();
    for (PocketTrigger* pocket : engine().findObjectsOfType<PocketTrigger>())
        m_pockets.emplace_back(pocket);
    m_whiteBall = engine().findObjectOfType<WhiteBall>();
    m_myTurn = playerIndex == 0;
    AIlevel = SettingsKeys::AIlevel.read(engine(), 0);
    startSequence(LocalizarAI(), "LocalizarAI");
}

void AIPlayer::onEnable() {
    BasePlayer::onEnable();
    // A disable stops this component's routines: whatever was under way is left unfired.
    m_canFire = true;
    shotHanded_ = false;
    hubOf(*this).onShotJudged.subscribe(this, &AIPlayer::onShotJudged);
    hubOf(*this).onFireBall.subscribe(this, &AIPlayer::onStroke);
}

void AIPlayer::onDisable() {
    hubOf(*this).onShotJudged.unsubscribe(this, &AIPlayer::onShotJudged);
    hubOf(*this).onFireBall.unsubscribe(this, &AIPlayer::onStroke);
    BasePlayer::onDisable();
}

platform::Sequence AIPlayer::LocalizarAI() {
    while (!capaFantasmaDone) {
        co_await platform::WaitSeconds{aiWaitTime};
        if (AI_CapaFantasma* search = engine().findObjectOfType<AI_CapaFantasma>()) {
            capaFantasmaAI = search;
            capaFantasmaDone = true;
            // Two computers share the table's search: its ghosts are made once.
            if (!search->done()) search->Iniciar();
        }
    }
}

void AIPlayer::update() {
    // The guard of fireBallIE, tested here too, so that a turn starts one routine, not one a frame.
    if (m_myTurn && !m_gameOver && !m_fired && m_canFire) startSequence(fireBallIE(), "fireBallIE");
}

bool AIPlayer::searchReady() const {
    const AI_CapaFantasma* search = capaFantasmaAI.get();
    return capaFantasmaDone && search && search->isActiveAndEnabled() && search->done() &&
           search->correcto;
}

platform::Sequence AIPlayer::fireBallIE() {
    if (m_fired || !m_canFire) co_return;
    m_canFire = false;
    m_fired = true;
    shotHanded_ = false;
    struck_ = false;
    ++turns_;
    co_await platform::WaitSeconds{0.1f};
    // The turn's stroke came from elsewhere (a shot run's): no search and no second strike.
    if (struck_) {
        m_canFire = true;
        co_return;
    }
    if (hasBallInHandAnywhere()) {
        // The cue ball goes where the best pot is left before any shot is looked for; on the
        // table it was last placed on, unchanged by the shots since, somewhere else.
        CueBallPlacement::Table table = placementTable();
        if (CueBallPlacement::sameLayout(table, lastPlacement_))
            table.tried = std::move(lastPlacement_.tried);
        CueBallPlacement placement(table);
        while (!placement.step()) co_await platform::NextFrame{};
        if (WhiteBall* white = m_whiteBall.get()) {
            if (const std::optional<Vec3> spot = placement.best()) {
                white->transform().setPosition(*spot);
                white->stopBall();
                table.tried.push_back(*spot);
            }
            // Placed: from here on it is played where it lies.
            white->sacar = false;
        }
        lastPlacement_ = std::move(table);
    }
    // On a carom table a pocket game's routine finds no pocket.
    const bool carom = game.computer == GameTraits::Computer::Carom;
    if (!carom && AIlevel == 0) {
        startSequence(findTarget(), "findTarget");
        co_return;
    }
    // The search must be ready to serve this player; a turn never ends without a shot.
    const double asked = engine().time().time();
    co_await platform::WaitUntil{[this, asked] {
        return searchReady() || engine().time().time() - asked > kSearchReadyLimit;
    }};
    if (!searchReady()) {
        engine().log().warning("AIPlayer: the scene's shot search is not ready; " +
                               gameObject().name() + " plays the easy level's shot");
        startSequence(findTarget(), "findTarget");
        co_return;
    }
    // A search would cut the apex into a corner, and the cue ball would follow it in.
    if (breakToPlay()) {
        co_await platform::WaitSeconds{aiWaitTime};
        if (!m_gameOver) playBreak();
        co_return;
    }
    startSequence(askSearch(carom), "askSearch");
}

bool AIPlayer::hasBallInHandAnywhere() const {
    const WhiteBall* white = m_whiteBall.get();
    return white && white->foul && white->sacar && white->m_constraint &&
           white->m_constraint->anywhere;
}

CueBallPlacement::Table AIPlayer::placementTable() {
    CueBallPlacement::Table table;
    const WhiteBall* white = m_whiteBall.get();
    if (!white) return table;
    table.ballRadius = white->getRadius();
    table.ballY = white->m_initalPos.y;
    if (const Constraint* area = white->m_constraint) {
        table.xMin = area->limitXmin;
        table.xMax = area->limitXmax;
        table.zMin = area->limitZmin;
        table.zMax = area->limitZmax;
    }
    for (const platform::Ref<PoolBall>& ref : m_balls) {
        PoolBall* ball = ref.get();
        if (!onTable(ball) || ball->isCueBall() || !ball->gameObject().activeInHierarchy())
            continue;
        table.balls.push_back(ball->transform().position());
        if (canUseBall(ball)) table.targets.push_back(ball->transform().position());
    }
    for (const platform::Ref<PocketTrigger>& pocket : m_pockets)
        if (pocket) table.pockets.push_back(pocket->getPosition());
    return table;
}

// ---------------------------------------------------------------- level 0

platform::Sequence AIPlayer::findTarget() {
    co_await platform::WaitSeconds{aiWaitTime};
    if (m_gameOver || shotHanded_) co_return;
    findBallAndPocket();
    findClosestAngleToBall();
    // The balls rest during the turn, so no target can appear later: without one, the blind
    // shot instead of waiting for ever. A kept target that went down is no target either.
    if (!onTable(m_targetBall.get())) {
        DispararBola(-1, 100);
        co_return;
    }
    getNomBallsInWay();
    if (foul) m_power = 30;
    if (!m_firstShot) {
        m_power = 100;
        m_firstShot = true;
    }
    PoolBall* target = m_targetBall.get();
    shotHanded_ = true;
    if (WhiteBall* white = m_whiteBall.get())
        white->setTarget(target, Vec3(m_targetPos.x, cueBallY(), m_targetPos.z));
    lookAt(target->transform().position());
    handToCue();
}

void AIPlayer::findBallAndPocket() {}

void AIPlayer::findNearestBallAndPocket() {
    float best = 1000000;
    for (const platform::Ref<PoolBall>& ref : m_balls) {
        PoolBall* ball = ref.get();
        if (!ball || !canUseBall(ball) || ball->pocketed || ball->isCueBall()) continue;
        for (const platform::Ref<PocketTrigger>& pocketRef : m_pockets) {
            const PocketTrigger* pocket = pocketRef.get();
            if (!pocket) continue;
            const float d = platform::distance(pocket->getPosition(), ball->transform().position());
            if (d < best) {
                m_targetBall = ball;
                m_targetPos = pocket->getPosition();
                best = d;
            }
        }
    }
}

bool AIPlayer::canUseBall(PoolBall*) {
    return true;
}

Vec3 AIPlayer::findClosestPocketToBall(PoolBall* pb, float& d0) {
    Vec3 best(0);
    if (!pb) return best;
    for (const platform::Ref<PocketTrigger>& ref : m_pockets) {
        const PocketTrigger* pocket = ref.get();
        if (!pocket) continue;
        const float d = platform::distance(pocket->getPosition(), pb->transform().position());
        if (d < d0) {
            d0 = d;
            best = pocket->getPosition();
        }
    }
    return best;
}

void AIPlayer::findClosestAngleToBall() {
    const WhiteBall* white = m_whiteBall.get();
    float best = 1000000;
    for (const platform::Ref<PocketTrigger>& ref : m_pockets) {
        const PoolBall* target = m_targetBall.get();
        const PocketTrigger* pocket = ref.get();
        if (!target || !pocket || !white) break;
        // The pocket's place on the table: the trigger objects sit at the origin with their
        // boxes on the pockets.
        const Vec3 pocketPos = pocket->getPosition();
        const Vec3 ball = target->transform().position();
        const float angle = angleBetween(pocketPos - ball, ball - white->transform().position());
        if (angle < best) {
            best = angle;
            m_targetPos = pocketPos;
        }
    }
}

int AIPlayer::getNomBallsInWay(Vec3 startPos, Vec3 targetPos, float radius,
                               std::vector<platform::RaycastHit>& hits) {
    const Vec3 towards = targetPos - startPos;
    std::vector<platform::RaycastHit> found = engine().physics().sphereCastAll(
        startPos, radius, platform::normalizeOrZero(towards), platform::length(towards), layerMask);
    int count = int(found.size());
    for (const platform::RaycastHit& old : hits) {
        bool again = false;
        for (const platform::RaycastHit& now : found)
            again = again || (old.gameObject && now.gameObject &&
                              old.gameObject->name() == now.gameObject->name());
        if (!again) ++count;
    }
    hits = std::move(found);
    return count;
}

int AIPlayer::getNomBallsInPath(PoolBall* whiteBall, PoolBall* targetBall, Vec3 pocketPos,
                                float radius) {
    if (!whiteBall || !targetBall) return 0;
    std::vector<platform::RaycastHit> hits;
    const Vec3 target = targetBall->transform().position();
    getNomBallsInWay(whiteBall->transform().position(), target, radius, hits);
    return getNomBallsInWay(target, pocketPos, radius, hits);
}

void AIPlayer::getNomBallsInWay() {
    WhiteBall* white = m_whiteBall.get();
    const int n = getNomBallsInPath(white, m_targetBall.get(), m_targetPos,
                                    white ? white->getRadius() : 0.0f);
    m_power = n == 2 ? 60.0f : n == 3 ? 80.0f : 100.0f;
}

// ---------------------------------------------------------------- levels 1 and 2

bool AIPlayer::breakToPlay() const {
    if (game.computer != GameTraits::Computer::EightBall &&
        game.computer != GameTraits::Computer::NineBall)
        return false;
    Vec3 middle(0);
    int count = 0;
    for (const platform::Ref<PoolBall>& ref : m_balls) {
        const PoolBall* ball = ref.get();
        if (ball && ball->isCueBall()) continue;
        if (!onTable(ball)) return false;
        middle += ball->transform().position();
        ++count;
    }
    if (count == 0) return false;
    middle /= float(count);
    for (const platform::Ref<PoolBall>& ref : m_balls)
        if (const PoolBall* ball = ref.get();
            !ball->isCueBall() &&
            platform::distance(ball->transform().position(), middle) > kRackRadius)
            return false;
    return true;
}

void AIPlayer::playBreak() {
    const WhiteBall* white = m_whiteBall.get();
    if (!white || shotHanded_) return;
    const Vec3 from = white->transform().position();
    PoolBall* apex = nullptr;
    for (const platform::Ref<PoolBall>& ref : m_balls) {
        PoolBall* ball = ref.get();
        if (!onTable(ball) || ball->isCueBall() || !canUseBall(ball)) continue;
        const float d = platform::distance(from, ball->transform().position());
        if (!apex || d < platform::distance(from, apex->transform().position())) apex = ball;
    }
    if (!apex) {
        DispararBola(-1, PowerTable::kBlindPower);
        return;
    }
    const Vec3 at = apex->transform().position();
    const Vec3 across =
        platform::normalizeOrZero(glm::cross(at - from, Vec3(0, 1, 0))) * white->getRadius();
    const float off = AIlevel < 2                                       ? 0.0f
                      : game.computer == GameTraits::Computer::NineBall ? kNineBallBreakOffset
                                                                        : kEightBallBreakOffset;
    m_targetBall = apex;
    m_power = float(PowerTable::kBlindPower);
    shotHanded_ = true;
    lookAt(at + across * off);
    handToCue();
}

MasterSearch::Game AIPlayer::masterGame() {
    using Game = MasterSearch::Game;
    Game g;
    g.table = placementTable();
    std::vector<PoolBall*> others;
    for (const platform::Ref<PoolBall>& ref : m_balls) {
        PoolBall* ball = ref.get();
        if (!onTable(ball) || ball->isCueBall() || !ball->gameObject().activeInHierarchy())
            continue;
        if (canUseBall(ball))
            g.on.push_back(ball->gameObject().name());
        else
            others.push_back(ball);
    }
    switch (game.computer) {
        case GameTraits::Computer::EightBall:
            // The group stays on after a pot; the black, while it is not on, loses the rack.
            // Without groups every ball is a point; with them the game's own rules call the
            // opponent's ball a foul, and the official ones let it drop.
            g.otherPot = game.groups == GameTraits::Groups::None ? Game::OtherPot::Keeps
                         : RunState::of(engine()).officialRules  ? Game::OtherPot::Neutral
                                                                 : Game::OtherPot::Foul;
            g.nextOn = g.on;
            for (const PoolBall* ball : others)
                if (ball->ballType == PoolBall::BallType::BLACK)
                    g.losing = ball->gameObject().name();
            break;
        case GameTraits::Computer::NineBall: {
            // Any ball after the lowest keeps the table, and the next lowest is on after it.
            g.otherPot = Game::OtherPot::Keeps;
            const PoolBall* next = nullptr;
            for (const PoolBall* ball : others)
                if (!next || ball->ballIndex < next->ballIndex) next = ball;
            if (next) g.nextOn.push_back(next->gameObject().name());
            break;
        }
        case GameTraits::Computer::Snooker:
            // A ball not on is a foul; after a red a colour is on, after a colour a red.
            g.otherPot = Game::OtherPot::Foul;
            for (const PoolBall* ball : others) g.nextOn.push_back(ball->gameObject().name());
            break;
        case GameTraits::Computer::Carom:
            break;
    }
    return g;
}

void AIPlayer::buildCandidates() {
    bolasUtiles.clear();
    const WhiteBall* white = m_whiteBall.get();
    if (!white) return;
    const Vec3 from = white->transform().position();
    const float radius =
        (white->sphereCollider ? white->sphereCollider->radius() : 0.0f) * castRadiusFactor;
    // The casts meet the first ball in the way, so only a ball in sight passes.
    const auto hitsBall = [&](Vec3 point, const PoolBall& ball) -> PoolBall* {
        const Vec3 towards = point - from;
        platform::RaycastHit hit;
        if (!engine().physics().sphereCast(from, radius, platform::normalizeOrZero(towards), hit,
                                           platform::length(towards), TableLayers::NoGhosts))
            return nullptr;
        if (!hit.gameObject || hit.gameObject->name() != ball.gameObject().name()) return nullptr;
        return hit.gameObject->getComponent<PoolBall>();
    };
    PoolBall* fallback = nullptr;
    for (const platform::Ref<PoolBall>& ref : m_balls) {
        PoolBall* ball = ref.get();
        if (!ball || !canUseBall(ball) || ball->pocketed ||
            contains(ball->gameObject().name(), "White"))
            continue;
        if (!fallback) fallback = ball;
        // The master's search plays every ball it may, a hidden one too.
        if (AIlevel >= SettingsKeys::kMasterLevel) {
            bolasUtiles.emplace_back(ball);
            continue;
        }
        const Vec3 b = ball->transform().position();
        if (white->sacar && !(from.x < b.x)) continue;
        PoolBall* hit = nullptr;
        if (ball->gameObject().name() == "Ball24") hit = hitsBall(b, *ball);
        if (!hit) hit = hitsBall(b + Vec3(0, 0, radius), *ball);
        if (!hit) hit = hitsBall(b - Vec3(0, 0, radius), *ball);
        if (hit) bolasUtiles.emplace_back(hit);
    }
    // With no usable ball at all the list stays empty, which the search answers with the blind
    // shot, instead of holding an entry that names no ball.
    if (bolasUtiles.empty() && fallback) bolasUtiles.emplace_back(fallback);
}

platform::Sequence AIPlayer::askSearch(bool carom) {
    co_await platform::WaitSeconds{aiWaitTime};
    if (m_gameOver) co_return;
    // The carom routine reads the balls as they were listed at the start.
    if (!carom) buildCandidates();
    AI_CapaFantasma* search = capaFantasmaAI.get();
    if (!search) {
        DispararBola(-1, 125);
        co_return;
    }
    // One search for the whole list, for the player whose turn it is: two computers share it.
    search->AI_player = this;
    search->startSearch(carom                                   ? SearchRoutine::Carom
                        : AIlevel == 1                          ? SearchRoutine::Simulated
                        : AIlevel >= SettingsKeys::kMasterLevel ? SearchRoutine::Master
                                                                : SearchRoutine::Geometric);
    startSequence(watchSearch(turns_), "watchSearch");
}

platform::Sequence AIPlayer::watchSearch(long turn) {
    co_await platform::WaitSeconds{kSearchLimit};
    if (turn != turns_ || shotHanded_ || !m_myTurn || m_gameOver) co_return;
    engine().log().warning("AIPlayer: the shot search handed no shot to " + gameObject().name() +
                           " in " + std::to_string(int(kSearchLimit)) +
                           " s; the blind shot instead");
    // The search ran the game fast and did not finish to set it back.
    engine().time().timeScale = 1;
    DispararBola(-1, 125);
}

// ---------------------------------------------------------------- firing

void AIPlayer::lookAt(Vec3 point) {
    if (WhiteBall* white = m_whiteBall.get()) white->transform().lookAt(point);
}

float AIPlayer::cueBallY() const {
    const WhiteBall* white = m_whiteBall.get();
    return white ? white->transform().position().y : m_targetPos.y;
}

void AIPlayer::showShot() {
    PoolCue* cue = m_cue.get();
    if (!cue) return;
    cue->setTarget(m_targetBall.get(), Vec3(m_targetPos.x, cueBallY(), m_targetPos.z));
    cue->setPower(m_power);
}

void AIPlayer::DispararBola(int i, int p) {
    engine().log().debug("DISPARO AI POS = " + std::to_string(i));
    engine().log().debug("CON FUERZA = " + std::to_string(p));
    // One shot a turn, however often a search answers.
    if (shotHanded_) return;
    const bool blind = i < 0 || i >= int(bolasUtiles.size()) || !bolasUtiles[std::size_t(i)];
    if (blind) {
        // At the first candidate still on the table; with none the facing stays as it was.
        for (const platform::Ref<PoolBall>& ref : bolasUtiles)
            if (const PoolBall* ball = ref.get(); onTable(ball)) {
                lookAt(ball->transform().position());
                break;
            }
        m_targetBall = m_whiteBall.get();
    } else {
        PoolBall* ball = bolasUtiles[std::size_t(i)].get();
        lookAt(ball->transform().position());
        m_targetBall = ball;
    }
    m_power = float(p);
    shotHanded_ = true;
    handToCue();
}

void AIPlayer::DisparBolaApuntando(Vec3 vec, float p, int aimedAt) {
    if (shotHanded_) return;
    // The master chose its power on the copy of the table.
    if (game.computer == GameTraits::Computer::EightBall && AIlevel < SettingsKeys::kMasterLevel)
        p /= kPointShotDivisor;
    lookAt(vec);
    m_power = p;
    const bool atBall = aimedAt >= 0 && aimedAt < int(bolasUtiles.size()) &&
                        onTable(bolasUtiles[std::size_t(aimedAt)].get());
    m_targetBall = atBall ? bolasUtiles[std::size_t(aimedAt)].get() : m_whiteBall.get();
    shotHanded_ = true;
    handToCue();
}

void AIPlayer::handToCue() {
    const ShotMemory::Table table = tableNow();
    avoidRepeat(table);
    if (const WhiteBall* white = m_whiteBall.get())
        memory_.struck(table, white->transform().forward(), m_power);
    showShot();
    startSequence(DispararBolaAI(), "DispararBolaAI");
}

void AIPlayer::avoidRepeat(const ShotMemory::Table& table) {
    WhiteBall* white = m_whiteBall.get();
    if (!white || !memory_.failedBefore(table, white->transform().forward(), m_power)) return;
    // The balls it may play, nearest first; at each, full and then half-ball on either side,
    // at the power chosen and then at others, until a shot that has not failed from here.
    const Vec3 from = white->transform().position();
    std::vector<PoolBall*> balls;
    for (const platform::Ref<PoolBall>& ref : m_balls)
        if (PoolBall* ball = ref.get(); onTable(ball) && !ball->isCueBall() && canUseBall(ball))
            balls.push_back(ball);
    std::sort(balls.begin(), balls.end(), [from](const PoolBall* a, const PoolBall* b) {
        return platform::distance(from, a->transform().position()) <
               platform::distance(from, b->transform().position());
    });
    const float chosen = m_power;
    const Vec3 facing = from + white->transform().forward();
    for (PoolBall* ball : balls) {
        const Vec3 at = ball->transform().position();
        const Vec3 across =
            platform::normalizeOrZero(glm::cross(at - from, Vec3(0, 1, 0))) * white->getRadius();
        for (const Vec3 aim : {at, at + across, at - across})
            for (const float power : {chosen, 60.0f, 100.0f, 30.0f}) {
                lookAt(aim);
                if (memory_.failedBefore(table, white->transform().forward(), power)) continue;
                m_targetBall = ball;
                m_power = power;
                return;
            }
    }
    // Every way from here failed before: the chosen shot after all.
    lookAt(facing);
    m_power = chosen;
}

ShotMemory::Table AIPlayer::tableNow() const {
    ShotMemory::Table table;
    for (const platform::Ref<PoolBall>& ref : m_balls) {
        const PoolBall* ball = ref.get();
        table.push_back(onTable(ball) ? ball->transform().position() : Vec3(ShotMemory::kOffTable));
    }
    return table;
}

void AIPlayer::onStroke() {
    // A person's turn ends with the stroke, whoever played it: so does the computer's, and it
    // never strikes a ball that is already rolling.
    if (!m_myTurn) return;
    struck_ = true;
    m_fired = true;
}

void AIPlayer::onShotJudged(const ShotVerdict& verdict) {
    memory_.ended(!verdict.scored);
}

platform::Sequence AIPlayer::DispararBolaAI() {
    co_await platform::WaitSeconds{1.0f};
    // A turn that ended during the wait (the match decided, the table handed on) is not shot.
    PoolCue* cue = m_cue.get();
    if (m_myTurn && !m_gameOver && cue && !struck_) {
        cue->tip = m_tip;
        cue->fireBall();
    } else {
        memory_.withdrawn();
    }
    // A search's tip is for its own shot only.
    m_tip = CueTip{};
    m_canFire = true;
}
