#pragma once
#include <cstddef>
#include <vector>

namespace soundgen {

// Every effect and loop is rendered at CD rate; phones play it untouched.
inline constexpr int kRate = 44100;

// A block of float samples (interleaved when stereo) that cues and loops
// are mixed into. Adding past the end grows it, so a cue can be built from
// parts placed in time without computing its length up front.
class Sound {
public:
    Sound(int channels, double seconds);

    int Channels() const { return channels_; }
    std::size_t Frames() const { return data_.size() / static_cast<std::size_t>(channels_); }
    double Seconds() const { return static_cast<double>(Frames()) / kRate; }
    std::vector<float>& Data() { return data_; }
    const std::vector<float>& Data() const { return data_; }

    // Mixes a mono part in at `at` seconds. `pan` runs from -1 (left) to 1
    // (right) with constant power; a mono sound ignores it.
    void Add(const std::vector<float>& part, double at, float gain = 1.f, float pan = 0.f);
    // Mixes a whole sound of the same channel count in at `at` seconds.
    void Mix(const Sound& other, double at, float gain = 1.f);
    void Resize(std::size_t frames);
    void Scale(float gain);
    float Peak() const;
    void Normalise(double peakDb);
    // Raised-cosine ramps at both ends so a cue never starts or stops on a step.
    void Fade(double inSeconds, double outSeconds);
    // Cuts the tail once it has fallen below `thresholdDb` under the peak.
    void TrimTail(double thresholdDb);
    // Removes rumble and offset below `cutoff` Hz.
    void HighPass(double cutoff);

private:
    int channels_;
    std::vector<float> data_;
};

}  // namespace soundgen
