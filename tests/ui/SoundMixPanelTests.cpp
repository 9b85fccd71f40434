// The music and the effects apart in the options of both main menus: the sound icon opens
// their panel, each row's switch and volume store their own keys and show them in the game's
// language, and the way back leads to the options.

#include "audio/SoundMix.h"
#include "ui/MenuBackKey.h"
#include "ui/MenuFixture.h"
#include "ui/MenuToggle.h"
#include "ui/SoundMixPanel.h"

namespace {

struct MenuCase {
    bool alt;
    bool english;
    const char* options;
};

class SoundMixPanelTest : public MenuFixture, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(SoundMixPanelTest, EachChannelHasItsSwitchAndVolume) {
    const MenuCase& c = GetParam();
    engine.settings().setInt(SettingsKeys::MenuAlt, c.alt ? 1 : 0);
    RunState::of(engine).isUk = c.english;
    open();
    clickAll({"OptionsButton", "SoundMixButton"});
    ASSERT_TRUE(visible("menuSonido"));
    EXPECT_FALSE(visible(c.options));
    EXPECT_EQ(text("MusicButton"), SoundMixPanel::kMusic.shown(c.english));
    EXPECT_EQ(text("EffectsButton"), SoundMixPanel::kEffects.shown(c.english));
    EXPECT_EQ(text("MusicVolumeButton"), "100%") << "absent: full";

    click("MusicButton");
    EXPECT_EQ(SettingsKeys::MusicOn.read(engine, -1), 0);
    EXPECT_FALSE(visible("MusicButton")->getComponent<MenuToggle>()->isOn());
    EXPECT_TRUE(visible("EffectsButton")->getComponent<MenuToggle>()->isOn());
    click("EffectsVolumeButton");
    click("EffectsVolumeButton");
    EXPECT_EQ(text("EffectsVolumeButton"), "50%");
    EXPECT_FLOAT_EQ(SettingsKeys::EffectsVolume.read(engine), 0.5f);
    EXPECT_FLOAT_EQ(SoundMix::volume(engine, SoundMix::Channel::Music), 1.0f);
    EXPECT_EQ(engine.settings().getFloat(SettingsKeys::AudioVolume, -1), -1)
        << "the switch of all sound is left alone";

    click(MenuBackKey::kBackButton);
    EXPECT_TRUE(visible(c.options));
    EXPECT_FALSE(visible("menuSonido"));
}

INSTANTIATE_TEST_SUITE_P(BothMenus, SoundMixPanelTest,
                         ::testing::Values(MenuCase{false, true, "menuOptiones"},
                                           MenuCase{false, false, "menuOptiones"},
                                           MenuCase{true, true, "optionsPanel"}));

}  // namespace
