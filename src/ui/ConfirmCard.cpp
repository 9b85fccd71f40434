/*
 * Builds one hidden question card inside a felt and uses it again for each question. ask() fills
 * in the captions, keeps the action and swaps the card in for the content it was asked from. Both
 * buttons and cancel() end in answer(), which swaps them back and runs the action only on a yes.
 */
#include "ui/ConfirmCard.h"

#include "common/RunState.h"
#include "ui/MenuKit.h"
#include "ui/MenuStyle.h"

using platform::ElementDef;
using platform::Vec2;

namespace {

// The question over the two answers, the way back first, in canvas units from the felt's
// centre: wide enough for the longer captions of either language on one line.
constexpr float kQuestionY = 110;
constexpr float kStayY = 5;
// The answers' centres lie 100 units apart, 5 - (-95), so MenuStyle::rowHeight has to stay within
// that for the rows not to overlap.
constexpr float kActionY = -95;
constexpr float kAnswerWidth = 420;
constexpr float kQuestionFont = 34;

}  // namespace

// The component sits on the root element, so switching its own object on or off takes the question
// and both buttons with it.
ConfirmCard& ConfirmCard::build(platform::Scene& scene, platform::GameObject& felt,
                                const char* name) {
    platform::GameObject& root = platform::UiKit::element(scene, felt, name, ElementDef::fill());
    auto& card = root.addComponent<ConfirmCard>();
    card.question_ = &platform::UiKit::text(
        scene, root, "ConfirmQuestion",
        {.anchor = Vec2(0.5f), .position = Vec2(0, kQuestionY), .size = Vec2(560, 90)},
        {.fontSize = int(kQuestionFont),
         .alignment = platform::TextAlignment::MiddleCenter,
         .color = MenuStyle::cream,
         .bold = true});
    const auto answer = [&](const char* answerName, float y, MenuKit::Emphasis emphasis) {
        return MenuKit::button(scene, root, answerName,
                               {.anchor = Vec2(0.5f),
                                .position = Vec2(0, y),
                                .size = Vec2(kAnswerWidth, MenuStyle::rowHeight)},
                               {}, emphasis);
    };
    const MenuKit::Control stay = answer("ConfirmStayButton", kStayY, MenuKit::Emphasis::Main);
    const MenuKit::Control yes = answer("ConfirmYesButton", kActionY, MenuKit::Emphasis::Choice);
    // Only the labels are kept: ask() writes their captions anew each time.
    card.stay_ = stay.label;
    card.action_ = yes.label;
    ConfirmCard* self = &card;
    stay.button->onClick.addListener([self] { self->answer(false); });
    yes.button->onClick.addListener([self] { self->answer(true); });
    root.setActive(false);
    return card;
}

void ConfirmCard::ask(platform::GameObject& askedFrom, const RuleText& question,
                      const RuleText& action, std::function<void()> onYes) {
    // Read at every question, so a language changed since the last one is followed.
    const bool isUk = RunState::of(engine()).isUk;
    question_->text = question.shown(isUk);
    action_->text = action.shown(isUk);
    stay_->text = kStay.shown(isUk);
    onYes_ = std::move(onYes);
    askedFrom_ = &askedFrom;
    askedFrom.setActive(false);
    gameObject().setActive(true);
}

bool ConfirmCard::asking() const {
    // The object's own active flag is the only record that a question is open.
    return gameObject().activeSelf();
}

void ConfirmCard::cancel() {
    answer(false);
}

void ConfirmCard::answer(bool yes) {
    gameObject().setActive(false);
    if (platform::GameObject* from = askedFrom_.get()) from->setActive(true);
    // Emptied before it runs, so the action may ask a new question without losing that one's
    // onYes, and a later answer cannot run this one again. A refusal drops it here too.
    std::function<void()> action = std::exchange(onYes_, nullptr);
    if (yes && action) action();
}
