/*
 * Synthesises the sounds for the mothers, the crying kid, the bandit and the death bubble, with no
 * recorded samples. Each cue starts from an empty mono Sound, layers rendered voices, tones, noise
 * and chimes onto it at given start times and gains, and applies the reverb last so the room
 * covers the whole mix. The layers share no state and are simply summed, so their order in the
 * code does not matter, but a layer added after the reverb would stay dry. Levels here are only
 * relative, because CueCatalogue::Build normalises effects afterwards.
 */
#include <cmath>

#include "CueParts.h"
#include "Cues.h"
#include "Reverb.h"
#include "Sound.h"
#include "Synth.h"
#include "Voice.h"

namespace soundgen::cues {
using namespace parts;

namespace {
constexpr double kTwoPi = 6.283185307179586;

// A pitch that slides from `a` to `b` between `t0` and `t1`.
double Slide(double t, double t0, double t1, double a, double b) {
    // These two returns also guard the division below: it is reached only when t0 < t < t1, so
    // equal times give a jump from `a` to `b` and not a division by zero.
    if (t <= t0) return a;
    if (t >= t1) return b;
    // The curve is flat at both ends, so the pitch leaves `a` and settles on `b` without a kink. A
    // quarter of the way in, x = 0.25 gives 0.0625 * 2.5, about 0.16 of the distance; halfway
    // gives exactly half.
    const double x = (t - t0) / (t1 - t0);
    return a + (b - a) * x * x * (3.0 - 2.0 * x);
}
}  // namespace

Sound MamaHappy() {
    // A warm "mm-ah!" lifting up a fourth, doubled by a soft chime.
    Sound s(1, 0.0);
    // The mouth opens from 0.05 to 0.22 s and the pitch jumps from 0.16 to 0.24 s, so the leap
    // lands on the open vowel. The gate (0.42) plus the release (0.3) ends at 0.72 s, inside the
    // 0.75 s rendered; a longer release would be cut off with a click.
    s.Add(Render(VoiceLine{.seconds = 0.75,
                           .pitch = [](double t) { return Slide(t, 0.16, 0.24, 392.0, 523.0); },
                           .blend = [](double t) { return Slide(t, 0.05, 0.22, 0.0, 1.0); },
                           .from = vowels::kU,
                           .to = vowels::kA,
                           .env = Envelope::Adsr(0.03, 0.15, 0.8, 0.3, 0.42),
                           .breath = 0.06,
                           .formantScale = 1.1,
                           .seed = 501}),
          0.0, 0.9f);
    s.Add(Bell(Midi(79), 0.5, 0.5), 0.0, 0.18f);
    // The chimes sit an octave above the two sung notes, and this second one enters at 0.2 s, the
    // middle of the voice's slide.
    s.Add(Bell(Midi(84), 0.7, 0.7), 0.2, 0.22f);
    Reverb::Apply(s, {.room = 0.5, .damp = 0.45, .wet = 0.2}, 0.4);
    return s;
}

Sound MamaSad() {
    // "Oh-oh": two falling syllables, the second sagging away.
    Sound s(1, 0.0);
    // Both vowels are the same, so no blend is needed. The envelope closes at 0.2 + 0.1 = 0.3 s,
    // just when the second syllable starts.
    s.Add(Render(VoiceLine{.seconds = 0.32,
                           .pitch = [](double t) { return 466.0 - 30.0 * t; },
                           .from = vowels::kO,
                           .to = vowels::kO,
                           .env = Envelope::Adsr(0.03, 0.1, 0.8, 0.1, 0.2),
                           .breath = 0.07,
                           .formantScale = 1.1,
                           .seed = 511}),
          0.0, 0.85f);
    // The pitch sags by about a minor third, 392 to 330 Hz, under a 5 Hz vibrato of 0.8%.
    s.Add(Render(VoiceLine{.seconds = 0.75,
                           .pitch = [](double t) { return Slide(t, 0.1, 0.6, 392.0, 330.0) * (1.0 + 0.008 * std::sin(kTwoPi * 5.0 * t)); },
                           .blend = [](double t) { return t * 1.6; },
                           .from = vowels::kO,
                           .to = vowels::kU,
                           .env = Envelope::Adsr(0.04, 0.2, 0.7, 0.35, 0.35),
                           .breath = 0.08,
                           .formantScale = 1.1,
                           .seed = 513}),
          0.3, 0.85f);
    s.Add(Bell(Midi(70), 0.9, 0.3), 0.3, 0.12f);
    Reverb::Apply(s, {.room = 0.55, .damp = 0.5, .wet = 0.22}, 0.5);
    return s;
}

Sound Cry() {
    // A small child's sob: a wavering "waah" and a shorter catch after it.
    Sound s(1, 0.0);
    // Times that shape the end of the sob scale with `length`, so one recipe serves both. The gate
    // at 60% and the release of 35% end the envelope at 95% of the length: 0.57 s for the 0.6 s
    // sob.
    const auto sob = [](double length, double top, std::uint64_t seed) {
        return Render(VoiceLine{.seconds = length,
                                .pitch = [=](double t) {
                                    // The voice drops by a fifth of its frequency, 560 to 448 Hz
                                    // for the first sob, while a fast 3% wobble makes it tremble.
                                    // The blend opens the mouth within 0.12 s, then closes it
                                    // again to 0.3 over the last 40%.
                                    return Slide(t, 0.05, length, top, top * 0.8) * (1.0 + 0.03 * std::sin(kTwoPi * 7.0 * t));
                                },
                                .blend = [=](double t) { return Slide(t, 0.0, 0.12, 0.0, 1.0) - Slide(t, length * 0.6, length, 0.0, 0.7); },
                                .from = vowels::kU,
                                .to = vowels::kA,
                                .env = Envelope::Adsr(0.05, 0.15, 0.75, length * 0.35, length * 0.6),
                                .breath = 0.16,
                                .formantScale = 1.3,
                                .seed = seed});
    };
    s.Add(sob(0.6, 560.0, 521), 0.0, 0.8f);
    // Starting at 0.68 s leaves a short gap after the first sob, which is heard as the catch of
    // breath. It is also lower, shorter and quieter, with its own seed.
    s.Add(sob(0.45, 500.0, 523), 0.68, 0.65f);
    Reverb::Apply(s, {.room = 0.45, .damp = 0.5, .wet = 0.18}, 0.4);
    return s;
}

Sound UnLockEnd() {
    // The lock clicks open and the freed kid is cheered with a bright run
    // and a little "yay".
    Sound s(1, 0.0);
    // Two metal hits 0.07 s apart, the second lower and softer, make the lock's click-clack; the
    // noise burst sharpens only the first.
    s.Add(Metal(1350, 0.12), 0.0, 0.45f);
    s.Add(Render(Noise{.seconds = 0.02, .mode = FilterMode::High, .cutoff = 3500, .env = Envelope::Perc(0.0004, 0.012),
                       .seed = 531}),
          0.0, 0.5f);
    s.Add(Metal(980, 0.1), 0.07, 0.35f);
    // Five notes 0.06 s apart, so the last is struck at 0.14 + 0.24 = 0.38 s while the earlier
    // ones still ring. The "yay" enters at 0.16 s, under the run.
    s.Add(Arpeggio({79, 84, 88, 91, 96}, 0.06, 0.7, 1.1), 0.14, 0.4f);
    s.Add(Render(VoiceLine{.seconds = 0.4,
                           .pitch = [](double t) { return Slide(t, 0.0, 0.25, 560.0, 760.0); },
                           .blend = [](double t) { return Slide(t, 0.05, 0.3, 0.0, 1.0); },
                           .from = vowels::kE,
                           .to = vowels::kI,
                           .env = Envelope::Adsr(0.03, 0.1, 0.8, 0.15, 0.22),
                           .breath = 0.1,
                           .formantScale = 1.3,
                           .seed = 533}),
          0.16, 0.35f);
    s.Add(Sparkle(0.5, 14, 3000, 9000, 535), 0.2, 0.2f);
    Reverb::Apply(s, {.room = 0.55, .damp = 0.4, .wet = 0.22}, 0.6);
    return s;
}

Sound BanditLaugh() {
    // A cheeky "nyeh-heh-heh-heh", each syllable a little lower.
    Sound s(1, 0.0);
    // One start per syllable, so the table, the loop bound and the test for the last one must
    // change together. The first gap is 0.19 s and the others 0.15 s, which sets the "nyeh" apart
    // from the "heh"s.
    const double starts[] = {0.0, 0.19, 0.34, 0.49, 0.64};
    for (int k = 0; k < 5; ++k) {
        const bool last = k == 4;
        // The syllables start at 300, 286, 272, 258 and 244 Hz, and each falls by a further
        // quarter over its own length.
        const double top = 300.0 - 14.0 * k;
        const double length = last ? 0.35 : 0.13;
        // A puff of noise leads each voice by 0.02 s and serves as the "h". Adding k to the seed
        // keeps the puffs from sounding identical.
        s.Add(Render(Noise{.seconds = 0.05, .cutoff = 1700, .q = 0.9, .env = Envelope::Perc(0.005, 0.045),
                           .seed = 541 + static_cast<std::uint64_t>(k)}),
              starts[k], 0.25f);
        // A short syllable begins 0.02 s late and lasts 0.13 s, so it ends exactly when the next
        // puff starts 0.15 s on. Lengthening it would make the syllables overlap.
        s.Add(Render(VoiceLine{.seconds = length,
                               .pitch = [=](double t) { return top * (1.0 - 0.25 * t / length); },
                               .blend = [=](double t) { return t / length; },
                               .from = vowels::kE,
                               .to = vowels::kA,
                               .env = Envelope::Adsr(0.012, 0.05, 0.7, length * 0.4, length * 0.55),
                               .breath = 0.12,
                               .formantScale = 0.95,
                               .seed = 551 + static_cast<std::uint64_t>(k)}),
              starts[k] + 0.02, 0.9f);
    }
    Reverb::Apply(s, {.room = 0.45, .damp = 0.5, .wet = 0.18}, 0.4);
    return s;
}

Sound BanditHit() {
    // A bad bubble costs shots: a dull "bonk" and a drooping buzz.
    Sound s(1, 0.0);
    s.Add(Thump(240, 110, 0.2), 0.0, 0.7f);
    // Pitch and filter fall together, so the buzz gets duller as it droops. The envelope ends at
    // 0.22 + 0.18 = 0.4 s, just inside the 0.42 s rendered.
    s.Add(Render(Tone{.wave = Wave::Square,
                      .seconds = 0.42,
                      .freq = 330,
                      .freqEnd = 150,
                      .sweep = 0.38,
                      .vibratoHz = 9,
                      .vibratoCents = 30,
                      .cutoff = 2200,
                      .cutoffEnd = 500,
                      .cutoffDecay = 0.2,
                      .env = Envelope::Adsr(0.005, 0.1, 0.6, 0.18, 0.22)}),
          0.03, 0.35f);
    Reverb::Apply(s, {.room = 0.35, .damp = 0.5, .wet = 0.15}, 0.25);
    return s;
}

Sound DeathActive() {
    // The death bubble wakes: a dark cluster swelling and sinking, with a
    // cold bell on top.
    Sound s(1, 0.0);
    // Notes 45 and 46 are a semitone apart and grind against each other, while 51 adds a tritone
    // above the lowest. All sink two semitones as the filter opens from 300 to 1500 Hz, so the
    // cluster grows brighter while it falls.
    for (double note : {45.0, 46.0, 51.0})
        s.Add(Render(Tone{.wave = Wave::Saw,
                          .seconds = 1.1,
                          .freq = Midi(note),
                          .freqEnd = Midi(note - 2.0),
                          .detuneCents = 12,
                          .cutoff = 300,
                          .cutoffEnd = 1500,
                          .cutoffDecay = 0.6,
                          .env = Envelope::Adsr(0.25, 0.2, 0.85, 0.4, 0.65)}),
              0.0, 0.3f);
    s.Add(Thump(90, 45, 0.35), 0.0, 0.6f);
    // The same thump again, softer and 0.32 s later, makes a heartbeat.
    s.Add(Thump(90, 45, 0.35), 0.32, 0.45f);
    s.Add(Metal(Midi(78), 0.9), 0.05, 0.12f);
    Reverb::Apply(s, {.room = 0.65, .damp = 0.55, .wet = 0.22}, 0.7);
    return s;
}

Sound DeathHit() {
    // The death bubble goes off: a deep crunching blast and a sour chord
    // ringing down.
    Sound s(1, 0.0);
    s.Add(Thump(95, 28, 1.1), 0.0);
    // The low-pass closes from 2600 to 110 Hz, so the blast opens as a crash and ends as a rumble.
    s.Add(Render(Noise{.seconds = 1.0,
                       .mode = FilterMode::Low,
                       .cutoff = 2600,
                       .cutoffEnd = 110,
                       .q = 1.1,
                       .env = Envelope::Perc(0.002, 0.95),
                       .seed = 561}),
          0.0, 0.9f);
    // The same cluster shape as in DeathActive, five semitones lower and sinking by three, which
    // ties the blast to its warning. It starts 0.02 s late so that the thump and noise strike
    // first.
    for (double note : {40.0, 41.0, 46.0})
        s.Add(Render(Tone{.wave = Wave::Saw,
                          .seconds = 1.3,
                          .freq = Midi(note),
                          .freqEnd = Midi(note - 3.0),
                          .cutoff = 1400,
                          .cutoffEnd = 200,
                          .cutoffDecay = 0.4,
                          .env = Envelope::Perc(0.01, 1.25)}),
              0.02, 0.25f);
    s.Add(Crackle(0.5, 120, 1500, Envelope::Perc(0.01, 0.5), 563), 0.02, 0.7f);
    Reverb::Apply(s, {.room = 0.6, .damp = 0.6, .wet = 0.2}, 0.8);
    return s;
}

}  // namespace soundgen::cues
