#pragma once
#include <cstdint>
#include <vector>

// The band that plays the music loops. Each call renders one note (or one
// drum hit) as a mono part starting at time 0; `length` is how long the key
// is held, `velocity` 0..1.
namespace soundgen::instruments {

std::vector<float> MusicBox(double midi, double length, double velocity);
std::vector<float> Marimba(double midi, double length, double velocity);
std::vector<float> Ocarina(double midi, double length, double velocity);
std::vector<float> ElectricPiano(double midi, double length, double velocity);
std::vector<float> Pad(double midi, double length, double velocity);
std::vector<float> Bass(double midi, double length, double velocity);

std::vector<float> Kick(double velocity);
std::vector<float> Snare(double velocity, std::uint64_t seed);
std::vector<float> Hat(double velocity, bool open, std::uint64_t seed);
std::vector<float> Shaker(double velocity, std::uint64_t seed);
std::vector<float> Rim(double velocity);

}  // namespace soundgen::instruments
