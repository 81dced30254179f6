/*
 * Checks a folder of rendered sounds against its manifest and the cue catalogue, then measures
 * each file it can decode. CheckFolder reads the manifest, looks up each cue to learn whether it
 * loops, and passes the audio to CheckWav, which fills in Stats and turns bad figures into
 * messages. Problems are collected so one run lists them together; only a manifest that is
 * missing, unparsable, empty or not an object ends the run early. CheckWav only ever raises the
 * seam figures, so it needs a fresh Stats for each file.
 */
#include "SoundChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "CueCatalogue.h"
#include "WavFile.h"

namespace soundgen {
namespace {
// The largest positive 16-bit sample, taken as 0 dBFS. A sample of -32768 lies just above it and
// also counts as clipped.
constexpr int kFullScale = 32767;
// An effect must begin and end within this many steps of silence (-66 dBFS).
constexpr int kEdgeLimit = 16;
// A loop cannot fade to silence at its ends; they only have to be quiet
// (-30 dBFS) and join smoothly.
constexpr int kLoopEdgeLimit = 1036;
constexpr std::size_t kSeamWindow = 2048;
// How many past samples the predictor uses, and so how many errors after the loop point still
// involve samples from before it.
constexpr std::size_t kOrder = 16;
// Our loops measure 0.4 and 2.1 here; cuts of ten frames or more mostly 7 to 45.
constexpr double kSeamRatio = 6.0;
// Allowance in sample steps on top of the ratio, so a very predictable loop does not fail over a
// tiny error.
constexpr double kSeamFloor = 16.0;
constexpr double kMinSeconds = 0.03;
constexpr double kMaxSeconds = 60.0;
constexpr double kMinRmsDb = -40.0;
// Levelled to -1 dBFS; allow for rounding only.
constexpr double kPeakLowDb = -1.5;
constexpr double kPeakHighDb = -0.5;

// Linear-prediction coefficients (a[0] = 1) of a Hann-windowed block, by
// Levinson-Durbin on its autocorrelation.
std::vector<double> Predictor(const std::vector<double>& y, std::size_t order) {
    const std::size_t n = y.size();
    std::vector<double> w(n);
    // The window fades the block to zero at both ends, so its edges do not disturb the fit. It
    // divides by n - 1, so n must be at least 2; CheckWav ensures this by turning away files under
    // two frames.
    for (std::size_t i = 0; i < n; ++i)
        w[i] = y[i] * (0.5 - 0.5 * std::cos(6.283185307179586 * static_cast<double>(i) / static_cast<double>(n - 1)));
    std::vector<double> r(order + 1, 0.0);
    // r[k] compares the block with itself shifted by k samples. Lags longer than the block stay at
    // zero.
    for (std::size_t k = 0; k <= order; ++k)
        for (std::size_t i = k; i < n; ++i) r[k] += w[i] * w[i - k];
    // A touch of white noise keeps a silent or pure-tone block solvable.
    r[0] = r[0] * (1.0 + 1e-9) + 1e-9;
    std::vector<double> a(order + 1, 0.0);
    a[0] = 1.0;
    double error = r[0];
    // Each pass lengthens the predictor by one coefficient, and error holds the energy still
    // unexplained. With r = {1, 0.9}, the first pass gives a[1] = -0.9 and error 0.19, so each
    // sample is predicted as 0.9 times the one before.
    for (std::size_t i = 1; i <= order; ++i) {
        double acc = r[i];
        for (std::size_t j = 1; j < i; ++j) acc += a[j] * r[i - j];
        const double k = -acc / error;
        // The update reads the old coefficients from both ends, so it needs a copy; in place, the
        // later steps would read values already changed.
        const std::vector<double> prev = a;
        for (std::size_t j = 1; j < i; ++j) a[j] = prev[j] + k * prev[i - j];
        a[i] = k;
        error *= 1.0 - k * k;
    }
    return a;
}

// Lower-case letters, digits and underscores, then ".wav": safe on every
// file system and in every build tool.
bool SafeFileName(const std::string& file) {
    const std::string ext = ".wav";
    // A bare ".wav" is refused because the stem must not be empty. "tap_1.wav" passes, while
    // "Tap.wav" fails on the capital.
    if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) return false;
    return std::all_of(file.begin(), file.end() - static_cast<std::ptrdiff_t>(ext.size()),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// Zero has no logarithm, so silence reads as -200 dB. A level of 16384 gives about -6.02.
double Db(double level) { return level > 0.0 ? 20.0 * std::log10(level / kFullScale) : -200.0; }

int FrameMax(const WavFile& wav, std::size_t frame) {
    int m = 0;
    for (int c = 0; c < wav.channels; ++c)
        m = std::max(m, std::abs(static_cast<int>(wav.samples[frame * static_cast<std::size_t>(wav.channels) + c])));
    return m;
}

// The seam figures are printed for loops only. A file that CheckWav turned away early shows the
// default Stats, such as 0.000 s and -200.00 dBFS.
std::string Format(const std::string& file, const SoundChecker::Stats& s, const WavFile& wav, bool loop) {
    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(3);
    line << file << ": " << wav.channels << " ch " << wav.rate << " Hz " << s.seconds << " s";
    line.precision(2);
    line << ", peak " << s.peakDb << " dBFS, rms " << s.rmsDb << " dBFS, first " << s.first << ", last " << s.last;
    if (loop)
        line << ", seam jump " << s.seam << ", seam error " << s.seamError << " (local rms " << s.localError << ")";
    return line.str();
}
}  // namespace

std::vector<std::string> SoundChecker::CheckWav(const WavFile& wav, bool loop, Stats& stats) {
    std::vector<std::string> problems;
    if (wav.channels != 1 && wav.channels != 2) problems.push_back("has " + std::to_string(wav.channels) + " channels");
    if (wav.rate != 44100 && wav.rate != 22050) problems.push_back("rate " + std::to_string(wav.rate) + " Hz");
    if (wav.bits != 16) problems.push_back("is not 16-bit");
    const std::size_t frames = wav.Frames();
    // Stops here because the measurements below divide by the rate and the frame count and index
    // by channel.
    if (!problems.empty() || frames < 2) {
        if (frames < 2) problems.push_back("has no audio");
        return problems;
    }
    stats.seconds = static_cast<double>(frames) / wav.rate;
    int peak = 0;
    double energy = 0.0;
    for (std::int16_t s : wav.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        energy += static_cast<double>(s) * s;
    }
    stats.peakDb = Db(peak);
    stats.rmsDb = Db(std::sqrt(energy / static_cast<double>(wav.samples.size())));
    stats.clipped = peak >= kFullScale;
    stats.first = FrameMax(wav, 0);
    stats.last = FrameMax(wav, frames - 1);
    // Played as a loop, the last frames run on into the first ones. A cut
    // there is a click: a spike in the prediction error of a short linear
    // predictor fitted to the frames around the loop point.
    const auto ch = static_cast<std::size_t>(wav.channels);
    // At most half the file, so the tail and the head never share frames: 3000 frames give a
    // window of 1500. In y the tail comes first, which puts the loop point at index window.
    const std::size_t window = std::min<std::size_t>(kSeamWindow, frames / 2);
    double errorEnergy = 0.0;
    std::size_t errorCount = 0;
    for (std::size_t c = 0; c < ch; ++c) {
        std::vector<double> y;
        for (std::size_t f = frames - window; f < frames; ++f) y.push_back(wav.samples[f * ch + c]);
        for (std::size_t f = 0; f < window; ++f) y.push_back(wav.samples[f * ch + c]);
        const std::vector<double> a = Predictor(y, kOrder);
        for (std::size_t n = kOrder; n < y.size(); ++n) {
            // The coefficients carry the opposite sign of the prediction, so adding them leaves
            // the sample minus its predicted value.
            double e = y[n];
            for (std::size_t k = 1; k <= kOrder; ++k) e += a[k] * y[n - k];
            // Only these 16 errors mix samples from both sides of the loop point. With a window of
            // 2048 they are 2048 to 2063; errors 16 to 2031 and those from 2064 on form the local
            // level, and the 16 just before the loop point count for neither.
            if (n >= window && n < window + kOrder) {
                stats.seamError = std::max(stats.seamError, std::fabs(e));
            } else if (n + kOrder < window || n >= window + kOrder) {
                errorEnergy += e * e;
                ++errorCount;
            }
        }
        // The plain jump is only measured for the report; no problem is raised from it, since a
        // loud high tone can jump as far without clicking.
        stats.seam = std::max(stats.seam, std::abs(wav.samples[c] - wav.samples[(frames - 1) * ch + c]));
    }
    stats.localError = errorCount > 0 ? std::sqrt(errorEnergy / static_cast<double>(errorCount)) : 0.0;

    if (stats.seconds < kMinSeconds || stats.seconds > kMaxSeconds)
        problems.push_back("lasts " + std::to_string(stats.seconds) + " s");
    if (stats.clipped) problems.push_back("reaches full scale (clipped)");
    if (stats.rmsDb < kMinRmsDb) problems.push_back("is nearly silent (rms " + std::to_string(stats.rmsDb) + " dBFS)");
    // A clipped file has already been reported, so its peak is not listed a second time.
    if (!stats.clipped && (stats.peakDb < kPeakLowDb || stats.peakDb > kPeakHighDb))
        problems.push_back("peak " + std::to_string(stats.peakDb) + " dBFS is not levelled to -1 dBFS");
    const int edge = loop ? kLoopEdgeLimit : kEdgeLimit;
    if (stats.first > edge) problems.push_back("starts at " + std::to_string(stats.first) + ", not near zero");
    if (stats.last > edge) problems.push_back("ends at " + std::to_string(stats.last) + ", not near zero");
    // The limit scales with how predictable the sound is: a local error of 10 allows 76 at the
    // seam, and a local error of 0 allows 16.
    if (loop && stats.seamError > kSeamRatio * stats.localError + kSeamFloor)
        problems.push_back("loop seam clicks: prediction error " + std::to_string(stats.seamError) + " against " +
                           std::to_string(stats.localError) + " around it");
    return problems;
}

std::vector<std::string> SoundChecker::CheckFolder(const std::string& dir, std::ostream& report) {
    namespace fs = std::filesystem;
    std::vector<std::string> problems;
    const fs::path root(dir);
    std::ifstream in(root / "manifest.json");
    if (!in) return {"no manifest.json in " + dir};
    nlohmann::json manifest;
    try {
        in >> manifest;
    } catch (const nlohmann::json::exception& e) {
        return {std::string("manifest.json does not parse: ") + e.what()};
    }
    if (!manifest.is_object() || manifest.empty()) return {"manifest.json is not a non-empty object"};

    // Finds cues the manifest lacks; the loop below finds the reverse, manifest names the
    // catalogue lacks.
    for (const Cue& cue : CueCatalogue::All()) {
        const auto it = manifest.find(std::string(cue.name));
        if (it == manifest.end()) problems.push_back("manifest misses " + std::string(cue.name));
    }
    // Keyed by the whole sample data, so two names with identical audio are caught even when their
    // files differ in name.
    std::map<std::vector<std::int16_t>, std::string> seen;
    for (const auto& [name, value] : manifest.items()) {
        if (!value.is_string()) {
            problems.push_back(name + ": manifest entry is not a file name");
            continue;
        }
        const std::string file = value.get<std::string>();
        const Cue* cue = CueCatalogue::Find(name);
        if (cue == nullptr) problems.push_back(name + ": not a sound the game knows");
        if (!SafeFileName(file)) problems.push_back(name + ": unsafe file name \"" + file + "\"");
        // A name with a slash has just been reported and is not opened. Other badly named files
        // are still read, so their audio problems show up in the same run.
        if (file.find('/') != std::string::npos) continue;
        std::string error;
        const auto wav = WavFile::Read((root / file).string(), error);
        if (!wav) {
            problems.push_back(name + " (" + file + "): " + error);
            continue;
        }
        Stats stats;
        // A name missing from the catalogue is checked as an effect, with the tighter edge limit
        // and no seam test.
        const bool loop = cue != nullptr && cue->kind == CueKind::Loop;
        const auto found = CheckWav(*wav, loop, stats);
        report << Format(file, stats, *wav, loop) << (found.empty() ? "" : "  <-- FAIL") << "\n";
        for (const auto& p : found) problems.push_back(name + " (" + file + ") " + p);
        // emplace keeps the first name for each sound, so later copies are all reported against
        // that one.
        const auto [other, fresh] = seen.emplace(wav->samples, name);
        if (!fresh) problems.push_back(name + " (" + file + ") is the same sound as " + other->second);
    }
    return problems;
}

}  // namespace soundgen
