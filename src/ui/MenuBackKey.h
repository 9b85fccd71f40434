#pragma once
// The keyboard's Escape (a phone's back key) on a menu screen: it presses the back button of
// the panel shown (the close button of the consent panel over the menu), as a tap on it would;
// only a button the pointer could reach counts, not one under a panel on top. On a panel
// without one (the root menu) it asks whether
// to quit, on a panel of its own, as the root's exit icon does: quitting there runs `quit`, and
// Escape, the back button or "keep playing" go back to the root. Nothing ends the game unasked.

#include <functional>

#include "common/RuleText.h"
#include "platform/platform.h"

class MenuBackKey : public platform::Component {
public:
    static constexpr const char* kBackButton = "BackButton";
    // The consent panel's close button, which Escape presses as a back button.
    static constexpr const char* kConsentClose = "BtCloseGDPR";
    static constexpr const char* kExitButton = "ExitButton";
    static constexpr RuleText kQuit{"QUIT THE GAME", "SALIR DEL JUEGO"};
    static constexpr RuleText kStay{"KEEP PLAYING", "SEGUIR JUGANDO"};

    // On a screen whose way back is no BackButton (the tutorial's menu button, which leaves
    // the tutorial for the menu), the button Escape presses while it can be reached.
    platform::Ref<platform::Button> back;
    // The question's panel (hidden until asked) and its two answers' captions.
    platform::Ref<platform::GameObject> question;
    platform::Ref<platform::Label> quitText, stayText;
    // What a yes to the question does: the root menu's farewell and the end of the game.
    std::function<void()> quit;

    // Hides the panel holding `exit` and asks in its place.
    void ask(platform::Button& exit);
    // Back to the panel that asked, and `quit` when `yes`.
    void answer(bool yes);

protected:
    void update() override;

private:
    platform::Ref<platform::Button> exit_;
};
