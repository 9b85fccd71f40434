#include "scenes/MenuLayout.h"

#include <vector>

#include "ads/AdsAccount.h"
#include "look/MenuArt.h"
#include "ui/MenuBackKey.h"
#include "ui/MenuShape.h"
#include "ui/TitleOverCard.h"
#include "ui/MenuStyle.h"

using platform::ElementDef;
using platform::UiKit;
using platform::Vec2;
using S = MenuStyle;

namespace {

// The title's band at the top of the screen; the cards sit centred in what is left below it.
constexpr float kTitleFromTop = 70;
constexpr Vec2 kTitleSize{760, 96};
constexpr float kRuleFromTop = 124;
constexpr float kCardDrop = -50;
// Between a card's frame and its rows.
constexpr float kPadding = 30;
// The corner buttons' centres, from the screen's corners.
constexpr float kCornerInset = 64;
// The reader: a card wide enough for the rules' longest lines, and its language buttons in a
// column at its right.
constexpr Vec2 kReaderCard{1020, 572};
constexpr float kReaderCardX = -90;
constexpr float kReaderDrop = -58;
constexpr Vec2 kLanguageButton{180, 70};
constexpr float kLanguageX = 520;
constexpr int kLanguageFont = 24;
constexpr float kPageInset = 22;
// The keys' block in the language buttons' column, under them.
constexpr Vec2 kKeysBlock{200, 240};
constexpr float kKeysDrop = 182;
constexpr int kKeysFont = 16;
// On a tall screen: the card over the whole width, the language buttons side by side under it
// and the keys under them.
constexpr Vec2 kTallReaderAt{0, 60};
constexpr Vec2 kTallReaderCard{680, 720};
constexpr float kTallLanguageX = 100, kTallLanguageY = -350;
constexpr Vec2 kTallKeysAt{0, -505};
constexpr Vec2 kTallKeysBlock{680, 240};
// The pre-game choices' rows on a tall screen, their card inside its width, and their captions'
// size there, for the longest choice on one line.
constexpr float kTallPreGameWidth = 636;
constexpr float kTallPreGameCard = 720;
constexpr int kTallChoiceFont = 24;
// The title keeps between a tall screen's corner buttons, a size smaller.
constexpr Vec2 kTallTitleSize{510, 96};
constexpr int kTallTitleFont = 40;
constexpr float kRootWidth = 540;
// A game's balls on its button, from the button's left edge.
constexpr float kBadge = 46;
// The step is smaller than a badge, so neighbours overlap by 46 - 26 = 20; three balls go at 44,
// 70 and 96.
constexpr float kBadgeFirst = 44;
constexpr float kBadgeStep = 26;

// The root of a card of the menu kit, from its felt: the felt lies in the card's frame.
platform::RectTransform& cardOf(platform::GameObject& felt) {
    return *felt.transform().parent()->parent()->gameObject().getComponent<platform::RectTransform>();
}

}  // namespace

platform::Label& MenuLayout::title(platform::Scene& scene, platform::GameObject& canvas,
                                   std::string text) {
    platform::Label& label = MenuKit::title(
        scene, canvas, "Title",
        {.anchor = Vec2(0.5f, 1), .position = Vec2(0, -kTitleFromTop), .size = kTitleSize},
        std::move(text));
    if (auto* shape = canvas.getComponent<MenuShape>())
    {
        shape->tallPlace(label.rectTransform(), label.rectTransform().anchoredPosition(),
                         kTallTitleSize);
        shape->tallFont(label, kTallTitleFont);
    }
    // Under the title and moving with it.
    platform::GameObject& rule = UiKit::element(
        scene, label.gameObject(), "TitleRule",
        {.anchor = Vec2(0.5f), .position = Vec2(0, kTitleFromTop - kRuleFromTop),
         .size = Vec2(180, 4)});
    auto& line = rule.addComponent<platform::Image>();
    line.sprite = "Pill";
    line.color = S::gold;
    line.raycastTarget = false;
    return label;
}

MenuLayout::Panel MenuLayout::panel(platform::Scene& scene, platform::GameObject& canvas,
                                    const char* name, int rows, float width) {
    Panel p;
    p.layer = &UiKit::element(scene, canvas, name, ElementDef::fill());
    p.rows = rows;
    p.width = width;
    p.rowHeight = S::rowHeight;
    const float inner = float(rows) * (S::rowHeight + S::rowGap) - S::rowGap;
    const Vec2 size(width + 2 * (kPadding + S::frame), inner + 2 * (kPadding + S::frame));
    p.felt =
        &MenuKit::card(scene, *p.layer, "Card", {.position = Vec2(0, kCardDrop), .size = size});
    return p;
}

ElementDef MenuLayout::row(const Panel& panel, int index) {
    return MenuKit::row(index, panel.rows, panel.width, panel.rowHeight);
}

MenuKit::Control MenuLayout::button(platform::Scene& scene, const Panel& panel, int index,
                                    const char* name, MenuKit::Emphasis emphasis) {
    return MenuKit::button(scene, *panel.felt, name, row(panel, index), {}, emphasis);
}

