/*
 * Draws the house ads over the game: a banner strip and a full-screen page, both built once and
 * hidden until needed. Each lateUpdate asks the ads service what is on screen, looks its creative
 * up by name, and shows, paints or hides the matching view. The service decides what is shown, and
 * this code only follows it, remembering what it last painted so that an unchanged ad is not
 * painted again.
 */
#include "ads/HouseAds.h"

#include <cmath>

#include "ads/HouseAdCreative.h"
#include "common/ReferenceScreen.h"
#include "common/RunState.h"

using platform::ElementDef;
using platform::Rect;
using platform::UiKit;
using platform::Vec2;

namespace {

// The interstitial's card, in canvas units from the screen's centre, made for the 1280×720 the
// canvas always holds at least: the picture at the left, the texts and the call to action at
// its right.
constexpr Rect kPageArt{-520, -190, 380, 380};
// The texts share a left edge at -110, 30 units right of the picture, which ends at -520 + 380 =
// -140. Upwards, the call spans -170 to -100, the line -70 to 60 and the title 70 to 160, so none
// overlap.
constexpr Rect kPageTitle{-110, 70, 630, 90};
constexpr Rect kPageLine{-110, -70, 600, 130};
constexpr Rect kPageCall{-110, -170, 480, 70};
constexpr int kPageTitleSize = 60, kPageLineSize = 30, kPageCallSize = 24;
// From the screen's top corners.
constexpr Rect kPageBadge{24, -64, 160, 40};
// Ends 24 units short of the top and right edges (-88 + 64 = -24), the same margin as the badge
// has in its corner. The countdown uses this rectangle too.
constexpr Rect kPageClose{-88, -88, 64, 64};
constexpr int kPageBadgeSize = 22, kCountdownSize = 30;
// Within the banner strip (its size from the view): the picture at the left, the title above
// the line beside it, the badge in the top right corner.
constexpr float kBannerInset = 4;
constexpr int kBannerTitleSize = 17, kBannerLineSize = 12, kBannerBadgeSize = 9;

}  // namespace

void HouseAds::awake() {
    // An object already due for destruction registers no ads and builds nothing. banner_ then
    // stays empty, which is what lateUpdate tests.
    if (gameObject().destroyPending()) return;
    const std::vector<std::string> names = HouseAdCreative::names();
    // The same list goes in for both arguments, as each creative can be painted on either view.
    engine().ads().setHouseAds(names, names);
    build();
}

void HouseAds::build() {
    platform::GameObject& canvas = scene().createObject("HouseAdsCanvas", &gameObject());
    canvas.addComponent<platform::Canvas>().sortingOrder = kSortingOrder;
    canvas.addComponent<platform::CanvasScaler>().referenceResolution = {ReferenceScreen::Width,
                                                                         ReferenceScreen::Height};
    // Laid out like the menus and the match's HUD, so the 1280×720 layout always fits.
    canvas.addComponent<platform::CanvasFit>();
    buildBanner(canvas);
    buildPage(canvas);
}

void HouseAds::buildBanner(platform::GameObject& canvas) {
    // Sized and placed by its view when it comes on screen; its parts keep to its sides.
    platform::GameObject& strip =
        UiKit::element(scene(), canvas, "HouseBanner", ElementDef::at(Vec2(0.5f, 0), {}));
    bannerFace_.background = &strip.addComponent<platform::Image>();
    banner_ = &strip;
    // Half the inset trims the title and the line. The title is aligned to the bottom of the upper
    // half and the line to the top of the lower half, so the two texts meet at the strip's middle.
    const float half = kBannerInset / 2;
    // The picture has no width yet: followBanner sets it once the strip's height is known.
    bannerFace_.art =
        &UiKit::element(scene(), strip, "BannerArt",
                        ElementDef::spanning(Vec2(0), Vec2(0, 1),
                                             {kBannerInset, kBannerInset, 0, -2 * kBannerInset}))
             .addComponent<platform::Image>();
    bannerFace_.title = &UiKit::text(
        scene(), strip, "BannerTitle",
        ElementDef::spanning(Vec2(0, 0.5f), Vec2(1), {0, 0, 0, -half}),
        {.fontSize = kBannerTitleSize, .alignment = platform::TextAlignment::LowerLeft});
    bannerFace_.line = &UiKit::text(
        scene(), strip, "BannerLine",
        ElementDef::spanning(Vec2(0), Vec2(1, 0.5f), {0, half, 0, -half}),
        {.fontSize = kBannerLineSize, .alignment = platform::TextAlignment::UpperLeft});
    bannerFace_.badge = &UiKit::text(
        scene(), strip, "BannerBadge",
        ElementDef::spanning(Vec2(0), Vec2(1), {0, 0, -kBannerInset, -half}),
        {.fontSize = kBannerBadgeSize, .alignment = platform::TextAlignment::UpperRight});
    strip.setActive(false);
}

