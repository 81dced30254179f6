/*
 * Builds the interface sounds by layering short rendered parts. Each cue starts as an empty mono
 * Sound that grows as parts are added, with a start time in seconds and a gain for each. Where a
 * cue has reverb, it is applied after the last part so that it covers the whole mix. The cues
 * return the mix as it stands, with no levelling, trimming or fading here. The noise and sparkle
 * seeds are fixed, so those layers come out the same on every run.
 */
#include "CueParts.h"
#include "Cues.h"
#include "Reverb.h"
#include "Sound.h"
#include "Synth.h"

namespace soundgen::cues {
using namespace parts;

Sound TapButton() {
    // A bright, dry tick: the finger lands.
    Sound s(1, 0.0);
    // The pitch drops within the first 15 ms and then holds, so the ear takes it as a knock rather
    // than a slide. Named fields must follow their order in Tone, or this does not compile.
    s.Add(Render(Tone{.seconds = 0.08, .freq = 1900, .freqEnd = 1450, .sweep = 0.015, .env = Envelope::Perc(0.0006, 0.05)}),
          0.0);
    // Exactly an octave below the 1900 Hz start, at under half the level, to give the tick some
    // body.
    s.Add(Render(Tone{.seconds = 0.06, .freq = 950, .env = Envelope::Perc(0.0006, 0.045)}), 0.0, 0.45f);
    s.Add(Render(Noise{.seconds = 0.02, .mode = FilterMode::High, .cutoff = 5000, .env = Envelope::Perc(0.0003, 0.012),
                       .seed = 101}),
          0.0, 0.35f);
    return s;
}

Sound ReleaseButton() {
    // Softer and rounder than the tap, with a small upward lift: the finger leaves.
    Sound s(1, 0.0);
    // Rises for 35 ms and then stays at 980 Hz while it dies away.
    s.Add(Render(Tone{.seconds = 0.12, .freq = 620, .freqEnd = 980, .sweep = 0.035, .env = Envelope::Perc(0.0015, 0.09)}),
          0.0);
    // 1470 Hz is one and a half times 980, a fifth above the pitch the main tone settles on.
    s.Add(Render(Tone{.wave = Wave::Triangle, .seconds = 0.07, .freq = 1470, .env = Envelope::Perc(0.001, 0.05)}), 0.004,
          0.2f);
    return s;
}

Sound PopupApprear() {
    // A bubbly rise with a fifth on top, as the panel swells into view.
    Sound s(1, 0.0);
    // The FM index falls from 0.8 toward 0.1, so the tone grows plainer as it rises.
    s.Add(Render(Tone{.seconds = 0.3,
                      .freq = 380,
                      .freqEnd = 880,
                      .sweep = 0.13,
                      .fmRatio = 2.0,
                      .fmIndex = 0.8,
                      .fmIndexEnd = 0.1,
                      .fmDecay = 0.08,
                      .env = Envelope::Adsr(0.006, 0.08, 0.55, 0.16, 0.12)}),
          0.0);
    // Both ends are 1.5 times those of the first tone (570 to 380, 1320 to 880), which makes the
    // fifth. Change them together or the interval is lost.
    s.Add(Render(Tone{.seconds = 0.25, .freq = 570, .freqEnd = 1320, .sweep = 0.12, .env = Envelope::Adsr(0.006, 0.06, 0.5, 0.14, 0.08)}),
          0.05, 0.55f);
    s.Add(Sparkle(0.12, 5, 2600, 5200, 31), 0.1, 0.25f);
    Reverb::Apply(s, {.room = 0.4, .damp = 0.5, .wet = 0.2}, 0.3);
    return s;
}

Sound Swap() {
    // Air rushing past plus a little swirl as the two bubbles trade places.
    Sound s(1, 0.0);
    s.Add(Whoosh(0.28, 450, 3800, 0.45, 41), 0.0, 0.9f);
    // 17 wobbles a second over 0.24 s make about four swings, each up to 45 cents either way.
    s.Add(Render(Tone{.wave = Wave::Triangle,
                      .seconds = 0.24,
                      .freq = 520,
                      .freqEnd = 820,
                      .vibratoHz = 17,
                      .vibratoCents = 45,
                      .env = Envelope::Adsr(0.04, 0.05, 0.7, 0.12, 0.1)}),
          0.02, 0.3f);
    return s;
}

Sound ReadyGo() {
    // Two soft counts, then a bright rising chord for "go".
    Sound s(1, 0.0);
    s.Add(Bell(Midi(72), 0.35, 0.6), 0.0, 0.55f);
    // The counts fall at 0 and 0.28 s and the chord at 0.6 s, close to an even beat. All the parts
    // below share that 0.6, so they have to move together.
    s.Add(Bell(Midi(72), 0.35, 0.6), 0.28, 0.55f);
    for (double note : {72.0, 76.0, 79.0, 84.0}) {
        // Each voice starts a semitone low and slides up to its note in 60 ms. The four notes form
        // a major chord with the root doubled an octave up, and the gain is low because the voices
        // add up: 4 times 0.22 is 0.88.
        s.Add(Render(Tone{.wave = Wave::Saw,
                          .seconds = 0.75,
                          .freq = Midi(note - 1.0),
                          .freqEnd = Midi(note),
                          .sweep = 0.06,
                          .detuneCents = 8,
                          .cutoff = 5200,
                          .cutoffEnd = 1400,
                          .cutoffDecay = 0.25,
                          .env = Envelope::Adsr(0.01, 0.25, 0.5, 0.3, 0.4)}),
              0.6, 0.22f);
        // A quiet bell an octave above each voice gives the chord a clear attack.
        s.Add(Bell(Midi(note + 12), 0.7, 0.8), 0.6, 0.2f);
    }
    s.Add(Sparkle(0.4, 10, 2500, 7000, 43), 0.62, 0.2f);
    Reverb::Apply(s, {.room = 0.55, .damp = 0.4, .wet = 0.25}, 0.6);
    return s;
}

Sound FadeClip() {
    // The scene change: a slow airy swell with a held shimmer.
    Sound s(1, 0.0);
    // The cutoff climbs three octaves, from 300 to 2400 Hz, across the full length of the noise,
    // so the swell brightens as it goes.
    s.Add(Render(Noise{.seconds = 1.1,
                       .mode = FilterMode::Low,
                       .cutoff = 300,
                       .cutoffEnd = 2400,
                       .q = 0.9,
                       .env = Envelope::Adsr(0.5, 0.1, 1.0, 0.55, 0.55),
                       .seed = 51}),
          0.0, 0.8f);
    // The three notes are a major chord with its fifth at the bottom. They enter 50 ms after the
    // noise, so the dry mix lasts 1.15 s.
    for (double note : {79.0, 84.0, 88.0})
        s.Add(Render(Tone{.seconds = 1.1, .freq = Midi(note), .vibratoHz = 4.5, .vibratoCents = 6,
                          .env = Envelope::Adsr(0.45, 0.2, 0.8, 0.55, 0.55)}),
              0.05, 0.12f);
    Reverb::Apply(s, {.room = 0.7, .damp = 0.4, .wet = 0.3}, 0.8);
    return s;
}

Sound Coin() {
    // Two bright metal rings a fourth apart, the second catching the light.
    Sound s(1, 0.0);
    // Notes 88 and 93 are about 1319 and 1760 Hz. The second ring comes 75 ms later and slightly
    // louder, so the cue seems to lift.
    s.Add(Glass(Midi(88), 0.5), 0.0, 0.6f);
    s.Add(Glass(Midi(93), 0.7), 0.075, 0.7f);
    // The short noise marks the strike of the first ring only.
    s.Add(Render(Noise{.seconds = 0.02, .mode = FilterMode::High, .cutoff = 6000, .env = Envelope::Perc(0.0003, 0.01),
                       .seed = 61}),
          0.0, 0.3f);
    // Starts just after the second ring and stays between 4 and 8 kHz, above the base pitch of
    // both rings.
    s.Add(Sparkle(0.3, 6, 4000, 8000, 63), 0.08, 0.15f);
    Reverb::Apply(s, {.room = 0.4, .damp = 0.5, .wet = 0.18}, 0.3);
    return s;
}

}  // namespace soundgen::cues
