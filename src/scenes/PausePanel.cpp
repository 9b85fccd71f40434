/*
 * Assembles the pause card on the given canvas and wires its controls to two components on the
 * panel itself: MenuScriptInGame takes the pause, resume, restart, sound and menu presses,
 * SoundMixPanel those of the two sound rows. The build creates the objects, hands the components
 * pointers to the parts they work on, and hides the panel last.
 */
#include "scenes/PausePanel.h"

#include "scenes/MatchHud.h"
#include "ui/ConfirmCard.h"
#include "ui/MenuKit.h"
#include "ui/MenuScriptInGame.h"
#include "ui/MenuToggle.h"
#include "ui/SoundMixPanel.h"

using platform::ElementDef;
using platform::Rect;
using platform::Vec2;

namespace {

// On the reference canvas from its bottom-left: over the table's centre and below the
// pocketed-ball icons, which show above it while paused.
constexpr Rect kCard{330, 40, 620, 450};
// Within the card's felt, from its centre: the title, the resume button, the icons' row and the
// two sound rows, top to bottom.
constexpr float kTitleY = 177;
constexpr Vec2 kTitleSize{560, 60};
constexpr float kResumeY = 108;
constexpr Vec2 kResumeSize{400, 72};
// Positions are centres, so half the height counts on each side: resume spans 72 to 144 and the
// icons -33 to 57, which leaves 15 between them.
constexpr float kIconsY = 12;
constexpr float kIconStep = 130;
constexpr float kIconSide = 90;
constexpr float kMusicY = -78;
constexpr float kEffectsY = -155;
constexpr float kSwitchWidth = 330;
constexpr float kVolumeWidth = 156;
constexpr float kRowGap = 14;
constexpr float kRowHeight = 64;

ElementDef centred(float x, float y, Vec2 size) {
    return {.anchor = Vec2(0.5f), .position = Vec2(x, y), .size = size};
}

}  // namespace

MenuScriptInGame& PausePanel::build(platform::Scene& scene, platform::GameObject& canvas,
                                    platform::GameObject& pause) {
    // Made last so that it draws over the table and the controls and takes the pointer there.
    platform::GameObject& panel =
        platform::UiKit::element(scene, canvas, "PausePanel", MatchHud::at(kCard, MatchHud::kCentre));
    platform::GameObject& felt = MenuKit::frame(scene, panel);
    auto& menu = panel.addComponent<MenuScriptInGame>();
    platform::GameObject& content =
        platform::UiKit::element(scene, felt, "PauseContent", ElementDef::fill());
    menu.content = &content;
    // A sibling of the content, not its child, so that the content can be hidden while the
    // question shows.
    menu.confirm = &ConfirmCard::build(scene, felt, "PauseConfirm");

    menu.title = &MenuKit::title(scene, content, "PauseTitle", centred(0, kTitleY, kTitleSize));
    const MenuKit::Control resume = MenuKit::button(
        scene, content, "ResumeButton", centred(0, kResumeY, kResumeSize), {},
        MenuKit::Emphasis::Main);
    menu.resumeText = resume.label;

    // The listeners run after this function has returned, so they copy this pointer instead of
    // referring to a local; the component has to live as long as they can fire.
    MenuScriptInGame* m = &menu;
    const auto bind = [](platform::Button* button, auto action) {
        button->onClick.addListener(action);
    };
    // Pause and resume share one action, so ButtonPause has to serve both ways. `pause` must carry
    // a Button, since bind uses the pointer unchecked.
    bind(pause.getComponent<platform::Button>(), [m] { m->ButtonPause(); });
    bind(resume.button, [m] { m->ButtonPause(); });
    const auto icon = [&](const char* name, float x, const char* sprite) {
        return MenuKit::icon(scene, content, name, centred(x, kIconsY, Vec2(kIconSide)), sprite);
    };
    bind(icon("RestartButton", -kIconStep, "RestartButton").button, [m] { m->ButtonRestart(); });
    const MenuKit::Control sound = icon("SoundButton", 0, "SoundOn");
    bind(sound.button, [m] { m->ButtonAudio(); });
    menu.soundImage = sound.object->getComponent<platform::Image>();
    menu.soundOnSprite = "SoundOn";
    menu.soundOffSprite = "SoundOff";
    bind(icon("MenuButton", kIconStep, "MenuButton").button, [m] { m->ButtonBackMenu(); });

    auto& mix = panel.addComponent<SoundMixPanel>();
    // Switch, gap and volume take 330 + 14 + 156 = 500, so left is -250: the switch centres at
    // -85, the volume at 172, and the row ends at 250.
    const float left = -(kSwitchWidth + kRowGap + kVolumeWidth) / 2;
    const auto channel = [&](const char* name, const char* volumeName, float y,
                             SoundMix::Channel c, SoundMixPanel::Row& row) {
        const MenuKit::Control toggle = MenuKit::toggle(
            scene, content, name, centred(left + kSwitchWidth / 2, y, {kSwitchWidth, kRowHeight}),
            {});
        const MenuKit::Control volume = MenuKit::button(
            scene, content, volumeName,
            centred(-left - kVolumeWidth / 2, y, {kVolumeWidth, kRowHeight}), {});
        // `row` refers to the mix panel's own member, so this fills the component in place.
        row = {toggle.label, volume.label, toggle.object->getComponent<MenuToggle>()};
        SoundMixPanel* p = &mix;
        toggle.button->onClick.addListener([p, c] { p->toggle(c); });
        volume.button->onClick.addListener([p, c] { p->stepVolume(c); });
    };
    channel("MusicButton", "MusicVolumeButton", kMusicY, SoundMix::Channel::Music, mix.music);
    channel("EffectsButton", "EffectsVolumeButton", kEffectsY, SoundMix::Channel::Effects,
            mix.effects);
    panel.setActive(false);
    return menu;
}
