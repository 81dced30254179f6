/*
 * Builds one mono effect per function by rendering tones, noise and ready-made parts, then mixing
 * each into a Sound at a start time in seconds, with an optional gain. The functions share no
 * state, and the character of each effect rests on how its layers overlap. Reverb::Apply closes
 * each function because it treats only what is already mixed, and its last argument lengthens the
 * sound so the room can ring on after the layers stop.
 */
#include <cmath>

#include "CueParts.h"
#include "Cues.h"
#include "Echo.h"
#include "Reverb.h"
#include "Rng.h"
#include "Sound.h"
#include "Synth.h"
#include "Voice.h"

namespace soundgen::cues {
using namespace parts;

// In both noise layers the last two Adsr arguments, 0.45 + 0.4 and 0.5 + 0.35, come to 0.85, under
// the 1.0 second rendered. Keep that sum within .seconds when retuning a layer, or the release is
// cut short.
Sound Fire() {
    // A flame bursting up: a rising roar with crackling embers in it.
    Sound s(1, 0.0);
    s.Add(Render(Noise{.seconds = 1.0,
                       .cutoff = 380,
                       .cutoffEnd = 2600,
                       .q = 1.4,
                       .env = Envelope::Adsr(0.1, 0.3, 0.6, 0.45, 0.4),
                       .seed = 301}),
          0.0);
    s.Add(Render(Noise{.seconds = 1.0,
                       .mode = FilterMode::Low,
                       .cutoff = 260,
                       .q = 0.8,
                       .env = Envelope::Adsr(0.05, 0.3, 0.5, 0.5, 0.35),
                       .seed = 303}),
          0.0, 0.9f);
    s.Add(Crackle(1.0, 70, 3000, Envelope::Perc(0.08, 1.0), 305), 0.05, 1.6f);
    Reverb::Apply(s, {.room = 0.45, .damp = 0.5, .wet = 0.15}, 0.3);
    return s;
}

Sound Water() {
    // The splash itself, its spray, and droplets bubbling after.
    Sound s(1, 0.0);
    s.Add(Render(Noise{.seconds = 0.45,
                       .cutoff = 1600,
                       .cutoffEnd = 650,
                       .q = 0.8,
                       .env = Envelope::Perc(0.004, 0.4),
                       .seed = 311}),
          0.0);
    s.Add(Render(Noise{.seconds = 0.3, .mode = FilterMode::High, .cutoff = 4200, .env = Envelope::Perc(0.002, 0.25),
                       .seed = 313}),
          0.0, 0.35f);
    // This thump goes up, 210 to 480, where the others in these cues drop, so it reads as a plop
    // rather than a blow.
    s.Add(Thump(210, 480, 0.12), 0.0, 0.5f);
    Rng rng(315);
    // Each droplet glides to 1.9 times its starting pitch, nearly an octave, so 650 ends at 1235.
    // Starts fall between 0.06 and 0.66 seconds, once the splash has begun.
    for (int k = 0; k < 12; ++k) {
        const double f = rng.Range(650, 1700);
        s.Add(Render(Tone{.seconds = 0.06, .freq = f, .freqEnd = f * 1.9, .sweep = 0.025,
                          .env = Envelope::Perc(0.001, 0.05)}),
              0.06 + rng.Range(0.0, 0.6), static_cast<float>(rng.Range(0.15, 0.4)));
    }
    Reverb::Apply(s, {.room = 0.5, .damp = 0.45, .wet = 0.2}, 0.4);
    return s;
}

Sound Vine() {
    // Stems shooting up: a climbing run of woody plucks over a stretching
    // tone, with leaves rustling.
    Sound s(1, 0.0);
    const double run[] = {72, 74, 76, 79, 81, 84, 86};
    // Notes start 0.085 seconds apart, the last at 0.51, and last 0.35, so the run ends at 0.86,
    // just past the 0.8 second layers below. The FM index falls from 1.5 to 0.1, giving a hard
    // attack and a nearly plain body.
    for (int k = 0; k < 7; ++k)
        s.Add(Render(Tone{.wave = Wave::Triangle,
                          .seconds = 0.35,
                          .freq = Midi(run[k]),
                          .fmRatio = 2.0,
                          .fmIndex = 1.5,
                          .fmIndexEnd = 0.1,
                          .fmDecay = 0.04,
                          .env = Envelope::Perc(0.002, 0.3)}),
              0.085 * k, 0.4f);
    s.Add(Render(Tone{.wave = Wave::Saw,
                      .seconds = 0.8,
                      .freq = 130,
                      .freqEnd = 262,
                      .vibratoHz = 5,
                      .vibratoCents = 20,
                      .cutoff = 400,
                      .cutoffEnd = 1600,
                      .cutoffDecay = 0.5,
                      .env = Envelope::Adsr(0.08, 0.2, 0.7, 0.3, 0.5)}),
          0.0, 0.25f);
    s.Add(Render(Noise{.seconds = 0.8,
                       .cutoff = 1500,
                       .cutoffEnd = 3800,
                       .q = 2.5,
                       .env = Envelope::Adsr(0.15, 0.2, 0.5, 0.3, 0.5),
                       .seed = 321}),
          0.0, 0.35f);
    Reverb::Apply(s, {.room = 0.5, .damp = 0.4, .wet = 0.22}, 0.5);
    return s;
}

Sound Sun() {
    // Warm light: a major bell chord rolled upward, a glow under it and
    // glitter above.
    Sound s(1, 0.0);
    const double chord[] = {84, 88, 91, 96};
    for (int k = 0; k < 4; ++k) s.Add(Bell(Midi(chord[k]), 1.5, 1.1), 0.06 * k, 0.35f);
    // Shifted up by 12, the glow plays 72, 76 and 79, one octave below the three lowest bells, so
    // it supports the chord without adding new notes.
    for (double note : {60.0, 64.0, 67.0})
        s.Add(Render(Tone{.seconds = 1.4, .freq = Midi(note + 12), .vibratoHz = 5, .vibratoCents = 5,
                          .env = Envelope::Adsr(0.25, 0.3, 0.7, 0.6, 0.7)}),
              0.0, 0.18f);
    s.Add(Sparkle(1.0, 28, 3000, 8500, 331), 0.1, 0.22f);
    Reverb::Apply(s, {.room = 0.75, .damp = 0.35, .wet = 0.3}, 1.0);
    return s;
}

Sound Dragon1() {
    // A friendly dragon's roar: a growling throat sliding down, with breath.
    Sound s(1, 0.0);
    // Pitch falls from 150 to 95 Hz over the second, while a swing of 9 Hz either way, 27 times a
    // second, roughens it into a growl. The blend reaches 1 at about 0.71 seconds, well before the
    // end. A formant scale below 1 lowers the resonances, which suggests a large throat.
    s.Add(Render(VoiceLine{.seconds = 1.0,
                           .pitch = [](double t) { return 150.0 - 55.0 * t + 9.0 * std::sin(6.2832 * 27.0 * t); },
                           .blend = [](double t) { return t * 1.4; },
                           .from = vowels::kA,
                           .to = vowels::kO,
                           .env = Envelope::Adsr(0.06, 0.3, 0.75, 0.35, 0.65),
                           .breath = 0.3,
                           .formantScale = 0.62,
                           .seed = 341}),
          0.0);
    s.Add(Render(Noise{.seconds = 1.0, .mode = FilterMode::Low, .cutoff = 420, .env = Envelope::Adsr(0.05, 0.3, 0.6, 0.4, 0.6),
                       .seed = 343}),
          0.0, 0.5f);
    s.Add(Thump(90, 45, 0.5), 0.0, 0.5f);
    Reverb::Apply(s, {.room = 0.6, .damp = 0.5, .wet = 0.2}, 0.6);
    return s;
}

Sound Dragon2() {
    // The dragon's burst: a sweep of wings, a crystal ringing out and birds
    // taking off.
    Sound s(1, 0.0);
    s.Add(Whoosh(0.5, 500, 4200, 0.35, 351), 0.0, 0.7f);
    // The falling whoosh enters at 0.3, before the rising one of 0.5 seconds is over, so the two
    // join into one wing beat.
    s.Add(Whoosh(0.45, 3600, 700, 0.3, 353), 0.3, 0.45f);
    s.Add(Glass(Midi(93), 1.0), 0.25, 0.45f);
    s.Add(Glass(Midi(100), 0.8), 0.31, 0.35f);
    Rng rng(355);
    // The random delay is at most 0.03 against a spacing of 0.11, so the chirps stay in order, the
    // last starting between 0.88 and 0.91 seconds.
    for (int k = 0; k < 4; ++k) {
        const double f = rng.Range(2300, 3000);
        s.Add(Render(Tone{.seconds = 0.09, .freq = f, .freqEnd = f * 1.45, .sweep = 0.07, .vibratoHz = 40,
                          .vibratoCents = 60, .env = Envelope::Adsr(0.01, 0.03, 0.6, 0.04, 0.04)}),
              0.55 + 0.11 * k + rng.Range(0.0, 0.03), 0.25f);
    }
    Reverb::Apply(s, {.room = 0.65, .damp = 0.4, .wet = 0.25}, 0.7);
    return s;
}

Sound Explosion() {
    // A round cartoon boom: a dropping punch, a blast of air and debris.
    Sound s(1, 0.0);
    s.Add(Thump(130, 36, 0.9), 0.0);
    // The cutoff closes from 4200 to 160, so the blast starts bright and sinks into the thump's
    // low end.
    s.Add(Render(Noise{.seconds = 0.9,
                       .mode = FilterMode::Low,
                       .cutoff = 4200,
                       .cutoffEnd = 160,
                       .q = 0.8,
                       .env = Envelope::Perc(0.002, 0.85),
                       .seed = 361}),
          0.0, 0.9f);
    s.Add(Crackle(0.6, 90, 1800, Envelope::Perc(0.02, 0.6), 363), 0.04, 0.8f);
    Reverb::Apply(s, {.room = 0.55, .damp = 0.55, .wet = 0.18}, 0.5);
    return s;
}

Sound Burst() {
    // A firework opening: a bang in the distance and embers crackling out.
    Sound s(1, 0.0);
    s.Add(Thump(110, 42, 0.5), 0.0, 0.8f);
    s.Add(Render(Noise{.seconds = 0.4, .mode = FilterMode::Low, .cutoff = 3000, .cutoffEnd = 300, .env = Envelope::Perc(0.001, 0.35),
                       .seed = 371}),
          0.0, 0.7f);
    s.Add(Crackle(1.3, 350, 5200, Envelope::Perc(0.1, 1.2), 373), 0.06, 0.9f);
    s.Add(Sparkle(0.9, 16, 3500, 9000, 375), 0.1, 0.15f);
    // Echo goes before the reverb so that the room also treats the repeats; the other way round,
    // the reverb tail itself would be repeated.
    Echo::Apply(s, 0.19, 0.3, 0.3, 0.4);
    Reverb::Apply(s, {.room = 0.6, .damp = 0.45, .wet = 0.2}, 0.5);
    return s;
}

Sound Shoot() {
    // A firework climbing: a whistle rising over a hiss.
    Sound s(1, 0.0);
    s.Add(Render(Tone{.seconds = 0.7,
                      .freq = 900,
                      .freqEnd = 2700,
                      .vibratoHz = 11,
                      .vibratoCents = 18,
                      .env = Envelope::Adsr(0.05, 0.2, 0.8, 0.25, 0.45)}),
          0.0, 0.45f);
    // The whistle tops out near 2700 while this high-pass cutoff starts at 3000 and rises, so the
    // hiss sits above the tone instead of masking it.
    s.Add(Render(Noise{.seconds = 0.7, .mode = FilterMode::High, .cutoff = 3000, .cutoffEnd = 6500,
                       .env = Envelope::Adsr(0.02, 0.2, 0.6, 0.3, 0.4), .seed = 381}),
          0.0, 0.4f);
    s.Add(Thump(160, 70, 0.12), 0.0, 0.5f);
    Reverb::Apply(s, {.room = 0.5, .damp = 0.45, .wet = 0.2}, 0.4);
    return s;
}

}  // namespace soundgen::cues
