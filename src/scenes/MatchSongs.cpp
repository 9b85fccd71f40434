#include "scenes/MatchSongs.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "scenes/SoundSynth.h"

namespace {

using Wave = SoundSynth::Wave;

// Held long enough for any of the decays below.
constexpr float kHeld = 10.0f;
// Room after the last bar for the final chord to ring out.
constexpr float kTail = 1.5f;

// A note or a chord of the score, on the piece's grid.
struct Note {
    double start = 0;
    double length = 0;
    std::vector<int> pitches;
};

// A MIDI note from "C4", "F#3", "Bb2" (C4 is 60); -1 for a rest ("r").
int pitchOf(std::string_view name) {
    if (name.empty() || name[0] == 'r') return -1;
    constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int note = kSemitones[(name[0] - 'A') % 7];
    std::size_t i = 1;
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i)
        note += name[i] == '#' ? 1 : -1;
    int octave = 0;
    for (; i < name.size(); ++i) octave = octave * 10 + (name[i] - '0');
    return 12 * (octave + 1) + note;
}

// A line of the score: "pitch:length" notes one after another, "[pitch pitch ...]:length"
// chords, "r:length" rests, lengths in grid steps. Bars are marked by "|" for the reader only.
std::vector<Note> parse(std::string_view score) {
    std::vector<Note> notes;
    double at = 0;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < score.size() && (score[i] == ' ' || score[i] == '|' || score[i] == '\n')) ++i;
    };
    for (skipBlanks(); i < score.size(); skipBlanks()) {
        Note note;
        const bool chord = score[i] == '[';
        const std::size_t close = chord ? score.find(']', i) : score.find(':', i);
        std::string_view body = score.substr(chord ? i + 1 : i, close - (chord ? i + 1 : i));
        for (std::size_t from = 0; from < body.size();) {
            std::size_t to = body.find(' ', from);
            if (to == std::string_view::npos) to = body.size();
            if (const int p = pitchOf(body.substr(from, to - from)); p >= 0)
                note.pitches.push_back(p);
            from = to + 1;
        }
        i = score.find(':', close) + 1;
        double length = 0;
        for (; i < score.size() && score[i] >= '0' && score[i] <= '9'; ++i)
            length = length * 10 + (score[i] - '0');
        note.start = at;
        note.length = length;
        at += length;
        if (!note.pitches.empty()) notes.push_back(std::move(note));
    }
    return notes;
}

// Where a grid step falls in time. A swung piece plays the second half of each beat late, from
// two thirds of the beat on.
struct Grid {
    double bpm;
    int stepsPerBeat;
    bool swing = false;

    float seconds(double steps) const {
        double beats = steps / stepsPerBeat;
        if (swing) {
            const double whole = std::floor(beats), part = beats - whole;
            beats = whole + (part < 0.5 ? part * 4.0 / 3.0 : 2.0 / 3.0 + (part - 0.5) * 2.0 / 3.0);
        }
        return float(beats * 60.0 / bpm);
    }
    float length(const Note& n) const { return seconds(n.start + n.length) - seconds(n.start); }
    float barSeconds(int beats = 4) const { return float(beats * 60.0 / bpm); }
};

template <class Instrument>
void play(SoundSynth& track, const Grid& grid, std::string_view score, double offset,
          float velocity, Instrument instrument) {
    for (const Note& n : parse(score))
        for (int p : n.pitches)
            instrument(track, grid.seconds(offset + n.start), grid.length(n), p, velocity);
}

// ---------------------------------------------------------------- instruments

void vibraphone(SoundSynth& s, float t, float length, int note, float v) {
    const float f = SoundSynth::midi(note);
    // The bars ring on a little past the note: the pedal is half down.
    s.partials(t, length + 0.3f, f, {{1, v, 1.4f}, {4, 0.25f * v, 0.25f}, {10, 0.06f * v, 0.04f}});
}

void electricPiano(SoundSynth& s, float t, float length, int note, float v) {
    const float f = SoundSynth::midi(note);
    // The last is the tine's bell at the attack.
    s.partials(t, length, f,
               {{1, v, 1.1f}, {2, 0.3f * v, 0.45f}, {3, 0.1f * v, 0.2f}, {7.1f, 0.06f * v, 0.03f}},
               0.003f);
}

