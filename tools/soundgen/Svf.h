#pragma once

namespace soundgen {

enum class FilterMode { Low, Band, High };

// Trapezoidal state-variable filter: stays stable while the cutoff moves
// every sample, which the sweeps of whooshes and splashes rely on.
class Svf {
public:
    explicit Svf(FilterMode mode);
    void Set(double cutoff, double q, double rate);
    float Process(float in);

private:
    FilterMode mode_;
    double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
    double ic1_ = 0, ic2_ = 0;
};

}  // namespace soundgen
