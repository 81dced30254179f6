#pragma once
#include <cstdint>
#include <vector>

// Small recipes several cues share, built on the synth blocks.
namespace soundgen::parts {

// A struck chime: FM 1:3.5 strike settling into a clear tone.
std::vector<float> Bell(double freq, double decay, double brightness = 1.0);
// Thin glass or ice: inharmonic partials, the high ones dying first.
std::vector<float> Glass(double freq, double decay);
// A struck metal plate or shell.
std::vector<float> Metal(double freq, double decay);
// A soft low hit whose pitch drops from `from` to `to`.
std::vector<float> Thump(double from, double to, double decay);
// Band-passed air whose centre glides from `from` to `to` Hz; the swell
// peaks at `peak` (0..1) of its length.
std::vector<float> Whoosh(double seconds, double from, double to, double peak, std::uint64_t seed);
// Notes of a chime run `gap` seconds apart, each ringing `decay`.
std::vector<float> Arpeggio(const std::vector<double>& midis, double gap, double decay, double brightness = 1.0);

}  // namespace soundgen::parts
