#include <cstdlib>
#include <filesystem>
#include <string>

#include "AdsFixture.h"
#include "scenes/GdprPanelLayout.h"
#include "ads/Gdpr_Panel.h"
#include "common/RunState.h"
#include "platform/services/sqlite/SqliteSettings.h"
#include "ui/MenuStyle.h"

namespace {

namespace fs = std::filesystem;

// A menu-like scene holding the consent panel, opened after the run's manager has initialised
// as the splash lets the menu open; every run on a store of its own file.
class ConsentPanel : public AdsRun {
protected:
    static constexpr int kMenu = 101;

    ConsentPanel() {
        const char* root = std::getenv("TEST_TMPDIR");
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::path(root ? root : fs::temp_directory_path().string()) /
                  ("consent_" + std::string(test->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }

    std::string store() const { return (folder_ / "settings.db").string(); }

    // The language of every run from now on.
    bool english = false;

    // A new run of the game up to the menu, with or without the run's ads manager.
    Gdpr_Panel& openMenu(bool withManager = true) {
        newEngine(store());
        RunState::of(engine()).isUk = english;
        engine().sceneTable().add(kMenu, "Menu", [](platform::Scene& s) {
            s.createObject("EventSystem").addComponent<platform::EventSystem>();
            platform::GameObject& canvas = s.createObject("Canvas");
            canvas.addComponent<platform::Canvas>();
            canvas.addComponent<platform::CanvasScaler>().referenceResolution = {1280, 720};
            GdprPanelLayout::build(s, canvas);
        });
        if (withManager) startRun();
        EXPECT_TRUE(engine().openScene(kMenu));
        frame();
        return *object("Gdpr_Panel").getComponent<Gdpr_Panel>();
    }
    // The face of a choice's button, which carries the highlight.
    platform::Color colour(const char* button) {
        return object(button).getComponent<platform::Button>()->image()->color;
    }
    std::string text(const char* label) {
        return object(label).getComponent<platform::Label>()->text;
    }
    // What the file holds now, read by a store of its own.
    int onDisk(std::string_view key) {
        platform::Log log;
        return platform::SqliteSettings::open(store(), log)->getInt(key, -1);
    }

private:
    fs::path folder_;
};

// At the first start the panel opens by itself with the manager's default, non-personalised
// ads, highlighted, in the run's language.
TEST_F(ConsentPanel, FirstStartOpensWithTheNonPersonalisedButtonGreen) {
    struct Case {
        bool english;
        const char* personal;
        const char* noPersonal;
        const char* datos;
    };
    for (const Case& c : {Case{true, "Personal Ads", "No Personal Ads", "Currently to show Ads"},
                          Case{false, "Anuncios Personales", "Anuncios No Personales",
                               "Ahora para mostrar Anuncios"}}) {
        SCOPED_TRACE(c.english ? "English" : "Spanish");
        fs::remove(store());
        english = c.english;
        Gdpr_Panel& panel = openMenu();
        EXPECT_TRUE(panel.isActive);
        EXPECT_TRUE(shown("PanelGDPR"));
        EXPECT_EQ(colour("BtNoPersonal"), MenuStyle::goldFace);
        EXPECT_EQ(colour("BtPersonal"), MenuStyle::ivory);
        EXPECT_EQ(text("TxtPersonal"), c.personal);
        EXPECT_EQ(text("TxtNoPersonal"), c.noPersonal);
        EXPECT_TRUE(text("TxtDatos").starts_with(c.datos));
        EXPECT_TRUE(
            text("TxtDatos").ends_with("\n\n" + std::string(c.english ? "Thanks!" : "Gracias!")));
    }
}

// A choice by its button stores "showGDPR" and the consent value on disk at once, hands it to the
// manager, highlights the button pressed and closes; the next start does not open the panel, and
// opening it by its button shows the choice in the language of that moment.
TEST_F(ConsentPanel, AChoiceIsStoredAtOnceHighlightedAndClosesThePanel) {
    struct Case {
        const char* button;
        const char* other;
        int stored;
    };
    for (const Case& c :
         {Case{"BtPersonal", "BtNoPersonal", 0}, Case{"BtNoPersonal", "BtPersonal", 1}}) {
        SCOPED_TRACE(c.button);
        fs::remove(store());
        english = true;
        Gdpr_Panel& panel = openMenu();
        click(c.button);
        EXPECT_EQ(onDisk(SettingsKeys::showGDPR), 0);
        EXPECT_EQ(onDisk(SettingsKeys::gdpr), c.stored);
        EXPECT_EQ(ads()->gdpr, c.stored);
        EXPECT_EQ(colour(c.button), MenuStyle::goldFace);
        EXPECT_EQ(colour(c.other), MenuStyle::ivory);
        EXPECT_FALSE(panel.isActive);
        EXPECT_FALSE(shown("PanelGDPR"));

        english = false;
        Gdpr_Panel& next = openMenu();
        EXPECT_FALSE(next.isActive) << "opened by itself after a choice";
        EXPECT_EQ(ads()->gdpr, c.stored);
        next.ButtonGDPR();
        EXPECT_TRUE(shown("PanelGDPR"));
        EXPECT_EQ(colour(c.button), MenuStyle::goldFace);
        EXPECT_EQ(colour(c.other), MenuStyle::ivory);
        EXPECT_EQ(text("TxtPersonal"), "Anuncios Personales");
    }
}

// Leaving by the close button stores nothing: the panel opens by itself again at the next start.
TEST_F(ConsentPanel, LeavingWithoutChoosingStoresNothing) {
    Gdpr_Panel& panel = openMenu();
    const int consent = engine().settings().getInt(SettingsKeys::gdpr, -1);
    click("BtCloseGDPR");
    EXPECT_FALSE(panel.isActive);
    EXPECT_FALSE(shown("PanelGDPR"));
    EXPECT_FALSE(engine().settings().hasKey(SettingsKeys::showGDPR));
    EXPECT_EQ(engine().settings().getInt(SettingsKeys::gdpr, -1), consent);
    EXPECT_TRUE(openMenu().isActive);
}

// In a scene without the run's manager the panel highlights, and a choice stores, the consent
// the store holds.
TEST_F(ConsentPanel, WithoutAnAdsManagerTheStoredChoiceIsShownAndAChoiceStillStored) {
    {
        platform::Log log;
        auto settings = platform::SqliteSettings::open(store(), log);
        settings->setInt(SettingsKeys::gdpr, 0);
        settings->flush();
    }
    Gdpr_Panel& panel = openMenu(false);
    EXPECT_EQ(ads(), nullptr);
    EXPECT_TRUE(panel.isActive);
    EXPECT_EQ(colour("BtPersonal"), MenuStyle::goldFace);
    click("BtNoPersonal");
    EXPECT_EQ(onDisk(SettingsKeys::gdpr), 1);
    EXPECT_EQ(colour("BtNoPersonal"), MenuStyle::goldFace);
}

}  // namespace
