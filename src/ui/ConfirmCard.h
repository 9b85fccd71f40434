#pragma once
// A question asked before an action that cannot be taken back (restart the match, leave it):
// it takes the place of the content it was asked from, inside the same card, with the way back
// as the gold button (a slip of the thumb should cost nothing) and the action under it.

#include <functional>

#include "common/RuleText.h"
#include "platform/platform.h"

class ConfirmCard : public platform::Component {
public:
    // The way back, shared by every question.
    static constexpr RuleText kStay{"KEEP PLAYING", "SEGUIR JUGANDO"};

    // Builds the card's content filling `felt`, hidden until asked.
    static ConfirmCard& build(platform::Scene& scene, platform::GameObject& felt,
                              const char* name);

    // Hides `askedFrom` and asks `question`; `action` captions the button that runs `onYes`.
    void ask(platform::GameObject& askedFrom, const RuleText& question, const RuleText& action,
             std::function<void()> onYes);
    // Back to what asked, without the action.
    void cancel();
    bool asking() const;

private:
    void answer(bool yes);

    platform::Ref<platform::Label> question_, action_, stay_;
    platform::Ref<platform::GameObject> askedFrom_;
    std::function<void()> onYes_;
};
