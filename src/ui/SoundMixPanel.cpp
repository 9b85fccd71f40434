/*
 * Draws the music and effects rows from SoundMix and passes presses on to it. toggle and
 * stepVolume change the mix first and then call show, which reads everything back, so no copy of
 * the settings is kept here. open and back swap this layer with the options.
 */
#include "ui/SoundMixPanel.h"

#include <cmath>
#include <string>

#include "common/RunState.h"
#include "ui/MenuToggle.h"

void SoundMixPanel::open() {
    if (platform::GameObject* o = options.get()) o->setActive(false);
    if (platform::GameObject* l = layer.get()) l->setActive(true);
}

void SoundMixPanel::back() {
    if (platform::GameObject* l = layer.get()) l->setActive(false);
    if (platform::GameObject* o = options.get()) o->setActive(true);
}

void SoundMixPanel::toggle(SoundMix::Channel channel) {
    SoundMix::toggle(engine(), channel);
    show();
}

void SoundMixPanel::stepVolume(SoundMix::Channel channel) {
    SoundMix::stepVolume(engine(), channel);
    show();
}

void SoundMixPanel::show() {
    const bool isUk = RunState::of(engine()).isUk;
    for (const SoundMix::Channel c : {SoundMix::Channel::Music, SoundMix::Channel::Effects}) {
        Row& row = rowOf(c);
        const RuleText& name = c == SoundMix::Channel::Music ? kMusic : kEffects;
        if (platform::Label* l = row.name.get()) l->text = name.shown(isUk);
        // Rounded, not cut: a volume of 0.7 whose product falls just under 70 still reads 70%.
        if (platform::Label* l = row.volume.get())
            l->text = std::to_string(int(std::lround(SoundMix::volume(engine(), c) * 100))) + "%";
        if (MenuToggle* t = row.toggle.get()) t->setOn(SoundMix::isOn(engine(), c));
    }
}