void uprightBass(SoundSynth& s, float t, float length, int note, float v) {
    const float f = SoundSynth::midi(note);
    s.partials(t, length, f,
               {{1, v, 0.7f}, {2, 0.45f * v, 0.35f}, {3, 0.2f * v, 0.18f}, {4, 0.08f * v, 0.1f}},
               0.006f);
    s.noise(t, kHeld, 0.15f * v, 0.01f, 200, 2000);
}

void synthBass(SoundSynth& s, float t, float length, int note, float v) {
    const float f = SoundSynth::midi(note);
    s.tone(Wave::Saw, t, length, f, 0.6f * v, {0.003f, 0.25f, 0.5f, 0.04f}, {2500, 350, 0.08f});
    s.partial(t, length, f, 0.5f * v, 0.6f, 0.003f);
}

void clavinet(SoundSynth& s, float t, float length, int note, float v) {
    s.tone(Wave::Pulse25, t, length, SoundSynth::midi(note), 0.25f * v, {0.002f, 0.12f, 0, 0.03f},
           {5000, 1200, 0.06f});
}

void funkLead(SoundSynth& s, float t, float length, int note, float v) {
    s.tone(Wave::Square, t, length, SoundSynth::midi(note), v, {0.01f, 0.4f, 0.6f, 0.08f},
           {3500, 1800, 0.3f});
}

void pulseLead(SoundSynth& s, float t, float length, int note, float v) {
    s.tone(Wave::Square, t, length * 0.9f, SoundSynth::midi(note), v, {0.002f, 0.15f, 0.7f, 0.03f},
           {9000, 6000, 0.2f});
}

void pulseArp(SoundSynth& s, float t, float length, int note, float v) {
    s.tone(Wave::Pulse25, t, length * 0.8f, SoundSynth::midi(note), v, {0.001f, 0.06f, 0.3f, 0.02f},
           {9000, 5000, 0.1f});
}

void triangleBass(SoundSynth& s, float t, float length, int note, float v) {
    s.tone(Wave::Triangle, t, length * 0.9f, SoundSynth::midi(note), v, {0.002f, 1, 1, 0.02f},
           {12000, 12000, 1});
}

// The kit: each drum is made once and struck by mixing it in where the score says, as a drum
// machine plays its samples. `decay` and `from` shape the drum; `v` is how hard it is struck.
SoundSynth ride(float decay = 0.3f) {
    SoundSynth s(decay * 6);
    s.noise(0, kHeld, 0.5f, decay, 3500, 12000);
    s.noise(0, kHeld, 0.4f, 0.004f, 5000, 15000);
    s.partial(0, kHeld, 3150, 0.12f, 0.7f * decay);
    s.partial(0, kHeld, 4440, 0.1f, 0.6f * decay);
    s.partial(0, kHeld, 5800, 0.08f, 0.5f * decay);
    s.partial(0, kHeld, 7300, 0.06f, 0.4f * decay);
    return s;
}

SoundSynth brush() {
    SoundSynth s(0.6f);
    s.noise(0, kHeld, 1, 0.09f, 1500, 7000, 0.02f);
    return s;
}

SoundSynth kick(float from = 160, float decay = 0.18f) {
    SoundSynth s(decay * 6);
    s.sweep(0, from, 45, 0.025f, 1, decay);
    s.noise(0, kHeld, 0.3f, 0.003f, 1000, 6000);
    return s;
}

SoundSynth snare() {
    SoundSynth s(0.5f);
    s.noise(0, kHeld, 1, 0.09f, 900, 9000);
    s.sweep(0, 240, 180, 0.05f, 0.5f, 0.06f);
    return s;
}

SoundSynth hat(float decay = 0.025f) {
    SoundSynth s(decay * 6);
    s.noise(0, kHeld, 1, decay, 7000, 16000);
    return s;
}

// The piece in its room, as a clip at a peak that leaves the effects headroom over it.
std::shared_ptr<const platform::AudioClip> finish(SoundSynth&& mix, const char* name, float room) {
    mix.reverb(room);
    return std::move(mix).clip(name, 0.9f);
}

}  // namespace

// ---------------------------------------------------------------- Corner Pocket

