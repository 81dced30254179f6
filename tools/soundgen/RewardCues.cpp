#include <vector>

#include "CueParts.h"
#include "Cues.h"
#include "Reverb.h"
#include "Sound.h"
#include "Synth.h"

namespace soundgen::cues {
using namespace parts;

namespace {
// A soft brass-like note: detuned saws behind a lowpass that opens on the attack.
std::vector<float> Horn(double midi, double length, double vibrato = 0.0) {
    return Render(Tone{.wave = Wave::Saw,
                       .seconds = length + 0.3,
                       .freq = Midi(midi),
                       .vibratoHz = 5.5,
                       .vibratoCents = vibrato,
                       .detuneCents = 7,
                       .cutoff = 3800,
                       .cutoffEnd = 1300,
                       .cutoffDecay = 0.18,
                       .q = 0.8,
                       .env = Envelope::Adsr(0.02, 0.2, 0.75, 0.28, length)});
}

// A mellow reed for the sad phrase: a square wave kept dark.
std::vector<float> Reed(double midi, double length, double bendTo = 0.0) {
    return Render(Tone{.wave = Wave::Square,
                       .seconds = length + 0.35,
                       .freq = Midi(midi),
                       .freqEnd = bendTo > 0.0 ? Midi(bendTo) : 0.0,
                       .vibratoHz = 4.8,
                       .vibratoCents = length > 0.5 ? 14.0 : 0.0,
                       .cutoff = 1300,
                       .q = 0.7,
                       .env = Envelope::Adsr(0.04, 0.2, 0.7, 0.32, length)});
}

// The combo ladder: each level climbs further and rings brighter.
Sound Combo(int level) {
    static const std::vector<double> ladder{72, 76, 79, 84, 88, 91, 96, 100};
    Sound s(1, 0.0);
    const int first = level - 1;
    const int count = level + 1;
    for (int k = 0; k < count; ++k) {
        const bool last = k == count - 1;
        const double note = ladder[static_cast<std::size_t>(first + k)];
        s.Add(Bell(Midi(note), last ? 0.8 + 0.1 * level : 0.3, 0.9 + 0.15 * level), 0.065 * k, last ? 0.6f : 0.45f);
        s.Add(Render(Tone{.seconds = 0.2, .freq = Midi(note), .env = Envelope::Perc(0.001, 0.16)}), 0.065 * k, 0.3f);
    }
    const double end = 0.065 * (count - 1);
    if (level >= 3) s.Add(Bell(Midi(ladder[static_cast<std::size_t>(first)] + 12), 0.9, 1.0), end, 0.3f);
    s.Add(Sparkle(0.25 + 0.08 * level, 4 * level, 3000, 8000, 400 + static_cast<std::uint64_t>(level)), end, 0.18f);
    Reverb::Apply(s, {.room = 0.5, .damp = 0.4, .wet = 0.22}, 0.5);
    return s;
}
}  // namespace

Sound Win() {
    // A short fanfare climbing the major chord, ending on a held chord with bells.
    Sound s(1, 0.0);
    const double climb[] = {67, 72, 76};
    for (int k = 0; k < 3; ++k) s.Add(Horn(climb[k], 0.12), 0.15 * k, 0.35f);
    s.Add(Horn(79, 0.35), 0.45, 0.4f);
    s.Add(Horn(76, 0.1), 0.85, 0.3f);
    for (double note : {72.0, 76.0, 79.0, 84.0}) s.Add(Horn(note, 1.1, 10), 1.0, 0.22f);
    s.Add(Horn(48, 1.1), 1.0, 0.25f);
    s.Add(Thump(120, 55, 0.5), 1.0, 0.6f);
    s.Add(Arpeggio({84, 88, 91, 96, 100}, 0.07, 1.0), 1.0, 0.22f);
    s.Add(Sparkle(0.9, 24, 3000, 9000, 411), 1.05, 0.18f);
    Reverb::Apply(s, {.room = 0.65, .damp = 0.4, .wet = 0.25}, 1.0);
    return s;
}

Sound Fail() {
    // A gentle downward phrase settling on a soft, sinking minor chord.
    Sound s(1, 0.0);
    s.Add(Reed(76, 0.22), 0.0, 0.35f);
    s.Add(Reed(72, 0.22), 0.3, 0.35f);
    s.Add(Reed(69, 0.3), 0.6, 0.35f);
    for (double note : {57.0, 60.0, 64.0}) s.Add(Reed(note, 1.1, note - 0.6), 1.0, 0.22f);
    s.Add(Bell(Midi(81), 1.2, 0.4), 1.0, 0.12f);
    Reverb::Apply(s, {.room = 0.65, .damp = 0.5, .wet = 0.25}, 0.9);
    return s;
}

Sound TallyStar() {
    // A star landing in its slot: a quick upward flick into a bright ding.
    Sound s(1, 0.0);
    s.Add(Render(Tone{.seconds = 0.08, .freq = 900, .freqEnd = 2600, .sweep = 0.06, .env = Envelope::Perc(0.004, 0.07)}),
          0.0, 0.3f);
    s.Add(Bell(Midi(88), 0.9, 1.3), 0.06, 0.6f);
    s.Add(Bell(Midi(95), 0.7, 1.0), 0.06, 0.3f);
    s.Add(Sparkle(0.4, 12, 3500, 9000, 421), 0.08, 0.2f);
    Reverb::Apply(s, {.room = 0.55, .damp = 0.4, .wet = 0.22}, 0.5);
    return s;
}

Sound LanternTap() {
    // A fingertip on the lantern's glass.
    Sound s(1, 0.0);
    s.Add(Glass(1320, 0.4), 0.0, 0.6f);
    s.Add(Render(Tone{.seconds = 0.2, .freq = 660, .env = Envelope::Perc(0.001, 0.18)}), 0.0, 0.4f);
    Reverb::Apply(s, {.room = 0.4, .damp = 0.5, .wet = 0.15}, 0.25);
    return s;
}

Sound LanternFill() {
    // A drop of light pouring in: a small liquid rise and a faint ring.
    Sound s(1, 0.0);
    s.Add(Render(Tone{.seconds = 0.15, .freq = 620, .freqEnd = 1400, .sweep = 0.08, .env = Envelope::Perc(0.003, 0.12)}),
          0.0, 0.6f);
    s.Add(Bell(1400, 0.3, 0.5), 0.05, 0.25f);
    Reverb::Apply(s, {.room = 0.4, .damp = 0.45, .wet = 0.18}, 0.25);
    return s;
}

Sound LanternFull() {
    // The lantern lights up: a climbing chime over a swelling glow.
    Sound s(1, 0.0);
    s.Add(Arpeggio({72, 76, 79, 84, 88, 91}, 0.07, 0.8, 1.1), 0.0, 0.4f);
    for (double note : {72.0, 79.0, 84.0})
        s.Add(Render(Tone{.seconds = 1.2, .freq = Midi(note), .detuneCents = 10,
                          .env = Envelope::Adsr(0.3, 0.2, 0.8, 0.5, 0.65)}),
              0.0, 0.15f);
    s.Add(Sparkle(0.8, 20, 3000, 8500, 431), 0.3, 0.22f);
    Reverb::Apply(s, {.room = 0.7, .damp = 0.35, .wet = 0.28}, 0.9);
    return s;
}

Sound Combo1() { return Combo(1); }
Sound Combo2() { return Combo(2); }
Sound Combo3() { return Combo(3); }
Sound Combo4() { return Combo(4); }

}  // namespace soundgen::cues
