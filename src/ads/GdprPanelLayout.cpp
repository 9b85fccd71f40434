#include "ads/GdprPanelLayout.h"

#include "ads/Gdpr_Panel.h"

using platform::ElementDef;
using platform::Rect;
using platform::UiKit;
using platform::Vec2;

namespace {

// Canvas units from the screen's centre. The card keeps clear of the bottom strip, where the
// run's banner may be up.
constexpr Rect kCard{-520, -290, 1040, 630};
// Within the card, from its bottom-left.
constexpr Rect kText{40, 120, 920, 470};
constexpr Rect kPersonal{40, 25, 460, 75};
constexpr Rect kNoPersonal{540, 25, 460, 75};
// As large as a thumb needs on a phone.
constexpr Rect kClose{966, 556, 64, 64};
constexpr int kTextSize = 19, kCaptionSize = 28;
constexpr platform::Color kCardColour{0.12f, 0.14f, 0.18f, 1};
constexpr platform::Color kTextColour{0.95f, 0.95f, 0.95f, 1};
constexpr platform::Color kInk{0.08f, 0.08f, 0.1f, 1};

}  // namespace

Gdpr_Panel& GdprPanelLayout::build(platform::Scene& scene, platform::GameObject& canvas) {
    const Vec2 corner(0);
    // The component stays on an active object of its own, so that it starts while the panel is
    // hidden.
    platform::GameObject& holder = UiKit::element(scene, canvas, "Gdpr_Panel", ElementDef::fill());
    auto& consent = holder.addComponent<Gdpr_Panel>();

    platform::GameObject& panel = UiKit::element(scene, holder, "PanelGDPR", ElementDef::fill());
    // A panel takes the pointer: what lies behind it waits for the choice.
    panel.addComponent<platform::Panel>().color = {0, 0, 0, 0.6f};
    consent.panelGDPR = &panel;
    platform::GameObject& card =
        UiKit::element(scene, panel, "Card", ElementDef::at(Vec2(0.5f), kCard));
    auto& cardImage = card.addComponent<platform::Image>();
    cardImage.sprite = "RoundedRect";
    cardImage.color = kCardColour;
    consent.txtDatos = &UiKit::text(scene, card, "TxtDatos", ElementDef::at(corner, kText),
                                    {.fontSize = kTextSize,
                                     .alignment = platform::TextAlignment::UpperLeft,
                                     .color = kTextColour});

    const auto button = [&](const char* name, const char* captionName, Rect rect, bool isPersonal,
                            platform::Ref<platform::Label>& caption) {
        platform::GameObject& o = UiKit::element(scene, card, name, ElementDef::at(corner, rect));
        auto& image = o.addComponent<platform::Image>();
        image.sprite = "RoundedRect";
        o.addComponent<platform::Button>().onClick.addListener(
            [&consent, isPersonal] { consent.Button_ElegirGDPR(isPersonal); });
        caption = &UiKit::text(scene, o, captionName, ElementDef::fill(),
                               {.fontSize = kCaptionSize, .color = kInk});
        return &image;
    };
    // The personalised button stores 0, the other 1 (see Button_ElegirGDPR).
    consent.btPersonal = button("BtPersonal", "TxtPersonal", kPersonal, false, consent.txtPersonal);
    consent.btNo =
        button("BtNoPersonal", "TxtNoPersonal", kNoPersonal, true, consent.txtNoPersonal);

    platform::GameObject& close =
        UiKit::element(scene, card, "BtCloseGDPR", ElementDef::at(corner, kClose));
    close.addComponent<platform::Image>().sprite = "AdClose";
    close.addComponent<platform::Button>().onClick.addListener(
        [&consent] { consent.ButtonGDPR(); });
    return consent;
}