std::shared_ptr<const platform::AudioClip> MatchSongs::cornerPocket() {
    // 100 beats a minute, swung eighths: eight bars of tune and a two-bar turnaround home.
    const Grid g{100, 2, true};
    constexpr int kBars = 10;
    const float seconds = g.barSeconds() * kBars + kTail;
    // The parts go straight into the mix at their levels; only the vibraphone, with its fan's
    // tremolo, is made apart.
    constexpr float kComp = 0.55f, kBass = 0.8f, kDrums = 0.25f;
    SoundSynth mix(seconds), melody(seconds);

    play(melody, g,
         "C5:2 A4:1 C5:1 E5:3 D5:1 | C5:2 A4:2 F4:3 r:1 | r:1 Bb4:1 D5:1 F5:1 E5:2 D5:2 |"
         "C5:1 Bb4:1 A4:1 G4:1 E4:3 r:1 | E5:2 C5:1 E5:1 G5:3 E5:1 | F#5:2 E5:1 D5:1 C5:3 A4:1 |"
         "Bb4:2 D5:1 F5:1 E5:2 G4:2 | A4:6 r:2 | D5:1 C5:1 Bb4:1 A4:1 G4:2 Bb4:1 E5:1 | F5:8",
         0, 0.5f, vibraphone);
    melody.tremolo(5.5f, 0.3f);
    mix.add(melody, 1);

    // The chords on one and on the swung "and" of two.
    play(mix, g,
         "[A3 C4 E4 G4]:3 [A3 C4 E4 G4]:2 r:3 | [F3 A3 C4 E4]:3 [F3 A3 C4 E4]:2 r:3 |"
         "[F3 Bb3 D4 A4]:3 [F3 Bb3 D4 A4]:2 r:3 | [E3 Bb3 D4 G4]:3 [E3 Bb3 D4 G4]:2 r:3 |"
         "[G3 C4 E4 A4]:3 [G3 C4 E4 A4]:2 r:3 | [F#3 C4 E4 A4]:3 [F#3 C4 E4 A4]:2 r:3 |"
         "[F3 Bb3 D4 A4]:3 r:1 [E3 Bb3 D4 G4]:3 r:1 | [A3 C4 E4 G4]:3 [A3 C4 E4 G4]:2 r:3 |"
         "[F3 Bb3 D4 A4]:3 r:1 [E3 Bb3 D4 G4]:3 r:1 | [A3 C4 E4 G4]:8",
         0, 0.3f * kComp, electricPiano);

    play(mix, g,
         "F2:2 A2:2 C3:2 E3:2 | D3:2 C3:2 A2:2 F2:2 | G2:2 Bb2:2 D3:2 F3:2 | E3:2 C3:2 Bb2:2 G2:2 |"
         "A2:2 C3:2 E3:2 G3:2 | F#3:2 D3:2 C3:2 A2:2 | G2:2 D3:2 C3:2 E3:2 | F2:2 A2:2 C3:2 F#2:2 |"
         "G2:2 Bb2:2 C3:2 E3:2 | F2:8",
         0, 0.7f * kBass, uprightBass);

    // Ride "ding, ding-ga", the hi-hat's foot and the brush on two and four, a feathered kick.
    const SoundSynth cymbal = ride(), pedal = hat(0.04f), swish = brush(), thump = kick(110, 0.12f);
    for (int bar = 0; bar < kBars - 1; ++bar) {
        const double b = bar * 8;
        for (int step : {0, 2, 3, 4, 6, 7})
            mix.add(cymbal, kDrums * (step == 2 || step == 6 ? 0.9f : 0.6f), g.seconds(b + step));
        for (int step : {2, 6}) {
            mix.add(pedal, kDrums * 0.5f, g.seconds(b + step));
            mix.add(swish, kDrums * 0.6f, g.seconds(b + step));
        }
        for (int step : {0, 4}) mix.add(thump, kDrums * 0.5f, g.seconds(b + step));
    }
    mix.add(ride(0.8f), kDrums * 1.2f, g.seconds((kBars - 1) * 8));
    mix.add(kick(110, 0.2f), kDrums * 0.6f, g.seconds((kBars - 1) * 8));
    return finish(std::move(mix), "SongCornerPocket", 0.3f);
}

// ---------------------------------------------------------------- Break Shot

