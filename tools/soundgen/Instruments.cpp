/*
 * Renders single notes and drum hits for the music loops. Each instrument fills in a Tone or
 * Noise, renders it and often mixes in a second, shorter or simpler layer for the attack or body.
 * Pitched notes last longer than the held length so that their release or ring can finish, which
 * means consecutive notes overlap when they are mixed. No state is kept between calls, and noise
 * comes from explicit seeds, so equal arguments describe equal notes.
 */
#include "Instruments.h"

#include <algorithm>

#include "Synth.h"

namespace soundgen::instruments {
namespace {
// Both parts start at time 0, and the longer one sets the length.
void MixInto(std::vector<float>& out, const std::vector<float>& part, float gain) {
    if (part.size() > out.size()) out.resize(part.size(), 0.f);
    for (std::size_t i = 0; i < part.size(); ++i) out[i] += gain * part[i];
}

// Keeps an accent that random variation pushed past 1, or below 0, from overdriving or inverting a
// note.
float Vel(double velocity) { return static_cast<float>(std::clamp(velocity, 0.0, 1.0)); }
}  // namespace

std::vector<float> MusicBox(double midi, double length, double velocity) {
    // A tine: FM at 1:3.5 for the metallic strike, settling to a pure sine.
    Tone tine;
    tine.freq = Midi(midi);
    // A tine rings on after the key, so short notes still get 1.2 s: a length of 0.2 gives 1.2 s,
    // a length of 1.0 gives 1.6 s.
    tine.seconds = std::max(1.2, length + 0.6);
    tine.fmRatio = 3.5;
    tine.fmIndex = 1.6;
    tine.fmIndexEnd = 0.1;
    tine.fmDecay = 0.08;
    tine.env = Envelope::Perc(0.002, tine.seconds - 0.01);
    tine.gain = Vel(velocity);
    std::vector<float> out = Render(tine);
    // The copy keeps the tine's gain and is scaled by velocity again below, so the octave is 0.25
    // of the main tone at full velocity but 0.125 at half. Soft notes are rounder as well as
    // quieter.
    Tone body = tine;
    body.freq *= 2.0;
    body.fmRatio = 0.0;
    body.seconds = 0.36;
    body.env = Envelope::Perc(0.002, 0.35);
    MixInto(out, Render(body), 0.25f * Vel(velocity));
    return out;
}

std::vector<float> Marimba(double midi, double length, double velocity) {
    Tone bar;
    bar.freq = Midi(midi);
    // Wood does not sustain, so the ring stays between 0.4 and 1.0 s however long the key is held.
    bar.seconds = std::clamp(length + 0.35, 0.4, 1.0);
    bar.env = Envelope::Perc(0.001, bar.seconds - 0.01);
    bar.gain = Vel(velocity);
    std::vector<float> out = Render(bar);
    // The fourth partial of a tuned bar gives the woody knock.
    Tone knock = bar;
    knock.freq *= 3.93;
    knock.seconds = 0.07;
    knock.env = Envelope::Perc(0.001, 0.06);
    MixInto(out, Render(knock), 0.35f * Vel(velocity));
    return out;
}

std::vector<float> Ocarina(double midi, double length, double velocity) {
    Tone lead;
    lead.wave = Wave::Triangle;
    lead.freq = Midi(midi);
    lead.seconds = length + 0.15;
    lead.vibratoHz = 5.2;
    // Short notes stay straight; only those held longer than 0.4 s get vibrato.
    lead.vibratoCents = length > 0.4 ? 12.0 : 0.0;
    lead.cutoff = 2600;
    lead.env = Envelope::Adsr(0.025, 0.12, 0.75, 0.12, length);
    lead.gain = Vel(velocity);
    std::vector<float> out = Render(lead);
    Noise breath;
    breath.seconds = lead.seconds;
    // Centred an octave above the note, so the breath follows the tune.
    breath.cutoff = lead.freq * 2.0;
    breath.q = 2.0;
    breath.env = Envelope::Adsr(0.02, 0.08, 0.3, 0.1, length);
    // Seeding from the pitch makes a repeated note reuse the same breath while different notes get
    // different ones.
    breath.seed = static_cast<std::uint64_t>(midi * 131.0);
    MixInto(out, Render(breath), 0.12f * Vel(velocity));
    return out;
}

std::vector<float> ElectricPiano(double midi, double length, double velocity) {
    Tone key;
    key.freq = Midi(midi);
    key.seconds = length + 0.4;
    key.fmRatio = 1.0;
    // Playing harder brightens the tone as well as raising its level: velocity 0.5 gives an index
    // of 0.95, velocity 1 gives 1.6.
    key.fmIndex = 1.3 * velocity + 0.3;
    key.fmIndexEnd = 0.15;
    key.fmDecay = 0.25;
    key.env = Envelope::Adsr(0.003, 0.6, 0.45, 0.3, length);
    key.gain = Vel(velocity);
    std::vector<float> out = Render(key);
    Tone bell = key;
    bell.freq *= 4.0;
    bell.seconds = 0.16;
    bell.fmRatio = 0.0;
    bell.env = Envelope::Perc(0.001, 0.15);
    MixInto(out, Render(bell), 0.08f * Vel(velocity));
    return out;
}

std::vector<float> Pad(double midi, double length, double velocity) {
    Tone pad;
    pad.wave = Wave::Saw;
    pad.freq = Midi(midi);
    pad.seconds = length + 0.6;
    pad.detuneCents = 9.0;
    pad.cutoff = 900;
    pad.q = 0.6;
    pad.vibratoHz = 0.35;
    pad.vibratoCents = 4.0;
    // The slow attack takes 0.35 s, so a shorter note never reaches full level and releases from
    // wherever it got to. The 0.55 s release fits in the 0.6 s added to the length.
    pad.env = Envelope::Adsr(0.35, 0.5, 0.8, 0.55, length);
    pad.gain = Vel(velocity);
    return Render(pad);
}

std::vector<float> Bass(double midi, double length, double velocity) {
    Tone bass;
    bass.wave = Wave::Triangle;
    bass.freq = Midi(midi);
    bass.seconds = length + 0.12;
    bass.cutoff = 1400;
    // The closing filter gives a pluck at the front and a dull sustain after it.
    bass.cutoffEnd = 380;
    bass.cutoffDecay = 0.12;
    bass.env = Envelope::Adsr(0.006, 0.25, 0.7, 0.1, length);
    bass.gain = Vel(velocity);
    std::vector<float> out = Render(bass);
    Tone sub = bass;
    // A sine has no overtones for the filter to shape, so the copy drops the cutoff. It carries
    // the low weight that the triangle layer lacks.
    sub.wave = Wave::Sine;
    sub.cutoff = 0.0;
    MixInto(out, Render(sub), 0.8f * Vel(velocity));
    return out;
}

std::vector<float> Kick(double velocity) {
    Tone kick;
    // The fast drop from 140 to 48 Hz is what makes this a drum and not a bass note.
    kick.freq = 140;
    kick.freqEnd = 48;
    kick.sweep = 0.09;
    kick.seconds = 0.4;
    kick.env = Envelope::Perc(0.0015, 0.38);
    kick.gain = Vel(velocity);
    std::vector<float> out = Render(kick);
    Noise click;
    click.seconds = 0.02;
    click.mode = FilterMode::Low;
    click.cutoff = 3000;
    click.env = Envelope::Perc(0.0005, 0.012);
    // A fixed seed, so kicks differ only by velocity.
    click.seed = 11;
    MixInto(out, Render(click), 0.15f * Vel(velocity));
    return out;
}

std::vector<float> Snare(double velocity, std::uint64_t seed) {
    Noise wires;
    wires.seconds = 0.25;
    wires.cutoff = 2600;
    wires.q = 0.7;
    wires.env = Envelope::Perc(0.001, 0.2);
    wires.seed = seed;
    std::vector<float> out = Render(wires);
    Tone skin;
    skin.freq = 210;
    skin.freqEnd = 170;
    skin.seconds = 0.12;
    skin.env = Envelope::Perc(0.001, 0.1);
    MixInto(out, Render(skin), 0.5f);
    // Velocity scales the finished sum, so the balance of wires and skin is the same at every
    // level.
    for (float& s : out) s *= Vel(velocity);
    return out;
}

// An open hat is only a longer burst. Calls know nothing of each other, so a closed hat does not
// silence an open one still ringing.
std::vector<float> Hat(double velocity, bool open, std::uint64_t seed) {
    Noise hat;
    hat.seconds = open ? 0.3 : 0.06;
    hat.mode = FilterMode::High;
    hat.cutoff = 7500;
    hat.q = 0.9;
    hat.env = Envelope::Perc(0.0008, open ? 0.28 : 0.045);
    hat.gain = Vel(velocity);
    hat.seed = seed;
    return Render(hat);
}

std::vector<float> Shaker(double velocity, std::uint64_t seed) {
    Noise shaker;
    shaker.seconds = 0.09;
    shaker.cutoff = 5500;
    shaker.q = 1.2;
    shaker.env = Envelope::Adsr(0.012, 0.03, 0.2, 0.04, 0.03);
    shaker.gain = Vel(velocity);
    shaker.seed = seed;
    return Render(shaker);
}

std::vector<float> Rim(double velocity) {
    Tone rim;
    rim.freq = 1700;
    rim.seconds = 0.05;
    // A ratio that is not a whole number gives clashing overtones, heard as a wooden click.
    rim.fmRatio = 1.48;
    rim.fmIndex = 2.0;
    rim.fmDecay = 0.01;
    rim.env = Envelope::Perc(0.0005, 0.035);
    rim.gain = Vel(velocity);
    return Render(rim);
}

}  // namespace soundgen::instruments
