/*
 * Shows the two seats of a match side by side and redraws them when the match moves on. build
 * makes every object once, including a fixed set of hidden ball icons per half. update then calls
 * refresh when the revision of MatchFigures differs from the one last drawn, or while seat 0 has
 * no player. refresh takes the turn first, because statusOf depends on it, then fills the names,
 * scores, status lines and balls_, and showBalls lays the icons out from those numbers.
 */
#include "ui/PlayersStrip.h"

#include <algorithm>

#include "common/MatchContext.h"
#include "common/RuleText.h"
#include "common/RunState.h"
#include "core/BasePlayer.h"
#include "rules/OfficialSnooker.h"
#include "table/PoolBall.h"
#include "ui/MatchFigures.h"
#include "ui/MenuStyle.h"

using platform::ElementDef;
using platform::Rect;
using platform::TextAlignment;
using platform::Vec2;

namespace {

// In canvas units of the reference screen, inside the strip (660 × 56): two halves with a gap
// between them, each the score box at its outer end, the name over the status line beside it.
constexpr float kHalfWidth = 326;
constexpr float kHalf = 56;
// 326 + 8 + 326 makes up the strip's 660.
constexpr float kHalfGap = 8;
constexpr float kInset = 6;
// Placed 2 units up, the box leaves 2 above it as well: 2 + 52 + 2 = 56.
constexpr float kScoreBox = 52;
constexpr float kRowHeight = 24;
constexpr float kNameY = 29;
// The status row spans 4 to 28 and the name row 29 to 53, so they do not overlap within the 56.
constexpr float kStatusY = 4;
constexpr float kIcon = 22;
// Icons 22 wide at a step of 25 stand 3 apart.
constexpr float kIconStep = 25;
constexpr int kNameFont = 20;
constexpr int kStatusFont = 17;
constexpr int kScoreFont = 30;

// The player at the table in gold, the other on the menus' card felt.
constexpr platform::Color kLitBack{0.93f, 0.73f, 0.32f, 0.95f};
constexpr platform::Color kDarkBack{0.04f, 0.26f, 0.15f, 0.9f};
// The balls after nine-ball's ball on, which are not to be struck yet.
constexpr float kLaterBallAlpha = 0.45f;

// The blank at the end is needed, as the seat's number is appended directly.
constexpr RuleText kPlayer{"PLAYER ", "JUGADOR "};
constexpr RuleText kComputer{"COMPUTER", "MÁQUINA"};
constexpr RuleText kOpenTable{"OPEN TABLE", "MESA ABIERTA"};
constexpr RuleText kOn{"ON: ", "BOLA: "};
constexpr RuleText kBreak{" · BREAK ", " · TACADA "};
constexpr RuleText kRed{"RED", "ROJA"};
constexpr RuleText kAnyColour{"A COLOUR", "UN COLOR"};
constexpr RuleText kFreePlay{"ANY COLOUR", "CUALQUIER COLOR"};
// Indexed by OfficialSnooker::nextColour(), so the order here must match the numbers it returns.
constexpr RuleText kColours[] = {{"RED", "ROJA"},     {"YELLOW", "AMARILLA"}, {"GREEN", "VERDE"},
                                 {"BROWN", "MARRÓN"}, {"BLUE", "AZUL"},       {"PINK", "ROSA"},
                                 {"BLACK", "NEGRA"}};
constexpr RuleText kInnings{"INNINGS ", "ENTRADAS "};

// Games with groups show the balls still to pot instead, so they get no score box and their
// halves' score stays null.
bool keepsScore(const GameTraits& game) {
    return game.groups == GameTraits::Groups::None;
}

// Gives nullptr while nobody sits at the seat, which happens before the players are spawned and
// for the empty seat of a practice match; callers must test for it.
BasePlayer* playerAt(platform::Engine& engine, int seat) {
    for (BasePlayer* p : engine.findObjectsOfType<BasePlayer>())
        if (p->playerIndex == seat) return p;
    return nullptr;
}

}  // namespace