std::shared_ptr<const platform::AudioClip> MatchSongs::breakShot() {
    // 104 beats a minute in straight sixteenths: an eight-bar groove and its final hit.
    const Grid g{104, 4};
    constexpr int kBars = 9;
    const float seconds = g.barSeconds() * kBars + kTail;
    constexpr float kLead = 0.8f, kClav = 0.5f, kBass = 0.9f, kDrums = 0.45f;
    SoundSynth mix(seconds);

    play(mix, g,
         "r:4 B4:2 D5:2 E5:3 D5:1 B4:2 A4:2 | G4:2 A4:1 G4:1 E4:6 r:6 |"
         "r:4 C#5:2 E5:2 F#5:3 E5:1 C#5:2 B4:2 | A4:2 B4:1 A4:1 F#4:6 r:6 |"
         "r:4 B4:2 D5:2 E5:3 D5:1 B4:2 A4:2 | G4:2 A4:1 B4:1 D5:2 E5:2 G5:4 E5:4 |"
         "E5:3 D5:1 B4:2 G4:2 E5:3 D5:1 B4:4 | D#5:4 F#5:4 A5:3 F#5:1 D#5:4 | E5:8 r:8",
         0, 0.35f * kLead, funkLead);

    constexpr std::string_view kStabs = "r:2 X:1 r:1 X:1 r:3 r:2 X:1 r:1 X:2 r:2";
    constexpr std::string_view kChords[] = {"G3 B3 D4 F#4", "G3 B3 D4 F#4", "G3 C#4 F#4",
                                            "G3 C#4 F#4",   "G3 B3 D4 F#4", "G3 B3 D4 F#4",
                                            "E3 G3 B3 D4",  "D#3 A3 D4"};
    for (int bar = 0; bar < kBars - 1; ++bar) {
        std::string line(kStabs);
        for (std::size_t at; (at = line.find('X')) != std::string::npos;)
            // A char, not a one-letter string: GCC 12 at -O3 warns falsely here (-Wrestrict).
            line.replace(at, 1, '[' + std::string(kChords[bar]) + ']');
        play(mix, g, line, bar * 16, kClav, clavinet);
    }
    play(mix, g, "[G3 B3 D4 F#4]:2", (kBars - 1) * 16, kClav, clavinet);

    constexpr std::string_view kEm = "E2:2 r:1 E3:1 r:2 D3:1 E3:1 r:2 G2:2 A2:1 B2:1 D3:2 |";
    constexpr std::string_view kA = "A2:2 r:1 A3:1 r:2 G3:1 A3:1 r:2 E3:2 C#3:1 B2:1 A2:2 |";
    std::string bassLine;
    for (std::string_view bar : {kEm, kEm, kA, kA, kEm, kEm}) bassLine += bar;
    bassLine +=
        "C3:2 r:1 C3:1 r:2 B2:1 C3:1 r:2 G2:2 A2:1 B2:1 C3:2 |"
        "B2:2 r:1 B2:1 r:2 A2:1 B2:1 r:2 F#2:2 A2:1 A#2:1 B2:2 | E2:4";
    play(mix, g, bassLine, 0, 0.8f * kBass, synthBass);

    // Kick on one and around three, the backbeat with its ghost notes, sixteenths on the hat
    // opening on the last "and", and a fill into the final hit.
    const SoundSynth bassDrum = kick(), backbeat = snare(), closed = hat(), open = hat(0.18f);
    for (int bar = 0; bar < kBars - 1; ++bar) {
        const double b = bar * 16;
        for (int step : {0, 6, 10}) mix.add(bassDrum, kDrums * 0.9f, g.seconds(b + step));
        if (bar % 2 == 1) mix.add(bassDrum, kDrums * 0.6f, g.seconds(b + 3));
        for (int step : {4, 12}) mix.add(backbeat, kDrums * 0.8f, g.seconds(b + step));
        for (int step : {7, 15}) mix.add(backbeat, kDrums * 0.15f, g.seconds(b + step));
        if (bar == kBars - 2)
            for (int step : {13, 14, 15}) mix.add(backbeat, kDrums * 0.5f, g.seconds(b + step));
        for (int step = 0; step < 16; ++step) {
            if (step == 14)
                mix.add(open, kDrums * 0.4f, g.seconds(b + step));
            else
                mix.add(closed, kDrums * (step % 2 == 0 ? 0.45f : 0.2f), g.seconds(b + step));
        }
    }
    mix.add(bassDrum, kDrums, g.seconds((kBars - 1) * 16));
    mix.add(ride(0.8f), kDrums * 1.2f, g.seconds((kBars - 1) * 16));
    return finish(std::move(mix), "SongBreakShot", 0.12f);
}

