/*
 * Fills the start card's lines once when the scene starts, then turns the same card into the
 * result card when the hub announces the game over. The figures come from MatchFigures, whose
 * revision is compared at each update after the game over, so that the table follows verdicts that
 * arrive late. Texts are picked in English or Spanish from the run's isUk flag as they are
 * written.
 */
#include "ui/MatchReport.h"

#include <string>

#include "common/MatchContext.h"
#include "common/RuleText.h"
#include "common/RunState.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "core/MatchPlayers.h"
#include "ui/MatchFigures.h"
#include "ui/PlayersStrip.h"

namespace {

struct GameName {
    int scene;
    RuleText name;
};
// Matched by scene index, not by position, so the order of the entries is free. A match scene
// without an entry here gets an empty game line.
constexpr GameName kGames[] = {
    {SceneIndex::EightBallRace, {"RACE TO EIGHT", "CARRERA A OCHO BOLAS"}},
    {SceneIndex::EightBallClassic, {"STRIPES AND SOLIDS", "LISAS Y RAYADAS"}},
    {SceneIndex::ThreeCushion, {"THREE-CUSHION", "TRES BANDAS"}},
    {SceneIndex::Snooker, {"SNOOKER", "SNOOKER"}},
    {SceneIndex::NineBall, {"NINE-BALL", "BOLA 9"}},
};
constexpr RuleText kOfficialRules{" · OFFICIAL RULES", " · REGLAS OFICIALES"};
constexpr RuleText kAgainstComputer{"AGAINST THE COMPUTER", "CONTRA LA MÁQUINA"};
constexpr RuleText kLevels[] = {
    {", EASY", ", FÁCIL"}, {", NORMAL", ", NORMAL"}, {", PRO", ", PRO"}, {", MASTER", ", MAESTRO"}};
constexpr RuleText kAgainstFriend{"AGAINST A FRIEND", "CONTRA UN AMIGO"};
constexpr RuleText kAlone{"PRACTICE ON YOUR OWN", "PRÁCTICA EN SOLITARIO"};

// Indexed by the numeric value of MatchEnd, so the entries must keep the order of that enum and a
// new reason needs its line here. The empty first one goes with an undecided match, whose line is
// hidden.
constexpr RuleText kReasons[] = {
    {"", ""},
    {"The 8 ball went down after its group", "La bola 8 entró tras su grupo"},
    {"The 8 ball went down before its group", "La bola 8 entró antes que su grupo"},
    {"A foul as the 8 ball went down", "Falta al meter la bola 8"},
    {"The 9 ball went down", "La bola 9 entró"},
    {"The 9 ball went down before the others", "La bola 9 entró antes que las demás"},
    {"Three fouls in a row", "Tres faltas seguidas"},
    {"The winning score was reached", "Alcanzada la puntuación para ganar"},
    {"Too few points left to catch up", "No quedan puntos para remontar"},
    {"The last black decided the frame", "La última negra decidió la partida"},
};

constexpr RuleText kShots{"SHOTS", "TIROS"};
constexpr RuleText kPotted{"BALLS POTTED", "BOLAS METIDAS"};
constexpr RuleText kFouls{"FOULS", "FALTAS"};
constexpr RuleText kBestRun{"BEST RUN", "MEJOR SERIE"};
constexpr RuleText kBestBreak{"HIGHEST BREAK", "MEJOR TACADA"};

void say(const platform::Ref<platform::Label>& label, const std::string& text) {
    if (platform::Label* l = label.get()) l->text = text;
}

void show(platform::Component* part, bool shown) {
    if (part) part->gameObject().setActive(shown);
}

}  // namespace

void MatchReport::onEnable() {
    hubOf(*this).onGameOver.subscribe(this, &MatchReport::onGameOver);
}

void MatchReport::onDisable() {
    hubOf(*this).onGameOver.unsubscribe(this, &MatchReport::onGameOver);
}