PlayersStrip& PlayersStrip::build(platform::Scene& scene, platform::GameObject& parent,
                                  const ElementDef& rect) {
    using platform::UiKit;
    // Decided once, here: the match's game must be set before the strip is built, since a score
    // label is not added later.
    const bool scored = keepsScore(MatchContext::of(scene).game);
    platform::GameObject& strip = UiKit::element(scene, parent, "PlayersStrip", rect);
    auto& self = strip.addComponent<PlayersStrip>();
    self.figures = &strip.addComponent<MatchFigures>();
    for (int seat : {0, 1}) {
        Half& h = self.halves[std::size_t(seat)];
        const bool left = seat == 0;
        const std::string tag = std::to_string(seat + 1);
        platform::GameObject& half = UiKit::element(
            scene, strip, ("StripHalf" + tag).c_str(),
            ElementDef::at(Vec2(0), {left ? 0 : kHalfWidth + kHalfGap, 0, kHalfWidth, kHalf}));
        h.back = &half.addComponent<platform::Image>();
        h.back->sprite = "RoundedRect";
        h.back->color = kDarkBack;
        // The texts take the half beside the score box, or the whole half with no score.
        const float box = scored ? kScoreBox + kInset : 0;
        // With a score, box is 58: the left half's texts start at 64 and the right half's at 6,
        // both 256 wide. The right half's end at 262, 6 short of its score box at 268. Without a
        // score they start at 6 and are 314 wide.
        const float x = left ? kInset + box : kInset;
        const float width = kHalfWidth - 2 * kInset - box;
        // Centred: a name's first or last letter never reaches over its rectangle's end.
        const TextAlignment along = TextAlignment::MiddleCenter;
        h.name = &UiKit::text(scene, half, ("StripName" + tag).c_str(),
                              ElementDef::at(Vec2(0), {x, kNameY, width, kRowHeight}),
                              {.fontSize = kNameFont, .alignment = along, .bold = true});
        h.status = &UiKit::text(scene, half, ("StripStatus" + tag).c_str(),
                                ElementDef::at(Vec2(0), {x, kStatusY, width, kRowHeight}),
                                {.fontSize = kStatusFont, .alignment = along});
        if (scored)
            h.score = &UiKit::text(
                scene, half, ("StripScore" + tag).c_str(),
                ElementDef::at(Vec2(0), {left ? kInset : kHalfWidth - kInset - kScoreBox, 2,
                                         kScoreBox, kScoreBox}),
                {.text = "0", .fontSize = kScoreFont, .bold = true});
        // Not a point but a span: x is where the icon row may start and y is its width, as
        // showBalls reads them.
        h.row = {x, width};
        for (std::size_t i = 0; i < kIcons; ++i) {
            // Only placeholders at the row's start; showBalls moves, paints and shows as many as
            // it needs.
            platform::GameObject& icon =
                UiKit::element(scene, half, ("StripBall" + tag + "_" + std::to_string(i)).c_str(),
                               ElementDef::at(Vec2(0), {x, kStatusY + 1, kIcon, kIcon}));
            h.icons[i] = &icon.addComponent<platform::Image>();
            icon.setActive(false);
        }
    }
    return self;
}

// Seat 0 gives "PLAYER 1" or "JUGADOR 1", and an empty seat gives an empty name.
std::string PlayersStrip::nameOf(platform::Engine& engine, int seat) {
    const BasePlayer* p = playerAt(engine, seat);
    if (!p) return {};
    const bool uk = RunState::of(engine).isUk;
    // The capitals "AI" anywhere in the player's name mark the computer.
    if (p->playerName.find("AI") != std::string::npos) return kComputer.shown(uk);
    return kPlayer.shown(uk) + std::to_string(seat + 1);
}

// A copy of the numbers from the last refresh, already cut to kIcons; any seat but 1 gives those
// of seat 0.
std::vector<int> PlayersStrip::balls(int seat) const {
    return balls_[std::size_t(seat == 1)];
}

void PlayersStrip::start() {
    refresh();
}

void PlayersStrip::update() {
    // The players are spawned as the match starts, after the strip: until the first is there,
    // every frame looks; then the verdicts and the hand-overs change what it shows.
    const MatchFigures* f = figures.get();
    if (!named_ || (f && f->revision() != shown_)) refresh();
}

void PlayersStrip::showBalls(Half& half, const std::vector<int>& numbers, bool firstStandsOut) {
    // The row centred under the name, the first ball at its left.
    const float rowWidth = kIconStep * float(numbers.size()) - (kIconStep - kIcon);
    // Three balls in a half without a score: the row is 25 × 3 - 3 = 72 wide and starts at 6 +
    // (314 - 72) / 2 = 127, so the icons stand at 127, 152 and 177.
    const float from = half.row.x + (half.row.y - rowWidth) / 2;
    for (std::size_t i = 0; i < kIcons; ++i) {
        platform::Image* icon = half.icons[i];
        if (!icon) continue;
        // Icons past the end of the list are hidden, which clears those left from a longer row; an
        // empty list hides them all.
        const bool shown = i < numbers.size();
        icon->gameObject().setActive(shown);
        if (!shown) continue;
        if (auto* rect = icon->getComponent<platform::RectTransform>())
            rect->setAnchoredPosition({from + kIconStep * float(i), kStatusY + 1});
        // The ball's number is part of the sprite's name: ball 9 needs a sprite "BallIcon9".
        icon->sprite = "BallIcon" + std::to_string(numbers[i]);
        icon->color = {1, 1, 1, firstStandsOut && i > 0 ? kLaterBallAlpha : 1};
    }
}

