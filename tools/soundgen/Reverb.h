#pragma once
#include <array>
#include <vector>

namespace soundgen {

class Sound;

struct ReverbSettings {
    double room = 0.6;  // 0..1, longer decay as it grows
    double damp = 0.4;  // 0..1, darker tail as it grows
    double wet = 0.25;
    double width = 1.0;  // stereo spread of the tail
    double preDelay = 0.012;
};

// A small Schroeder-style room: eight damped combs feeding four allpasses
// per side. Cheap enough to run on every cue, and linear, so a music loop
// can have its tail folded back onto its start without a seam.
class Reverb {
public:
    explicit Reverb(const ReverbSettings& settings);
    // Adds the room to `sound` in place after growing it by `tail` seconds.
    static void Apply(Sound& sound, const ReverbSettings& settings, double tail);
    // Adds only the room's answer to `source` into `target` (a send bus);
    // `target` must be at least as long as `source`.
    static void AddTo(const Sound& source, Sound& target, const ReverbSettings& settings);
    void Process(float inL, float inR, float& outL, float& outR);

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index = 0;
        float store = 0.f;
    };
    struct Allpass {
        std::vector<float> buffer;
        std::size_t index = 0;
    };
    static float Run(Comb& comb, float in, float feedback, float damp);
    static float Run(Allpass& pass, float in);

    std::array<Comb, 16> combs_;
    std::array<Allpass, 8> passes_;
    std::vector<float> preDelay_;
    std::size_t preIndex_ = 0;
    float feedback_;
    float damp_;
    float wet1_;
    float wet2_;
};

}  // namespace soundgen
