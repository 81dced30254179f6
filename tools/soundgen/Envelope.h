#pragma once

namespace soundgen {

// Amplitude shape of one note, evaluated by time since the note began.
// Adsr: linear attack, exponential fall to the sustain level, sustain until
// the gate closes, then a smooth release to silence.
// Perc: a short attack followed by an exponential decay reaching -60 dB
// after `decay` seconds; it never quite ends, so `Length` cuts it there.
class Envelope {
public:
    static Envelope Adsr(double attack, double decay, double sustain, double release, double gate);
    static Envelope Perc(double attack, double decay);

    float At(double t) const;
    // Time after which the envelope is silent (or below -60 dB for Perc).
    double Length() const;

private:
    enum class Kind { Adsr, Perc };
    Envelope(Kind kind, double attack, double decay, double sustain, double release, double gate);
    float Held(double t) const;

    Kind kind_;
    double attack_;
    double decay_;
    double sustain_;
    double release_;
    double gate_;
};

}  // namespace soundgen