// The kind of balls is tested before the groups, so carom and snooker return their own lines
// first.
std::string PlayersStrip::statusOf(int seat) const {
    platform::Engine& e = engine();
    const bool uk = RunState::of(e).isUk;
    const GameTraits& game = MatchContext::of(*this).game;
    const MatchFigures* f = figures.get();
    const BasePlayer* p = playerAt(e, seat);
    if (!p) return {};
    if (game.balls == GameTraits::Balls::Carom)
        return kInnings.shown(uk) + std::to_string(f ? f->seat(seat).visits : 0);
    if (game.balls == GameTraits::Balls::Snooker) {
        // Relies on lit_, which refresh sets before it calls here; the seat that is waiting shows
        // no status.
        if (seat != lit_) return {};
        std::string on;
        // An official referee in the scene says what is on; without one the player's own flags do,
        // and bonusBall wins over libertadSnooker.
        if (const OfficialSnooker* official = e.findObjectOfType<OfficialSnooker>()) {
            switch (official->on()) {
                case OfficialSnooker::On::Red:
                    on = kRed.shown(uk);
                    break;
                case OfficialSnooker::On::Colour:
                    on = kAnyColour.shown(uk);
                    break;
                case OfficialSnooker::On::Clearance:
                    on = kColours[std::size_t(official->nextColour())].shown(uk);
                    break;
            }
        } else {
            on = p->bonusBall         ? kAnyColour.shown(uk)
                 : p->libertadSnooker ? kFreePlay.shown(uk)
                                      : kRed.shown(uk);
        }
        // With a red on and a run of 8 this reads "ON: RED · BREAK 8".
        return kOn.shown(uk) + on + kBreak.shown(uk) + std::to_string(f ? f->seat(seat).run : 0);
    }
    // 0 means the player has no group yet; refresh shows a group's balls only for another value.
    if (game.groups == GameTraits::Groups::StripesAndSolids && p->m_greaterThen8 == 0)
        return kOpenTable.shown(uk);
    // An empty line leaves the room to the ball icons, which lie at nearly the same height.
    return {};
}

void PlayersStrip::refresh() {
    platform::Engine& e = engine();
    const MatchFigures* f = figures.get();
    if (f) {
        // Noting the revision drawn is what stops update from refreshing again next frame. Without
        // figures, shown_ and lit_ keep their values.
        shown_ = f->revision();
        lit_ = f->onTurn();
    }
    const MatchContext& match = MatchContext::of(*this);
    const GameTraits& game = match.game;
    // The object balls still on the table, by number.
    std::vector<const PoolBall*> onTable;
    for (const PoolBall* b : e.findObjectsOfType<PoolBall>())
        if (!b->isCueBall() && !b->pocketed) onTable.push_back(b);
    // showBalls leaves the first number bright in a lowest-first game, so the order decides which
    // ball stands out as the one on.
    std::sort(onTable.begin(), onTable.end(),
              [](const PoolBall* a, const PoolBall* b) { return a->ballIndex < b->ballIndex; });

    for (int seat : {0, 1}) {
        Half& h = halves[std::size_t(seat)];
        const BasePlayer* p = playerAt(e, seat);
        if (h.name) h.name->text = nameOf(e, seat);
        // Only seat 0 ends the search in update, so a match with a single player does not refresh
        // every frame.
        if (seat == 0) named_ = p != nullptr;
        const bool lit = seat == lit_;
        if (h.back) h.back->color = lit ? kLitBack : kDarkBack;
        const platform::Color ink = lit ? MenuStyle::goldInk : MenuStyle::cream;
        // The score label is null in a game without scores.
        for (platform::Label* l : {h.name, h.status, h.score})
            if (l) l->color = ink;
        if (h.score) h.score->text = std::to_string(seat == 0 ? match.puntosP1 : match.puntosP2);
        if (h.status) h.status->text = statusOf(seat);

        // A reference into balls_, so the filling below is also what balls() returns.
        std::vector<int>& numbers = balls_[std::size_t(seat)];
        numbers.clear();
        if (game.groups == GameTraits::Groups::StripesAndSolids && p && p->m_greaterThen8 != 0) {
            // 1 stands for stripes and any other value but 0 for solids.
            const PoolBall::BallType group =
                p->m_greaterThen8 == 1 ? PoolBall::BallType::STRIPE : PoolBall::BallType::SOLID;
            for (const PoolBall* b : onTable)
                if (b->ballType == group) numbers.push_back(b->ballIndex);
            // The group cleared: the 8 is the player's to pot.
            if (numbers.empty())
                for (const PoolBall* b : onTable)
                    if (b->ballType == PoolBall::BallType::BLACK) numbers.push_back(b->ballIndex);
        } else if (game.groups == GameTraits::Groups::LowestFirst && lit) {
            // Both players share these balls, so only the half at the table lists them.
            for (const PoolBall* b : onTable) numbers.push_back(b->ballIndex);
        }
        // The list is in ascending order, so a cut drops the highest numbers.
        if (numbers.size() > kIcons) numbers.resize(kIcons);
        showBalls(h, numbers, game.groups == GameTraits::Groups::LowestFirst);
        // A name with nothing under it sits in the half's middle.
        const bool alone = numbers.empty() && h.status && h.status->text.empty();
        // Alone, the name goes to (56 - 24) / 2 = 16; otherwise back to 29, as a status or balls
        // may appear later. Its x is kept.
        if (auto* rect = h.name ? h.name->getComponent<platform::RectTransform>() : nullptr)
            rect->setAnchoredPosition(
                {rect->anchoredPosition().x, alone ? (kHalf - kRowHeight) / 2 : kNameY});
        // A seat nobody sits at (a practice match) shows no half.
        if (h.back) h.back->setEnabled(p != nullptr);
    }
}