void HouseAds::buildPage(platform::GameObject& canvas) {
    platform::GameObject& page =
        UiKit::element(scene(), canvas, "HouseInterstitial", ElementDef::fill());
    // A panel: nothing of the game under it takes the pointer while the ad is up.
    pageFace_.background = &page.addComponent<platform::Panel>();
    page_ = &page;
    const Vec2 centre(0.5f), topLeft(0, 1), topRight(1, 1);
    const auto text = [&](const char* name, Vec2 anchor, Rect rect, int size,
                          platform::TextAlignment alignment) {
        return &UiKit::text(scene(), page, name, ElementDef::at(anchor, rect),
                            {.fontSize = size, .alignment = alignment});
    };
    pageFace_.art = &UiKit::element(scene(), page, "InterArt", ElementDef::at(centre, kPageArt))
                         .addComponent<platform::Image>();
    pageFace_.title =
        text("InterTitle", centre, kPageTitle, kPageTitleSize, platform::TextAlignment::LowerLeft);
    pageFace_.line =
        text("InterLine", centre, kPageLine, kPageLineSize, platform::TextAlignment::UpperLeft);
    // An image with a caption and no button: the text tells the player where to go, and the page
    // is left through the close button.
    platform::GameObject& call =
        UiKit::element(scene(), page, "InterCall", ElementDef::at(centre, kPageCall));
    callBackground_ = &call.addComponent<platform::Image>();
    callBackground_->sprite = "Pill";
    callToAction_ = &UiKit::text(scene(), call, "InterCallText", ElementDef::fill(),
                                 {.fontSize = kPageCallSize});
    pageFace_.badge = text("InterBadge", topLeft, kPageBadge, kPageBadgeSize,
                           platform::TextAlignment::MiddleLeft);
    countdown_ = text("InterCountdown", topRight, kPageClose, kCountdownSize,
                      platform::TextAlignment::MiddleCenter);
    platform::GameObject& close =
        UiKit::element(scene(), page, "InterClose", ElementDef::at(topRight, kPageClose));
    close.addComponent<platform::Image>().sprite = "AdClose";
    // The ad is looked up at the press, not captured, because the page is built once and serves
    // one interstitial after another. Closing goes through the ad, and followInterstitial hides
    // the page when the service no longer reports it.
    close.addComponent<platform::Button>().onClick.addListener([this] {
        if (platform::InterstitialAd* shown = engine().ads().shownInterstitial()) shown->close();
    });
    close_ = &close;
    page.setActive(false);
}

// Works on either face, whose parts must all have been set by the build methods, as none is
// checked here. The line's colour and the background's sprite are left as built.
void HouseAds::paint(const Face& face, const HouseAdCreative& creative) const {
    const bool isUk = RunState::of(engine()).isUk;
    face.background->color = creative.background;
    face.art->sprite = creative.sprite;
    face.title->text = creative.title.shown(isUk);
    face.title->color = creative.accent;
    face.line->text = creative.line.shown(isUk);
    face.badge->text = isUk ? "Ad" : "Anuncio";
    face.badge->color = {1, 1, 1, 0.7f};
}

void HouseAds::lateUpdate() {
    if (!banner_) return;
    followBanner(engine().ads().visibleBanner());
    followInterstitial(engine().ads().shownInterstitial());
}

