/*
 * Synthesises the short sounds of the bubbles: popping, landing, bouncing, being thrown, breaking
 * and changing colour. A cue starts an empty sound and lays rendered parts over one another, each
 * with a start time and often a gain below one. PopBody and Click supply the body and the sharp
 * onset that several cues share, and some cues end by running the whole mix through a reverb. The
 * noise parts carry fixed seeds, so a cue comes out the same on every run.
 */
#include "CueParts.h"
#include "Cues.h"
#include "Reverb.h"
#include "Rng.h"
#include "Sound.h"
#include "Synth.h"

namespace soundgen::cues {
using namespace parts;

namespace {
// A bubble skin snapping: the cavity's pitch jumps up as it collapses.
std::vector<float> PopBody(double from, double to, double decay) {
    // Length and sweep both follow the decay, so one number scales the whole pop. A decay of 0.075
    // gives a tone of 0.085 with a sweep of about 0.026; the extra 0.01 leaves room for the end of
    // the fall.
    return Render(Tone{.seconds = decay + 0.01,
                       .freq = from,
                       .freqEnd = to,
                       .sweep = decay * 0.35,
                       .env = Envelope::Perc(0.0008, decay)});
}

std::vector<float> Click(double cutoff, double decay, std::uint64_t seed) {
    return Render(Noise{.seconds = decay + 0.005, .mode = FilterMode::High, .cutoff = cutoff,
                        .env = Envelope::Perc(0.0003, decay), .seed = seed});
}
}  // namespace

Sound Pop() {
    Sound s(1, 0.0);
    s.Add(PopBody(520, 1450, 0.075), 0.0);
    // Starts an octave above the main body, decays in about half the time and sits at a quarter of
    // the level, so it colours mainly the attack.
    s.Add(PopBody(1040, 2600, 0.04), 0.0, 0.25f);
    s.Add(Click(3500, 0.006, 201), 0.0, 0.45f);
    return s;
}

Sound MetaPop() {
    // The metal shell gives a short clank over a muffled pop.
    Sound s(1, 0.0);
    s.Add(Metal(640, 0.45), 0.0, 0.55f);
    // Comes 0.012 after the first strike, and 1010 to 640 is no simple ratio, so the two clash
    // like metal rather than form a chord.
    s.Add(Metal(1010, 0.25), 0.012, 0.3f);
    s.Add(PopBody(380, 900, 0.07), 0.0, 0.6f);
    s.Add(Click(2500, 0.01, 211), 0.0, 0.5f);
    // Applied after the last Add, so that all layers share the same room; a part added later would
    // stay dry.
    Reverb::Apply(s, {.room = 0.35, .damp = 0.5, .wet = 0.15}, 0.2);
    return s;
}

Sound SpikePop() {
    // Higher and sharper than a plain pop, with a prickly crackle after it.
    Sound s(1, 0.0);
    s.Add(PopBody(900, 2300, 0.05), 0.0);
    s.Add(Crackle(0.12, 700, 5200, Envelope::Perc(0.001, 0.1), 221), 0.01, 0.7f);
    // An FM ratio of 1.41 is not whole, which gives inharmonic partials and so a metallic ring.
    s.Add(Render(Tone{.seconds = 0.14, .freq = 3300, .fmRatio = 1.41, .fmIndex = 1.0, .fmDecay = 0.03,
                      .env = Envelope::Perc(0.001, 0.12)}),
          0.005, 0.2f);
    s.Add(Click(6000, 0.004, 223), 0.0, 0.5f);
    return s;
}

Sound SpikeHit() {
    // The shot is skewered: a bright zing that falls away.
    Sound s(1, 0.0);
    // Pitch and filter fall together, 1500 to 420 and 6000 to 900, so the saw gets duller as it
    // drops.
    s.Add(Render(Tone{.wave = Wave::Saw,
                      .seconds = 0.3,
                      .freq = 1500,
                      .freqEnd = 420,
                      .sweep = 0.22,
                      .cutoff = 6000,
                      .cutoffEnd = 900,
                      .cutoffDecay = 0.1,
                      .q = 2.0,
                      .env = Envelope::Perc(0.001, 0.28)}),
          0.0, 0.45f);
    s.Add(Metal(1850, 0.22), 0.0, 0.35f);
    s.Add(Render(Noise{.seconds = 0.08, .cutoff = 3200, .q = 3.0, .env = Envelope::Perc(0.0005, 0.07), .seed = 231}),
          0.0, 0.5f);
    Reverb::Apply(s, {.room = 0.35, .damp = 0.45, .wet = 0.15}, 0.2);
    return s;
}

Sound Land() {
    // A soft, short "tup" as the bubble settles into its cell.
    Sound s(1, 0.0);
    s.Add(Thump(300, 150, 0.1), 0.0);
    s.Add(Render(Noise{.seconds = 0.04, .mode = FilterMode::Low, .cutoff = 1100, .env = Envelope::Perc(0.0008, 0.03),
                       .seed = 241}),
          0.0, 0.35f);
    s.Add(PopBody(700, 1100, 0.03), 0.0, 0.15f);
    return s;
}

Sound Bounce() {
    // A light wooden knock off the side wall.
    Sound s(1, 0.0);
    s.Add(Render(Tone{.seconds = 0.08, .freq = 880, .freqEnd = 760, .sweep = 0.02, .env = Envelope::Perc(0.0005, 0.06)}), 0.0);
    s.Add(Render(Tone{.wave = Wave::Triangle, .seconds = 0.04, .freq = 1760, .env = Envelope::Perc(0.0005, 0.03)}), 0.0,
          0.3f);
    s.Add(Render(Noise{.seconds = 0.015, .cutoff = 2600, .q = 1.5, .env = Envelope::Perc(0.0003, 0.01), .seed = 251}),
          0.0, 0.4f);
    return s;
}

Sound BounceHit() {
    // The bumper springs: a wobbling "boing".
    Sound s(1, 0.0);
    // At 13 Hz the vibrato swings about seven times within 0.55 seconds, which makes the wobble;
    // the modulation index drops from 1.4 to 0.2, so the tone starts rich and ends plainer.
    s.Add(Render(Tone{.seconds = 0.55,
                      .freq = 170,
                      .freqEnd = 320,
                      .sweep = 0.05,
                      .vibratoHz = 13,
                      .vibratoCents = 90,
                      .fmRatio = 2.0,
                      .fmIndex = 1.4,
                      .fmIndexEnd = 0.2,
                      .fmDecay = 0.12,
                      .env = Envelope::Perc(0.002, 0.5)}),
          0.0);
    s.Add(Thump(220, 110, 0.08), 0.0, 0.5f);
    s.Add(Click(3000, 0.006, 261), 0.0, 0.3f);
    return s;
}

Sound Throw() {
    // "Fwip": the shot leaves the launcher.
    Sound s(1, 0.0);
    // The noise band climbs from 800 to 5200 while the tone below it rises from 320 to 980, so
    // both layers move the same way.
    s.Add(Render(Noise{.seconds = 0.2,
                       .cutoff = 800,
                       .cutoffEnd = 5200,
                       .q = 1.2,
                       .env = Envelope::Adsr(0.012, 0.05, 0.5, 0.12, 0.06),
                       .seed = 271}),
          0.0, 0.8f);
    s.Add(Render(Tone{.seconds = 0.18, .freq = 320, .freqEnd = 980, .sweep = 0.1, .env = Envelope::Perc(0.003, 0.15)}), 0.0,
          0.5f);
    return s;
}

Sound IceBreak() {
    // Frost giving way: a dense crackle and a few glassy shards.
    Sound s(1, 0.0);
    s.Add(Crackle(0.3, 1500, 4200, Envelope::Perc(0.002, 0.28), 281), 0.0, 0.9f);
    s.Add(Render(Noise{.seconds = 0.08, .mode = FilterMode::High, .cutoff = 4500, .env = Envelope::Perc(0.0005, 0.06),
                       .seed = 283}),
          0.0, 0.5f);
    // One generator serves all four shards, so pitch, decay and time vary between them. The step
    // of 0.055 exceeds the random 0.02, which keeps them in order: the first starts between 0.02
    // and 0.04, the last between 0.185 and 0.205.
    Rng rng(285);
    for (int k = 0; k < 4; ++k)
        s.Add(Glass(rng.Range(1900, 3400), rng.Range(0.15, 0.35)), 0.02 + 0.055 * k + rng.Range(0.0, 0.02), 0.3f);
    Reverb::Apply(s, {.room = 0.4, .damp = 0.35, .wet = 0.18}, 0.3);
    return s;
}

Sound MorphChange() {
    // A shimmering bend up and back as the bubble takes a new colour.
    Sound s(1, 0.0);
    s.Add(Render(Tone{.seconds = 0.55,
                      .freq = 520,
                      .freqEnd = 1180,
                      .sweep = 0.32,
                      .vibratoHz = 9,
                      .vibratoCents = 35,
                      .fmRatio = 1.5,
                      .fmIndex = 2.0,
                      .fmIndexEnd = 0.4,
                      .fmDecay = 0.2,
                      .detuneCents = 14,
                      .env = Envelope::Adsr(0.03, 0.15, 0.6, 0.25, 0.3)}),
          0.0, 0.7f);
    // Enters slightly after the tone, so the bend is heard first and the sparkle lies over it.
    s.Add(Sparkle(0.45, 12, 2200, 6400, 291), 0.05, 0.3f);
    Reverb::Apply(s, {.room = 0.55, .damp = 0.4, .wet = 0.25}, 0.5);
    return s;
}

}  // namespace soundgen::cues
