/*
 * Makes the effects and the songs separately, each set in a function-local static, so the first
 * caller pays for the making and later ones get the finished clips. Each making leaves its
 * duration in an atomic.
 */
#include "scenes/SoundBank.h"

#include <atomic>
#include <chrono>
#include <future>

#include "scenes/MatchSongs.h"
#include "platform/runtime.h"
#include "scenes/SoundEffects.h"

namespace {

using Clock = std::chrono::steady_clock;

// Outside the bank so that reading a duration never starts the making; atomic because another
// thread may read while one writes.
std::atomic<double> effectsTook{0};
std::atomic<double> songsTook{0};

double since(Clock::time_point begin) {
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

}  // namespace

const SoundBank& SoundBank::get() {
    static const SoundBank bank;
    return bank;
}

SoundBank::SoundBank() {
    const auto begin = Clock::now();
    cueStrike = SoundEffects::cueStrike();
    ballClick = SoundEffects::ballClick();
    cushionThud = SoundEffects::cushionThud();
    pocketDrop = SoundEffects::pocketDrop();
    foulBuzz = SoundEffects::foulBuzz();
    buttonClick = SoundEffects::buttonClick();
    rackClatter = SoundEffects::rackClatter();
    effectsTook = since(begin);
}

const std::vector<SoundBank::Clip>& SoundBank::songs() {
    static const std::vector<Clip> made = [] {
        const auto begin = Clock::now();
        // All three start before the first is waited for. Collecting them in array order keeps the
        // songs' order fixed, whichever finishes first.
        std::future<Clip> pieces[] = {std::async(platform::kBackgroundLaunch, &MatchSongs::cornerPocket),
                                      std::async(platform::kBackgroundLaunch, &MatchSongs::breakShot),
                                      std::async(platform::kBackgroundLaunch, &MatchSongs::rackEm)};
        std::vector<Clip> all;
        for (auto& piece : pieces) all.push_back(piece.get());
        songsTook = since(begin);
        return all;
    }();
    return made;
}

double SoundBank::effectsSeconds() {
    return effectsTook;
}

double SoundBank::songsSeconds() {
    return songsTook;
}
