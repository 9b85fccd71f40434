#include "scenes/GdprPanelLayout.h"

#include "ads/Gdpr_Panel.h"
#include "ui/MenuKit.h"
#include "ui/MenuShape.h"
#include "ui/MenuStyle.h"

using platform::ElementDef;
using platform::Rect;
using platform::UiKit;
using platform::Vec2;

namespace {

// Canvas units from the screen's centre. The card keeps clear of the bottom strip, where the
// run's banner may be up.
constexpr Rect kCard{-520, -290, 1040, 630};
// Within the card's felt, from its bottom-left.
constexpr Rect kText{28, 108, 920, 470};
constexpr Rect kPersonal{28, 16, 460, 78};
constexpr Rect kNoPersonal{528, 16, 460, 78};
// As large as a thumb needs on a phone.
constexpr Rect kClose{942, 530, 64, 64};
constexpr int kTextSize = 19, kCaptionSize = 28;
// On a tall screen: the card over the whole width, its text above the two buttons, one over
// the other.
constexpr Rect kTallCard{-350, -560, 700, 1120};
constexpr Rect kTallText{24, 200, 628, 800};
constexpr Rect kTallPersonal{24, 108, 628, 78};
constexpr Rect kTallNoPersonal{24, 16, 628, 78};
constexpr Rect kTallClose{596, 1016, 64, 64};

}  // namespace

Gdpr_Panel& GdprPanelLayout::build(platform::Scene& scene, platform::GameObject& canvas) {
    const Vec2 corner(0);
    // The component stays on an active object of its own, so that it starts while the panel is
    // hidden.
    platform::GameObject& holder = UiKit::element(scene, canvas, "Gdpr_Panel", ElementDef::fill());
    auto& consent = holder.addComponent<Gdpr_Panel>();
    // The choice in gold, as the menus mark their main action; the other ivory.
    consent.chosen = MenuStyle::goldFace;
    consent.other = MenuStyle::ivory;

    platform::GameObject& panel = UiKit::element(scene, holder, "PanelGDPR", ElementDef::fill());
    // A panel takes the pointer: what lies behind it waits for the choice.
    panel.addComponent<platform::Panel>().color = {0, 0, 0, 0.6f};
    consent.panelGDPR = &panel;
    // A card of the menus' own, its wood and felt.
    platform::GameObject& card =
        MenuKit::card(scene, panel, "Card", ElementDef::at(Vec2(0.5f), kCard));
    consent.txtDatos = &UiKit::text(scene, card, "TxtDatos", ElementDef::at(corner, kText),
                                    {.fontSize = kTextSize,
                                     .alignment = platform::TextAlignment::UpperLeft,
                                     .color = MenuStyle::cream});

    const auto button = [&](const char* name, const char* captionName, Rect rect, bool isPersonal,
                            platform::Ref<platform::Label>& caption) {
        const MenuKit::Control c =
            MenuKit::button(scene, card, name, ElementDef::at(corner, rect), {});
        c.button->onClick.addListener(
            [&consent, isPersonal] { consent.Button_ElegirGDPR(isPersonal); });
        c.label->gameObject().setName(captionName);
        c.label->fontSize = kCaptionSize;
        caption = c.label;
        // The face carries the choice's highlight.
        return c.button->image();
    };
    // The personalised button stores 0, the other 1 (see Button_ElegirGDPR).
    consent.btPersonal = button("BtPersonal", "TxtPersonal", kPersonal, false, consent.txtPersonal);
    consent.btNo =
        button("BtNoPersonal", "TxtNoPersonal", kNoPersonal, true, consent.txtNoPersonal);

    const MenuKit::Control close = MenuKit::icon(scene, card, "BtCloseGDPR",
                                                 ElementDef::at(corner, kClose), "AdClose");
    close.button->onClick.addListener([&consent] { consent.ButtonGDPR(); });

    if (auto* shape = canvas.getComponent<MenuShape>()) {
        const auto tall = [shape](platform::GameObject& o, Rect r) {
            shape->tallPlace(*o.getComponent<platform::RectTransform>(), r.min(), r.size());
        };
        // The felt lies in the card's frame.
        tall(card.transform().parent()->parent()->gameObject(), kTallCard);
        tall(consent.txtDatos->gameObject(), kTallText);
        // A caption lies on its button.
        tall(consent.txtPersonal->transform().parent()->gameObject(), kTallPersonal);
        tall(consent.txtNoPersonal->transform().parent()->gameObject(), kTallNoPersonal);
        tall(*close.object, kTallClose);
    }
    return consent;
}
