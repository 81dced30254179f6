#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {
// ln(1000): an exponential that falls by this many e-folds has lost 60 dB.
constexpr double kSixtyDb = 6.907755278982137;
}  // namespace

Envelope::Envelope(Kind kind, double attack, double decay, double sustain, double release, double gate)
    : kind_(kind),
      attack_(std::max(attack, 1e-4)),
      decay_(std::max(decay, 1e-4)),
      sustain_(std::clamp(sustain, 0.0, 1.0)),
      release_(std::max(release, 1e-4)),
      gate_(std::max(gate, 0.0)) {}

Envelope Envelope::Adsr(double attack, double decay, double sustain, double release, double gate) {
    return Envelope(Kind::Adsr, attack, decay, sustain, release, gate);
}

Envelope Envelope::Perc(double attack, double decay) { return Envelope(Kind::Perc, attack, decay, 0, 0, 0); }

float Envelope::Held(double t) const {
    if (t < attack_) {
        // A sine-shaped rise: no corner at the start, so no click.
        const double x = t / attack_;
        return static_cast<float>(0.5 - 0.5 * std::cos(x * 3.141592653589793));
    }
    const double after = t - attack_;
    if (kind_ == Kind::Perc) return static_cast<float>(std::exp(-kSixtyDb * after / decay_));
    // Decay to sustain falls about 99% of the way in `decay` seconds.
    return static_cast<float>(sustain_ + (1.0 - sustain_) * std::exp(-4.6 * after / decay_));
}

float Envelope::At(double t) const {
    if (t < 0) return 0.f;
    if (kind_ == Kind::Perc) return t >= Length() ? 0.f : Held(t);
    if (t < gate_) return Held(t);
    const double x = (t - gate_) / release_;
    if (x >= 1.0) return 0.f;
    const double level = Held(gate_);
    const double fall = 1.0 - x;
    return static_cast<float>(level * fall * fall);
}

double Envelope::Length() const {
    if (kind_ == Kind::Perc) return attack_ + decay_;
    return gate_ + release_;
}

}  // namespace soundgen