MenuLayout::Root MenuLayout::root(platform::Scene& scene, platform::GameObject& canvas,
                                  const char* name) {
    Root r;
    // The count of 3 must agree with the indices used below, here and in the other panels.
    r.panel = panel(scene, canvas, name, 3, kRootWidth);
    r.play = button(scene, r.panel, 0, "PlayButton", MenuKit::Emphasis::Main);
    r.tutorial = button(scene, r.panel, 1, "TutorialButton");
    r.options = button(scene, r.panel, 2, "OptionsButton");
    r.exit = exit(scene, r.panel);
    return r;
}

// Taking the array by reference makes the compiler insist on four names, as the rows, names and
// balls are read with one index.
MenuLayout::GameList MenuLayout::games(platform::Scene& scene, platform::GameObject& canvas,
                                       const char* name, const char* const (&buttons)[4]) {
    // Each game's balls: the black; a solid and a stripe; the three carom balls; reds and the
    // black.
    const std::vector<const char*> balls[] = {
        {"BallIcon8"},
        {"BallIcon3", "BallIcon11"},
        {MenuArt::kWhiteBall, MenuArt::kYellowBall, MenuArt::kRedBall},
        {MenuArt::kRedBall, MenuArt::kRedBall, MenuArt::kBlackBall}};
    GameList list;
    list.panel = panel(scene, canvas, name, 4);
    for (int i = 0; i < 4; ++i) {
        list.games[i] = button(scene, list.panel, i, buttons[i]);
        for (std::size_t k = 0; k < balls[i].size(); ++k)
            MenuKit::badge(scene, list.games[i], balls[i][k], kBadgeFirst + kBadgeStep * float(k),
                           kBadge);
    }
    list.back = back(scene, list.panel);
    return list;
}

MenuLayout::Lessons MenuLayout::lessons(platform::Scene& scene, platform::GameObject& canvas,
                                        const char* name) {
    Lessons l;
    l.panel = panel(scene, canvas, name, 2);
    l.mechanics = button(scene, l.panel, 0, "MechanicsButton");
    l.rules = button(scene, l.panel, 1, "RulesButton");
    l.back = back(scene, l.panel);
    return l;
}

MenuLayout::Options MenuLayout::options(platform::Scene& scene, platform::GameObject& canvas,
                                        const char* name, OptionRows rows) {
    Options o;
    // A build without the ads has neither their consent nor an ad to show.
    const bool ads = AdsAccount::shipped;
    o.panel = panel(scene, canvas, name, 3 + int(rows.control) + int(ads) * (1 + int(rows.ad)));
    platform::GameObject& felt = *o.panel.felt;
    int next = 0;
    o.sound = MenuKit::toggle(scene, felt, "SoundButton", row(o.panel, next++), {});
    o.language = MenuKit::cycle(scene, felt, "LanguageButton", row(o.panel, next++), {});
    if (rows.control)
        o.control = MenuKit::cycle(scene, felt, "ControlButton", row(o.panel, next++), {});
    o.rules = MenuKit::cycle(scene, felt, "RulesChoiceButton", row(o.panel, next++), {});
    if (ads) o.consent = button(scene, o.panel, next++, "ConsentButton");
    if (ads && rows.ad) o.ad = button(scene, o.panel, next++, "AdButton");
    o.back = back(scene, o.panel);
    o.mix = MenuKit::icon(scene, *o.panel.layer, "SoundMixButton",
                          {.anchor = Vec2(1, 1),
                           .position = Vec2(-kCornerInset, -kCornerInset),
                           .size = Vec2(S::iconButton)},
                          "SoundOn");
    return o;
}

MenuLayout::SoundRows MenuLayout::soundMix(platform::Scene& scene, platform::GameObject& canvas,
                                           const char* name) {
    SoundRows r;
    r.panel = panel(scene, canvas, name, 2);
    platform::GameObject& felt = *r.panel.felt;
    // The switch takes most of the row, its volume the rest at its right.
    const auto split = [&](int index, bool volume) {
        ElementDef def = row(r.panel, index);
        const float gap = S::rowGap;
        const float switchWidth = (def.size.x - gap) * 0.68f;
        const float volumeWidth = def.size.x - gap - switchWidth;
        def.position.x += volume ? (def.size.x - volumeWidth) / 2 : -(def.size.x - switchWidth) / 2;
        def.size.x = volume ? volumeWidth : switchWidth;
        return def;
    };
    r.music = MenuKit::toggle(scene, felt, "MusicButton", split(0, false), {});
    r.musicVolume = MenuKit::button(scene, felt, "MusicVolumeButton", split(0, true), {});
    r.effects = MenuKit::toggle(scene, felt, "EffectsButton", split(1, false), {});
    r.effectsVolume = MenuKit::button(scene, felt, "EffectsVolumeButton", split(1, true), {});
    r.back = back(scene, r.panel);
    return r;
}