// ---------------------------------------------------------------- Rack 'Em

std::shared_ptr<const platform::AudioClip> MatchSongs::rackEm() {
    // 144 beats a minute in eighths: the eight-bar tune twice, the arpeggios joining the second
    // time, and the home chord.
    const Grid g{144, 2};
    constexpr int kTune = 8, kBars = 2 * kTune + 1;
    const float seconds = g.barSeconds() * kBars + kTail;
    constexpr float kLead = 0.6f, kArp = 0.25f, kBass = 0.8f, kDrums = 0.4f;
    SoundSynth mix(seconds);

    constexpr std::string_view kMelody =
        "E4:2 G4:2 C5:2 G4:2 | B4:2 D5:1 B4:1 G4:4 | A4:2 C5:2 E5:2 C5:1 A4:1 | F4:2 A4:2 C5:3 r:1 "
        "|"
        "G4:1 A4:1 G4:1 E4:1 C4:2 E4:2 | D4:1 E4:1 D4:1 B3:1 G3:4 | A3:1 C4:1 F4:2 B3:1 D4:1 G4:2 |"
        "C5:6 r:2";
    play(mix, g, kMelody, 0, 0.5f * kLead, pulseLead);
    play(mix, g, kMelody, kTune * 8, 0.5f * kLead, pulseLead);
    play(mix, g, "[C4 E4 G4 C5]:8", 2 * kTune * 8, 0.5f * kLead, pulseLead);

    // Root of each half bar, and the chord over it.
    constexpr int kRoots[kTune][2] = {{48, 48}, {43, 43}, {45, 45}, {41, 41},
                                      {48, 48}, {43, 43}, {41, 43}, {48, 48}};
    for (int pass = 0; pass < 2; ++pass)
        for (int bar = 0; bar < kTune; ++bar)
            for (int half = 0; half < 2; ++half) {
                const int root = kRoots[bar][half];
                const double at = (pass * kTune + bar) * 8 + half * 4;
                // The bass bounces between the root and its octave.
                for (int step = 0; step < 4; ++step) {
                    const int note = root - 12 + (step % 2 == 1 ? 12 : 0);
                    triangleBass(mix, g.seconds(at + step), g.seconds(1), note, 0.9f * kBass);
                }
                if (pass == 0) continue;
                // The arpeggio climbs the chord in sixteenths: root, third, fifth, octave.
                const bool minor = root == 45;
                const int chord[4] = {root + 12, root + (minor ? 15 : 16), root + 19, root + 24};
                for (int step = 0; step < 8; ++step)
                    pulseArp(mix, g.seconds(at + step * 0.5), g.seconds(0.5), chord[step % 4],
                             0.8f * kArp);
            }
    triangleBass(mix, g.seconds(2 * kTune * 8), g.seconds(6), 36, 0.9f * kBass);

    // A short, high kick on one and three, noise on two and four and on every "and".
    const SoundSynth blip = kick(300, 0.08f), crack = snare(), tick = hat(0.015f);
    for (int bar = 0; bar < 2 * kTune; ++bar) {
        const double b = bar * 8;
        for (int step : {0, 4}) mix.add(blip, kDrums * 0.9f, g.seconds(b + step));
        for (int step : {2, 6}) mix.add(crack, kDrums * 0.6f, g.seconds(b + step));
        if (bar % kTune == kTune - 1)
            for (int step : {5, 7}) mix.add(crack, kDrums * 0.5f, g.seconds(b + step));
        for (int step = 1; step < 8; step += 2) mix.add(tick, kDrums * 0.4f, g.seconds(b + step));
    }
    mix.add(kick(300, 0.15f), kDrums, g.seconds(2 * kTune * 8));
    mix.add(hat(0.3f), kDrums * 0.8f, g.seconds(2 * kTune * 8));
    return finish(std::move(mix), "SongRackEm", 0.08f);
}
