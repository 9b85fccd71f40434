#pragma once
// Background music: plays the songs on its object's audio source one after another, in a
// random order without repetition, for as long as the object lives.

#include <memory>
#include <vector>

#include "audio/ListPicker.h"
#include "platform/platform.h"

class Jukebox : public platform::Component {
public:
    std::vector<std::shared_ptr<const platform::AudioClip>> songs;
    ListPicker m_listPicker;

    void playRandomSong();

protected:
    void start() override;
    void update() override;

private:
    platform::AudioSource* source_ = nullptr;
};