MenuKit::Control MenuLayout::back(platform::Scene& scene, const Panel& panel) {
    return MenuKit::icon(scene, *panel.layer, MenuBackKey::kBackButton,
                         {.anchor = Vec2(0, 1),
                          .position = Vec2(kCornerInset, -kCornerInset),
                          .size = Vec2(S::iconButton)},
                         MenuArt::kBack);
}

MenuKit::Control MenuLayout::exit(platform::Scene& scene, const Panel& panel) {
    return MenuKit::icon(scene, *panel.layer, "ExitButton",
                         {.anchor = Vec2(1, 1),
                          .position = Vec2(-kCornerInset, -kCornerInset),
                          .size = Vec2(S::iconButton)},
                         MenuArt::kExit);
}

MenuLayout::PreGame MenuLayout::preGame(platform::Scene& scene, platform::GameObject& canvas,
                                        const char* name) {
    PreGame g;
    g.panel = panel(scene, canvas, name, 4, 760);
    const auto cycle = [&](int index, const char* object) {
        return MenuKit::cycle(scene, *g.panel.felt, object, row(g.panel, index), {});
    };
    g.player = cycle(0, "PlayerButton");
    g.mode = cycle(1, "ModeButton");
    g.level = cycle(2, "LevelButton");
    g.start = button(scene, g.panel, 3, "StartButton", MenuKit::Emphasis::Main);
    // Narrower on a tall screen, to keep inside its width.
    if (auto* shape = canvas.getComponent<MenuShape>()) {
        platform::RectTransform& card = cardOf(*g.panel.felt);
        shape->tallPlace(card, card.anchoredPosition(), Vec2(kTallPreGameCard, card.sizeDelta().y));
        for (const MenuKit::Control* c : {&g.player, &g.mode, &g.level, &g.start}) {
            platform::RectTransform& rect = *c->object->getComponent<platform::RectTransform>();
            shape->tallPlace(rect, rect.anchoredPosition(),
                             Vec2(kTallPreGameWidth, rect.sizeDelta().y));
        }
        for (const MenuKit::Control* c : {&g.player, &g.mode, &g.level})
            shape->tallFont(*c->label, kTallChoiceFont);
    }
    return g;
}

MenuLayout::Reader MenuLayout::reader(platform::Scene& scene, platform::GameObject& canvas,
                                      const char* name) {
    Reader r;
    r.panel.layer = &UiKit::element(scene, canvas, name, ElementDef::fill());
    r.panel.felt =
        &MenuKit::card(scene, *r.panel.layer, "Card",
                       {.position = Vec2(kReaderCardX, kReaderDrop), .size = kReaderCard});
    r.page = &UiKit::element(scene, *r.panel.felt, "Page",
                             ElementDef::fill(kPageInset, kPageInset, kPageInset, kPageInset));
    const auto language = [&](const char* object, const char* caption, float y) {
        MenuKit::Control c =
            MenuKit::button(scene, *r.panel.layer, object,
                            {.position = Vec2(kLanguageX, y), .size = kLanguageButton}, caption);
        c.label->fontSize = kLanguageFont;
        return c;
    };
    r.english = language("EnglishButton", "ENGLISH", kReaderDrop + 120);
    r.spanish = language("SpanishButton", "ESPAÑOL", kReaderDrop + 30);
    r.keys = &UiKit::text(scene, *r.panel.layer, "KeysText",
                          {.position = Vec2(kLanguageX, kReaderDrop - kKeysDrop), .size = kKeysBlock},
                          {{}, kKeysFont, platform::TextAlignment::UpperCenter, S::cream});
    platform::RectTransform& card = cardOf(*r.panel.felt);
    // A tall screen has no room at the card's side: the card takes the width, the language
    // buttons and the keys go under it.
    if (auto* shape = canvas.getComponent<MenuShape>()) {
        shape->tallPlace(card, kTallReaderAt, kTallReaderCard);
        shape->tallPlace(*r.english.object->getComponent<platform::RectTransform>(),
                         Vec2(-kTallLanguageX, kTallLanguageY), kLanguageButton);
        shape->tallPlace(*r.spanish.object->getComponent<platform::RectTransform>(),
                         Vec2(kTallLanguageX, kTallLanguageY), kLanguageButton);
        shape->tallPlace(r.keys->rectTransform(), kTallKeysAt, kTallKeysBlock);
    }
    // The screen's title, made before any panel, stands over the card while it shows.
    auto& over = r.panel.layer->addComponent<TitleOverCard>();
    over.card = &card;
    for (platform::Transform* child : canvas.transform().children())
        if (child->gameObject().name() == "Title")
            over.title = child->gameObject().getComponent<platform::RectTransform>();
    return r;
}

platform::Label& MenuLayout::page(platform::Scene& scene, const Reader& reader, const char* name,
                                  std::string text) {
    return UiKit::text(
        scene, *reader.page, name, ElementDef::fill(),
        {std::move(text), int(S::bodyFont), platform::TextAlignment::UpperLeft, S::cream});
}
