#pragma once
// The options' panel for the music and the effects apart: for each, a switch and a volume that
// steps through SoundMix's steps. It opens over the options from their sound icon and goes back
// to them; the options' own sound row stays the switch of all sound.

#include "audio/SoundMix.h"
#include "common/RuleText.h"
#include "platform/platform.h"

class MenuToggle;

class SoundMixPanel : public platform::Component {
public:
    static constexpr RuleText kMusic{"MUSIC", "MÚSICA"};
    static constexpr RuleText kEffects{"EFFECTS", "EFECTOS"};

    // The panel's own layer, and the options it opens over.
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

private:
    Row& rowOf(SoundMix::Channel channel) {
        return channel == SoundMix::Channel::Music ? music : effects;
    }
};
