#pragma once
// The music and the effects apart: for each, a switch and a volume that steps through
// SoundMix's steps, shown as stored each time it shows. In the menus it is a panel of its own
// that opens over the options from their sound icon and goes back to them (the options' own
// sound row stays the switch of all sound); in a match its rows sit in the pause panel.

#include "audio/SoundMix.h"
#include "common/RuleText.h"
#include "platform/platform.h"

class MenuToggle;

class SoundMixPanel : public platform::Component {
public:
    static constexpr RuleText kMusic{"MUSIC", "MÚSICA"};
    static constexpr RuleText kEffects{"EFFECTS", "EFECTOS"};

    // The panel's own layer, and the options it opens over; none in the pause panel.
    platform::Ref<platform::GameObject> layer, options;
    // Each channel's switch and volume.
    struct Row {
        platform::Ref<platform::Label> name, volume;
        platform::Ref<MenuToggle> toggle;
    };
    Row music, effects;

    void open();
    void back();
    void toggle(SoundMix::Channel channel);
    void stepVolume(SoundMix::Channel channel);
    // The captions and switches as stored, in the game's language.
    void show();

protected:
    void onEnable() override { show(); }

private:
    Row& rowOf(SoundMix::Channel channel) {
        return channel == SoundMix::Channel::Music ? music : effects;
    }
};