void HouseAds::followBanner(const platform::BannerView* view) {
    const HouseAdCreative* creative = view ? HouseAdCreative::find(view->creative()) : nullptr;
    // Hidden both when no banner is visible and when its name is not in the table. Clearing
    // bannerShown_ makes the next banner go through layout and paint, even if it is the same ad.
    banner_->setActive(creative != nullptr);
    if (!creative) {
        bannerShown_.clear();
        return;
    }
    // Laid out and painted again only when another ad, another place or another language
    // comes.
    const bool top = view->position() == platform::AdPosition::Top;
    const Vec2 size(float(view->size().width), float(view->size().height));
    if (bannerShown_ == creative->name && bannerEnglish_ == RunState::of(engine()).isUk &&
        bannerTop_ == top && bannerSize_ == size)
        return;
    bannerShown_ = creative->name;
    bannerEnglish_ = RunState::of(engine()).isUk;
    bannerTop_ = top;
    bannerSize_ = size;
    auto& rect = *banner_->getComponent<platform::RectTransform>();
    // Anchor and pivot are the same point, so the strip hangs from the middle of its screen edge
    // and grows inwards. The margin changes sign with the edge, to push the strip away from it
    // either way.
    const Vec2 anchor(0.5f, top ? 1.0f : 0.0f);
    rect.setAnchors(anchor, anchor);
    rect.setPivot(anchor);
    rect.setAnchoredPosition(Vec2(0, top ? -kBannerMargin : kBannerMargin));
    rect.setSizeDelta(size);
    // The picture is square, as tall as the strip inside its inset; the texts start beside it.
    const float side = size.y - 2 * kBannerInset;
    bannerFace_.art->rectTransform().setSizeDelta(Vec2(side, -2 * kBannerInset));
    // One inset before the picture and two after it. For a 320×50 strip with an inset of 4, side
    // is 50 - 8 = 42 and left is 42 + 12 = 54; the texts are then 54 + 4 = 58 narrower than the
    // strip, so 262 wide.
    const float left = side + 3 * kBannerInset;
    for (platform::Label* text : {bannerFace_.title.get(), bannerFace_.line.get()}) {
        auto& r = text->rectTransform();
        // Only the horizontal values change: the vertical ones keep the halves laid out in
        // buildBanner.
        r.setSizeDelta(Vec2(-(left + kBannerInset), r.sizeDelta().y));
        r.setAnchoredPosition(Vec2(left, r.anchoredPosition().y));
    }
    paint(bannerFace_, *creative);
}

void HouseAds::followInterstitial(platform::InterstitialAd* ad) {
    const HouseAdCreative* creative = ad ? HouseAdCreative::find(ad->creative()) : nullptr;
    page_->setActive(creative != nullptr);
    if (!creative) {
        pageShown_.clear();
        return;
    }
    // Unscaled time, so the countdown keeps its pace whatever the game's time scale is.
    const double now = engine().time().unscaledTime();
    // An empty pageShown_ marks the first frame of an interstitial. The start time is taken and
    // the page painted only then; later frames just move the countdown. It is emptied again once
    // no known interstitial is shown.
    if (pageShown_.empty()) {
        pageShown_ = creative->name;
        pageShownAt_ = now;
        paint(pageFace_, *creative);
        callToAction_->text = RunState::of(engine()).isUk ? "FIND IT IN THE MAIN MENU"
                                                          : "BÚSCALO EN EL MENÚ PRINCIPAL";
        // The ad's two colours swap roles here: background-coloured text on an accent-coloured
        // pill.
        callToAction_->color = creative->background;
        callBackground_->color = creative->accent;
    }
    // The countdown and the close button share one place, so exactly one of them is active.
    // Rounding up keeps 0 from being displayed: with a delay of 5 and 1.2 seconds gone, 3.8 remain
    // and the label reads 4; it reads 1 until the button replaces it.
    const double left = double(closeDelay) - (now - pageShownAt_);
    close_->setActive(left <= 0);
    countdown_->gameObject().setActive(left > 0);
    if (left > 0) countdown_->text = std::to_string(int(std::ceil(left)));
}
