#pragma once
// The consent panel: asks the player whether ads may be personalised. It opens by itself when it
// starts until a choice has been made once ("showGDPR" absent), and after that only through its
// button (the options'). A choice is stored ("gdpr", flushed at once) and handed to the ads
// manager, whose next interstitial request carries it as "npa". The highlighted button is the
// current choice, in the layout's colour for it, the other in its colour for the other.
//
// The component belongs on an object that stays active (it must start while the panel is
// hidden); the panel, its texts and its buttons' images are set by the scene.

#include "platform/platform.h"

class Gdpr_Panel : public platform::Component {
public:
    platform::Ref<platform::GameObject> panelGDPR;
    // The explanation, and the captions of the personalised and non-personalised buttons.
    platform::Ref<platform::Label> txtDatos;
    platform::Ref<platform::Label> txtPersonal;
    platform::Ref<platform::Label> txtNoPersonal;
    // The panel is open.
    bool isActive = false;
    // The buttons' faces.
    platform::Ref<platform::Image> btPersonal;
    platform::Ref<platform::Image> btNo;

    // The highlight colours of the current choice and of the other, given by the layout in the
    // menus' look.
    platform::Color chosen{1, 1, 1, 1};
    platform::Color other{1, 1, 1, 1};

    // Opens the panel when it is closed, closes it when it is open.
    void ButtonGDPR();
    // Records a choice; the argument is the consent value stored: true 1 (non-personalised ads
    // only), false 0 (personalised ads allowed). So the non-personalised button passes true and
    // the personalised one false, and the button pressed is the one highlighted.
    void Button_ElegirGDPR(bool isPersonal);

protected:
    void awake() override;
    void start() override;

private:
    void Idioma();
    // Highlights the button of consent value `gdpr`; another value leaves both colours.
    void highlight(int gdpr);
    // The consent in force: the ads manager's, or the stored one in a scene without a manager.
    int currentConsent();
};