// Writes the game and the opponent, then hides the reason and the table until the game over.
void MatchReport::start() {
    platform::Engine& e = engine();
    const bool uk = RunState::of(e).isUk;
    std::string name;
    for (const GameName& g : kGames)
        if (g.scene == e.activeScene().index()) name = g.name.shown(uk);
    // The suffix is added only to a known game's name; otherwise the line would read as a stray "
    // · OFFICIAL RULES".
    if (!name.empty() && RunState::of(e).officialRules) name += kOfficialRules.shown(uk);
    say(game, name);

    const MatchPlayers players = MatchPlayers::read(e);
    std::string against = kAlone.shown(uk);
    if (players.computers > 0) {
        against = kAgainstComputer.shown(uk);
        const int level = SettingsKeys::AIlevel.read(e);
        // The level comes from the stored settings, so one outside 0 to 3 leaves the line without
        // a level instead of reading past the array.
        if (level >= 0 && level < int(std::size(kLevels)))
            against += kLevels[std::size_t(level)].shown(uk);
    } else if (players.humans > 1) {
        against = kAgainstFriend.shown(uk);
    }
    say(opponent, against);
    show(reason.get(), false);
    if (platform::GameObject* t = table.get()) t->setActive(false);
}

// Swaps the start lines for the reason and the table, and fills the figures at once with what is
// known so far. Setting over_ lets update refresh them afterwards.
void MatchReport::onGameOver(const std::string&) {
    over_ = true;
    show(game.get(), false);
    show(opponent.get(), false);
    const MatchEnd why = MatchContext::of(*this).end;
    say(reason, kReasons[std::size_t(why)].shown(RunState::of(engine()).isUk));
    show(reason.get(), why != MatchEnd::Undecided);
    if (platform::GameObject* t = table.get()) t->setActive(true);
    fillFigures();
}

// Before the game over the table is hidden, so a new revision is ignored until over_ is set.
void MatchReport::update() {
    // The shot that decided the match is judged after the game over, when the balls stop.
    if (const MatchFigures* f = figures.get(); over_ && f && f->revision() != shown_) fillFigures();
}

// Rewrites the whole table from the current figures, so it can be called again at any time.
// Without a MatchFigures the values show as zeros, and labels that were not built are skipped.
void MatchReport::fillFigures() {
    platform::Engine& e = engine();
    const bool uk = RunState::of(e).isUk;
    const MatchFigures* f = figures.get();
    // Remembers the revision being drawn, so update does not fill the table again until another
    // verdict or turn comes.
    if (f) shown_ = f->revision();
    const bool snooker = MatchContext::of(*this).game.balls == GameTraits::Balls::Snooker;
    const RuleText* captions[kRows] = {nullptr, &kShots, &kPotted, &kFouls,
                                       snooker ? &kBestBreak : &kBestRun};
    // Row 0 has to come first: the rows below read the names it writes to decide whether a seat's
    // column stays blank.
    for (std::size_t r = 0; r < kRows; ++r) {
        if (rows[r].caption) rows[r].caption->text = captions[r] ? captions[r]->shown(uk) : "";
        for (int seat : {0, 1}) {
            platform::Label* cell = rows[r].values[std::size_t(seat)];
            if (!cell) continue;
            if (r == 0) {
                cell->text = PlayersStrip::nameOf(e, seat);
                continue;
            }
            const MatchFigures::Seat none;
            const MatchFigures::Seat& s = f ? f->seat(seat) : none;
            // Follows the order of captions above: index 0 stands for the name row and is not
            // shown, and index 4 is the best run, captioned as a break in snooker.
            const int values[kRows] = {0, s.shots, s.potted, s.fouls, s.bestRun};
            // A seat nobody sits at (a practice match) has no column.
            const platform::Label* head = rows[0].values[std::size_t(seat)];
            cell->text = head && head->text.empty() ? std::string() : std::to_string(values[r]);
        }
    }
}
