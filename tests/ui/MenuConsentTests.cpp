// The ads consent panel in the menu scene: over both main menus at a first start, holding back
// every click until the player chooses, and later opened from the options; the alternative
// menu's options also show an ad on request.

#include <string>

#include "ads/Gdpr_Panel.h"
#include "ui/MenuFixture.h"
#include "ui/MenuStyle.h"

namespace {

class MenuConsent : public MenuFixture {
protected:
    void firstStart() { engine.settings().deleteKey(SettingsKeys::showGDPR); }
    void alternativeMenu() { engine.settings().setInt(SettingsKeys::MenuAlt, 1); }
    bool consentShown() { return visible("PanelGDPR") != nullptr; }
};

TEST_F(MenuConsent, AFirstStartHoldsBothMenusBehindThePanelUntilAChoice) {
    for (const bool alt : {false, true}) {
        SCOPED_TRACE(alt ? "alternative menu" : "main menu");
        firstStart();
        engine.settings().setInt(SettingsKeys::MenuAlt, alt ? 1 : 0);
        open();
        ASSERT_TRUE(consentShown());
        const std::string root = title();
        // The panel takes the pointer: the menu behind it does not move.
        click("PlayButton");
        EXPECT_EQ(title(), root);

        click("BtPersonal");
        EXPECT_FALSE(consentShown());
        EXPECT_EQ(engine.settings().getInt(SettingsKeys::showGDPR, -1), 0);
        EXPECT_EQ(engine.settings().getInt(SettingsKeys::gdpr, -1), 0);
        click("PlayButton");
        EXPECT_NE(title(), root);

        // Chosen once, it never opens by itself again.
        open();
        EXPECT_FALSE(consentShown());
    }
}

TEST_F(MenuConsent, TheOptionsOpenThePanelWithTheChoiceInForceAndItsCloseLeadsBack) {
    struct Case {
        bool alt;
        bool english;
        const char* caption;
    };
    for (const Case& c : {Case{false, true, "AD PRIVACY"}, Case{false, false, "PRIVACIDAD"},
                          Case{true, true, "AD PRIVACY"}}) {
        SCOPED_TRACE(c.caption + std::string(c.alt ? " alternative" : " main"));
        RunState::of(engine).isUk = c.english;
        engine.settings().setInt(SettingsKeys::MenuAlt, c.alt ? 1 : 0);
        engine.settings().setInt(SettingsKeys::gdpr, 0);
        open();
        click("OptionsButton");
        const std::string options = title();
        EXPECT_EQ(text("ConsentButton"), c.caption);
        click("ConsentButton");
        ASSERT_TRUE(consentShown());
        EXPECT_EQ(object("BtPersonal").getComponent<platform::Button>()->image()->color,
                  MenuStyle::goldFace);
        click("BtCloseGDPR");
        EXPECT_FALSE(consentShown());
        EXPECT_EQ(title(), options);
        EXPECT_EQ(engine.settings().getInt(SettingsKeys::gdpr, -1), 0);
    }
}

// Reached as a player reaches it, through the splash, so that the run's ads manager is there.
TEST_F(MenuConsent, TheAlternativeMenusAdButtonShowsAnInterstitial) {
    alternativeMenu();
    open(SceneIndex::Splash);
    while (engine.activeScene().index() != SceneIndex::Menu && engine.time().unscaledTime() < 5)
        run(1);
    ASSERT_EQ(engine.activeScene().index(), SceneIndex::Menu);
    // Time for the first interstitial to load.
    runSeconds(1);
    click("OptionsButton");
    EXPECT_EQ(text("AdButton"), "WATCH AN AD");
    EXPECT_EQ(engine.ads().shownInterstitial(), nullptr);
    click("AdButton");
    EXPECT_NE(engine.ads().shownInterstitial(), nullptr);
    EXPECT_NE(visible("HouseInterstitial"), nullptr);
}

}  // namespace
