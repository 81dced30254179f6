/*
 * Writes a tune from a seed, a form and a chord list, plays it with a small band and returns a
 * stereo loop without a seam. Melody calls Phrase for each form letter, which builds four bars as
 * scale steps; Compose turns steps into MIDI notes, adds chords, bass and drums, then applies echo
 * and reverb. Everything is mixed into buffers longer than the loop, and the overhang is finally
 * wrapped onto the start. All chance comes from generators seeded by the style, so adding,
 * removing or reordering a draw changes the notes or accents that follow it.
 */
#include "MusicComposer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "Echo.h"
#include "Instruments.h"
#include "Reverb.h"
#include "Rng.h"
#include "Sound.h"

namespace soundgen {
namespace {
// Semitones above the tonic for each scale step. Melody and chords are counted in steps, so they
// stay in key whatever the tonic.
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
// The lengths in every cell and cadence below, with rests counted as positive, must add up to
// this, or a bar would overlap the next or fall short.
constexpr int kEighthsPerBar = 8;
// The tune's range in scale steps, 0 being the tonic. With a tonic of 60 it runs from MIDI 55 to
// 74.
constexpr int kLowestStep = -3;
constexpr int kHighestStep = 8;
constexpr int kMiddleStep = 3;
// Long enough for the slowest reverb and the longest release to die away.
constexpr double kTail = 4.0;

// Rhythm cells in eighths; a negative length is a rest.
const std::vector<std::vector<int>> kCells{
    {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 2, 2}, {1, 1, 2, 2, 2}, {2, 2, 1, 1, 2},
    {3, 3, 2},    {2, -1, 1, 2, 2}, {1, 1, 1, 1, 2, 2}, {-2, 1, 1, 2, 2},
};
// Closing bars end on a held note and a breath.
const std::vector<std::vector<int>> kCadences{
    {2, 2, 3, -1}, {3, 1, 3, -1}, {2, 1, 1, 2, -2}, {4, 3, -1}, {1, 1, 2, 3, -1},
};

// The % operator keeps the sign in C++, so -3 would stay -3 and index outside the scale; this
// gives 4.
int Mod7(int step) { return ((step % 7) + 7) % 7; }

bool IsChordTone(int step, int degree) {
    // Root, third and fifth lie 0, 2 and 4 steps above the degree in any octave. Step 8 over
    // degree 4 gives 4, so it is the fifth.
    const int d = Mod7(step - degree);
    return d == 0 || d == 2 || d == 4;
}

// A chord tone near `from`, favouring small moves, not repeating `previous`
// and drifting back toward the middle of the range.
int NearChordTone(int from, int previous, int degree, Rng& rng) {
    std::vector<int> options;
    std::vector<double> weights;
    for (int s = from - 4; s <= from + 4; ++s) {
        if (s < kLowestStep || s > kHighestStep || !IsChordTone(s, degree)) continue;
        options.push_back(s);
        const int move = std::abs(s - from);
        // Staying on `from` weighs 1.2, one step 1.0, two 0.5, four 0.25. With from = 3, previous
        // = 2 and degree 0, the candidates 0, 2, 4 and 7 weigh 0.33, 0.25, 1.0 and 0.25, so 4 is
        // picked about 55% of the time.
        double w = move == 0 ? 1.2 : 1.0 / move;
        if (s == previous) w *= 0.25;
        if (std::abs(s - kMiddleStep) > 4) w *= 0.4;
        weights.push_back(w);
    }
    if (options.empty()) return std::clamp(from, kLowestStep, kHighestStep);
    double total = 0.0;
    for (double w : weights) total += w;
    double pick = rng.Uniform() * total;
    for (std::size_t i = 0; i < options.size(); ++i) {
        pick -= weights[i];
        if (pick < 0.0) return options[i];
    }
    // Rounding can leave `pick` at or just above zero after the last subtraction.
    return options.back();
}

int SnapToChord(int step, int degree) {
    for (int d = 0; d <= 3; ++d) {
        // The search widens one step at a time and tries below first, so ties go down: step 1 over
        // degree 0 becomes 0, not 2.
        if (step - d >= kLowestStep && IsChordTone(step - d, degree)) return step - d;
        if (step + d <= kHighestStep && IsChordTone(step + d, degree)) return step + d;
    }
    return step;
}

using Bar = std::vector<MusicComposer::Note>;

// One bar of tune over `degree`, leaning in `direction`: chord tones on the
// beats and on long notes, steps between them.
Bar WriteBar(const std::vector<int>& cell, int degree, int& pitch, int direction, Rng& rng) {
    Bar bar;
    int pos = 0;
    for (int length : cell) {
        if (length < 0) {
            pos -= length;
            continue;
        }
        // Turns the line round before it reaches an edge, since clamping alone would leave it
        // stuck repeating the top or bottom note.
        if (pitch >= kHighestStep - 1) direction = -1;
        if (pitch <= kLowestStep + 1) direction = 1;
        if (pos % 4 == 0 || length >= 3) {
            pitch = NearChordTone(pitch + direction, pitch, degree, rng);
        } else {
            // Weak, short notes may leave the chord: mostly a single step, otherwise a skip of
            // two.
            pitch += direction * (rng.Chance(0.78) ? 1 : 2);
            pitch = std::clamp(pitch, kLowestStep, kHighestStep);
        }
        const double accent = pos % 4 == 0 ? 0.9 : 0.72;
        bar.push_back({pos, length, pitch, accent + rng.Range(-0.05, 0.05)});
        pos += length;
    }
    return bar;
}

// Bar 1's tune moved onto another chord, so bar 3 echoes bar 1.
Bar Sequence(const Bar& source, int degree) {
    Bar bar = source;
    if (bar.empty()) return bar;
    // Only the first note decides the shift, so the outline of the tune survives. A first step of
    // 2 moved to degree 3 snaps to 3, and the whole bar goes up by one.
    const int shift = SnapToChord(bar.front().step, degree) - bar.front().step;
    for (auto& n : bar) {
        n.step = std::clamp(n.step + shift, kLowestStep, kHighestStep);
        // After the shift, strong and long notes may clash with the new chord, so they are snapped
        // once more.
        if (n.start % 4 == 0 || n.length >= 3) n.step = SnapToChord(n.step, degree);
    }
    return bar;
}

// The closing bar walks by step onto a resting tone of its chord: the
// tonic over I, otherwise the chord tone nearest both the tune and the
// middle of the range.
Bar Cadence(const std::vector<int>& cell, int degree, int from, Rng& rng) {
    int notes = 0;
    // Rests are left out, because the approach below counts back from the last sounding note.
    for (int length : cell) notes += length > 0 ? 1 : 0;
    int target = from;
    double best = 1e9;
    for (int s = kLowestStep; s <= kHighestStep; ++s) {
        if (!IsChordTone(s, degree)) continue;
        // Weighs distance from the tune against distance from the middle. From step 5 over degree
        // 0, step 4 costs 1 + 0.6 + 3 = 4.6 and the tonic at 7 costs 2 + 2.4 = 4.4, so the penalty
        // tips it to the tonic.
        double cost = std::abs(s - from) + 0.6 * std::abs(s - kMiddleStep);
        if (degree == 0 && Mod7(s) != 0) cost += 3.0;
        if (cost < best) {
            best = cost;
            target = s;
        }
    }
    // Come down onto the target when there is room above it, else climb.
    const int approach = target + (notes - 1) <= kHighestStep && from >= target ? 1 : -1;
    Bar bar;
    int pos = 0;
    int index = 0;
    for (int length : cell) {
        if (length < 0) {
            pos -= length;
            continue;
        }
        const int away = notes - 1 - index;
        const int step = std::clamp(target + approach * away, kLowestStep, kHighestStep);
        bar.push_back({pos, length, step, (index == notes - 1 ? 0.85 : 0.75) + rng.Range(-0.04, 0.04)});
        pos += length;
        ++index;
    }
    return bar;
}

// Reads four entries from `degrees`. A lower-case letter is a variation of its capital: both seed
// `rng` alike, so over the same chords the first three bars match and only the cadence differs.
// The incoming `pitch` is overwritten.
std::vector<MusicComposer::Note> Phrase(const int* degrees, char letter, std::uint64_t seed, int& pitch) {
    const char theme = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    Rng rng(seed * 1000003ULL + static_cast<std::uint64_t>(theme));
    Rng closing(seed * 7919ULL + static_cast<std::uint64_t>(static_cast<unsigned char>(letter)));
    // Each theme starts from its own place so sections differ in register.
    pitch = 2 + rng.Below(4);
    const auto& first = kCells[static_cast<std::size_t>(rng.Below(static_cast<int>(kCells.size())))];
    const auto& second = kCells[static_cast<std::size_t>(rng.Below(static_cast<int>(kCells.size())))];
    std::vector<Bar> bars;
    bars.push_back(WriteBar(first, degrees[0], pitch, 1, rng));
    bars.push_back(WriteBar(second, degrees[1], pitch, -1, rng));
    bars.push_back(Sequence(bars[0], degrees[2]));
    const int last = bars[2].empty() ? pitch : bars[2].back().step;
    // A variation always closes differently from its theme.
    const int cadences = static_cast<int>(kCadences.size());
    // A fresh generator finds the theme's own ending without using up a draw from `closing`.
    int ending = Rng(seed * 7919ULL + static_cast<std::uint64_t>(theme)).Below(cadences);
    // The offset is 1 to 4 out of five cadences, so it can never come back to the theme's ending:
    // ending 3 with a draw of 2 gives (3 + 1 + 2) % 5 = 1.
    if (letter != theme) ending = (ending + 1 + closing.Below(cadences - 1)) % cadences;
    const auto& end = kCadences[static_cast<std::size_t>(ending)];
    bars.push_back(Cadence(end, degrees[3], last, closing));
    std::vector<MusicComposer::Note> out;
    for (std::size_t b = 0; b < bars.size(); ++b)
        for (auto n : bars[b]) {
            n.start += static_cast<int>(b) * kEighthsPerBar;
            out.push_back(n);
        }
    return out;
}

// Places the notes of a chord in one octave band, so neighbouring chords
// share tones and move little.
std::vector<int> Voicing(int tonic, int degree, int low) {
    std::vector<int> notes;
    for (int k : {0, 2, 4}) {
        // Each note is folded into the twelve semitones from `low`. With tonic 60 and low 55,
        // degree 4 gives 67, 71, 74 and becomes 55, 59, 62, while degree 0 becomes 55, 60, 64, so
        // the two share 55.
        int midi = MusicComposer::StepToMidi(tonic, degree + k);
        while (midi < low) midi += 12;
        while (midi >= low + 12) midi -= 12;
        notes.push_back(midi);
    }
    // Folding can put the fifth below the root, so index 0 is the lowest voice and not always the
    // root.
    std::sort(notes.begin(), notes.end());
    return notes;
}

// Two buses: dry and reverb send, both stereo.
struct Mixer {
    Sound dry;
    Sound send;
    // Kept apart until the end so that the echo reaches only the lead.
    Sound lead;
    void Place(const std::vector<float>& part, double at, double gain, double pan, double wet) {
        dry.Add(part, at, static_cast<float>(gain), static_cast<float>(pan));
        send.Add(part, at, static_cast<float>(gain * wet), static_cast<float>(pan));
    }
};
}  // namespace

int MusicComposer::StepToMidi(int tonic, int step) {
    // Taking Mod7 off first makes the division exact and rounds down for negative steps: step -1
    // gives octave -1 and, with tonic 60, note 59. Plain -1 / 7 would give octave 0.
    const int octave = (step - Mod7(step)) / 7;
    return tonic + 12 * octave + kMajor[static_cast<std::size_t>(Mod7(step))];
}

std::vector<MusicComposer::Note> MusicComposer::Melody(const MusicStyle& style) {
    std::vector<Note> tune;
    int pitch = 2;
    // Each form letter needs four chords, and Phrase reads all of them. Letters without a full set
    // are dropped; chords beyond the form still get accompaniment, but no tune.
    for (std::size_t s = 0; s < style.form.size() && 4 * s + 3 < style.chords.size(); ++s) {
        for (Note n : Phrase(&style.chords[4 * s], style.form[s], style.seed, pitch)) {
            n.start += static_cast<int>(s) * 4 * kEighthsPerBar;
            tune.push_back(n);
        }
    }
    return tune;
}

Sound MusicComposer::Compose(const MusicStyle& style) {
    namespace in = instruments;
    // Seconds per eighth note: 120 bpm gives 0.25 s, so a bar lasts 2 s.
    const double eighth = 30.0 / style.bpm;
    const int bars = static_cast<int>(style.chords.size());
    const double loop = bars * kEighthsPerBar * eighth;
    // At least one chord is required, since the fold at the end takes a remainder by the size of
    // this loop.
    const auto loopFrames = static_cast<std::size_t>(std::lround(loop * kRate));
    const bool bouncy = style.feel == MusicStyle::Feel::Bouncy;
    Mixer mix{Sound(2, loop + kTail), Sound(2, loop + kTail), Sound(2, loop + kTail)};
    // Separate from the generators that write the tune, so changes to the playing do not alter the
    // melody.
    Rng feel(style.seed ^ 0x9e3779b9ULL);
    const auto at = [&](int eighths) { return eighths * eighth; };

    for (const Note& n : Melody(style)) {
        const int midi = StepToMidi(style.tonic, n.step);
        const double length = n.length * eighth * 0.9;
        if (bouncy) {
            mix.lead.Add(in::Ocarina(midi, length, n.velocity), at(n.start), 0.55f, 0.1f);
            // The marimba doubles the tune an octave up but goes straight to the mix, so it gets
            // no echo.
            mix.Place(in::Marimba(midi + 12, length, n.velocity), at(n.start), 0.4, -0.15, 0.25);
        } else {
            mix.lead.Add(in::MusicBox(midi, length, n.velocity), at(n.start), 0.6f, 0.05f);
        }
    }

    for (int bar = 0; bar < bars; ++bar) {
        const int degree = style.chords[static_cast<std::size_t>(bar)];
        const int top = bar * kEighthsPerBar;
        const std::vector<int> chord = Voicing(style.tonic, degree, 55);
        const double barLength = kEighthsPerBar * eighth;
        for (std::size_t k = 0; k < chord.size(); ++k) {
            // Spreads the three chord notes to -0.6, 0 and 0.6.
            const double pan = (static_cast<double>(k) - 1.0) * 0.6;
            mix.Place(in::Pad(chord[k], barLength * 0.92, 0.5), at(top), bouncy ? 0.1 : 0.14, pan, 0.6);
        }
        // Drops the root into the octave from 36 to 47, whatever the chord: note 67 becomes 7 + 36
        // = 43.
        const int root = StepToMidi(style.tonic, degree) % 12 + 36;
        if (bouncy) {
            // Off-beat piano stabs over an eighth-note bass walk.
            for (int e = 1; e < kEighthsPerBar; e += 2)
                for (int note : chord)
                    mix.Place(in::ElectricPiano(note, eighth * 0.7, 0.55 + feel.Range(-0.05, 0.05)), at(top + e),
                              0.11, -0.3, 0.3);
            constexpr std::array<int, 8> walk{0, 0, 12, 0, 7, 0, 12, 7};
            for (int e = 0; e < kEighthsPerBar; ++e)
                mix.Place(in::Bass(root + walk[static_cast<std::size_t>(e)], eighth * 0.8, e % 2 == 0 ? 0.85 : 0.65),
                          at(top + e), 0.36, 0.0, 0.05);
        } else {
            // A slow broken chord: root, fifth, third above, fifth.
            constexpr std::array<int, 4> order{0, 2, 1, 2};
            for (int e = 0; e < kEighthsPerBar; ++e) {
                int note = chord[static_cast<std::size_t>(order[static_cast<std::size_t>(e % 4)])];
                // The middle chord note goes up an octave, making it the peak of each four-note
                // figure.
                if (e % 4 == 2) note += 12;
                mix.Place(in::ElectricPiano(note, eighth * 1.6, 0.35 + feel.Range(-0.04, 0.04)), at(top + e), 0.1,
                          -0.35, 0.4);
            }
            mix.Place(in::Bass(root, eighth * 3.5, 0.8), at(top), 0.4, 0.0, 0.05);
            mix.Place(in::Bass(root + 7, eighth * 3.5, 0.7), at(top + 4), 0.4, 0.0, 0.05);
        }
        const bool turnaround = bar % 4 == 3;
        for (int e = 0; e < kEighthsPerBar; ++e) {
            // Different for each eighth of each bar, so no two hits in the pattern share a noise
            // burst. The extra shaker below adds 7 at e = 7, giving bar * 64 + 15, clear of the 1
            // to 8 used by the bar.
            const auto seed = static_cast<std::uint64_t>(bar * 64 + e + 1);
            // Drawn on every eighth, even when only the kick ignores it, so the random sequence
            // does not depend on which drums play.
            const double human = feel.Range(-0.06, 0.06);
            if (bouncy) {
                if (e == 0 || e == 4 || (e == 5 && bar % 2 == 1)) mix.Place(in::Kick(0.9), at(top + e), 0.55, 0, 0.02);
                if (e == 2 || e == 6) mix.Place(in::Snare(0.8 + human, seed), at(top + e), 0.24, 0.05, 0.35);
                const bool open = turnaround && e == 7;
                mix.Place(in::Hat((e % 2 ? 0.75 : 0.5) + human, open, seed), at(top + e), open ? 0.24 : 0.2, 0.35,
                          0.1);
            } else {
                if (e == 0 || e == 4) mix.Place(in::Kick(0.6), at(top + e), 0.45, 0, 0.02);
                if (e == 2 || e == 6) mix.Place(in::Rim(0.6 + human), at(top + e), 0.09, -0.3, 0.4);
                mix.Place(in::Shaker((e % 2 ? 0.8 : 0.5) + human, seed), at(top + e), 0.07, 0.4, 0.2);
                if (turnaround && e == 7) mix.Place(in::Shaker(1.0, seed + 7), at(top + e) + eighth * 0.5, 0.07, 0.4, 0.2);
            }
        }
    }

    // The lead gets its own echo, a dotted quarter behind, then joins the mix.
    Echo::Apply(mix.lead, eighth * 3.0, 0.28, 0.22, 0.0);
    mix.dry.Mix(mix.lead, 0.0);
    mix.send.Mix(mix.lead, 0.0, 0.35f);
    const std::size_t frames = std::max(mix.dry.Frames(), mix.send.Frames());
    mix.dry.Resize(frames);
    mix.send.Resize(frames);
    ReverbSettings room;
    room.room = bouncy ? 0.55 : 0.7;
    room.damp = 0.45;
    // Fully wet, because the amount was already set part by part when each was placed on the send.
    room.wet = 1.0;
    Reverb::AddTo(mix.send, mix.dry, room);
    // Filtered before the fold: the filter then sees the loop as it plays.
    mix.dry.HighPass(24.0);

    // Fold everything past the loop point back onto the start.
    Sound out(2, 0.0);
    out.Resize(loopFrames);
    const auto& d = mix.dry.Data();
    auto& o = out.Data();
    // A sound ringing at 8.5 s in an 8 s loop lands at 0.5 s, as if left over from the previous
    // pass. The remainder also handles a tail longer than the loop, and the sample count is even,
    // so left and right stay aligned.
    for (std::size_t i = 0; i < d.size(); ++i) o[i % o.size()] += d[i];
    // Comes after the fold, which can raise the peak by adding the tail to the opening. Build
    // leaves loops alone, so this is their final level.
    out.Normalise(-1.0);
    return out;
}

}  // namespace soundgen
