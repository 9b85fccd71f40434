#include "audio/Jukebox.h"

#include <limits>

void Jukebox::start() {
    source_ = getComponent<platform::AudioSource>();
    if (!source_) {
        engine().log().warning("Jukebox on '" + gameObject().name() +
                               "': the object has no audio source; no music");
        return;
    }
    if (songs.empty())
        engine().log().warning("Jukebox on '" + gameObject().name() + "': no songs; no music");
    // One draw from the match's random numbers seeds the order; the songs that follow, at moments
    // of real time, draw from the picker's own.
    const int seed = engine().random().range(0, std::numeric_limits<int>::max());
    m_listPicker = ListPicker(int(songs.size()), std::uint64_t(seed));
    playRandomSong();
}

void Jukebox::update() {
    if (source_ && source_->isActiveAndEnabled() && !source_->isPlaying()) playRandomSong();
}

void Jukebox::playRandomSong() {
    if (!source_) return;
    const int index = m_listPicker.pickRandomIndex();
    if (index < 0 || index >= int(songs.size())) return;
    source_->setClip(songs[std::size_t(index)]);
    source_->play();
}
