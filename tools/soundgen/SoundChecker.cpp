#include "SoundChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "CueCatalogue.h"
#include "WavFile.h"

namespace soundgen {
namespace {
constexpr int kFullScale = 32767;
// An effect must begin and end within this many steps of silence (-66 dBFS).
constexpr int kEdgeLimit = 16;
constexpr double kMinSeconds = 0.03;
constexpr double kMaxSeconds = 60.0;
constexpr double kMinRmsDb = -40.0;
// Levelled to -1 dBFS; allow for rounding only.
constexpr double kPeakLowDb = -1.5;
constexpr double kPeakHighDb = -0.5;

double Db(double level) { return level > 0.0 ? 20.0 * std::log10(level / kFullScale) : -200.0; }

int FrameMax(const WavFile& wav, std::size_t frame) {
    int m = 0;
    for (int c = 0; c < wav.channels; ++c)
        m = std::max(m, std::abs(static_cast<int>(wav.samples[frame * static_cast<std::size_t>(wav.channels) + c])));
    return m;
}

std::string Format(const std::string& file, const SoundChecker::Stats& s, const WavFile& wav) {
    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(3);
    line << file << ": " << wav.channels << " ch " << wav.rate << " Hz " << s.seconds << " s";
    line.precision(2);
    line << ", peak " << s.peakDb << " dBFS, rms " << s.rmsDb << " dBFS, first " << s.first << ", last " << s.last
         << ", seam " << s.seam << ", step99 " << s.typicalStep;
    return line.str();
}
}  // namespace

std::vector<std::string> SoundChecker::CheckWav(const WavFile& wav, bool loop, Stats& stats) {
    std::vector<std::string> problems;
    if (wav.channels != 1 && wav.channels != 2) problems.push_back("has " + std::to_string(wav.channels) + " channels");
    if (wav.rate != 44100 && wav.rate != 22050) problems.push_back("rate " + std::to_string(wav.rate) + " Hz");
    if (wav.bits != 16) problems.push_back("is not 16-bit");
    const std::size_t frames = wav.Frames();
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
    std::vector<int> steps;
    steps.reserve(wav.samples.size());
    int seam = 0;
    const auto ch = static_cast<std::size_t>(wav.channels);
    for (std::size_t c = 0; c < ch; ++c) {
        for (std::size_t f = 0; f + 1 < frames; ++f)
            steps.push_back(std::abs(wav.samples[(f + 1) * ch + c] - wav.samples[f * ch + c]));
        seam = std::max(seam, std::abs(wav.samples[c] - wav.samples[(frames - 1) * ch + c]));
    }
    auto nth = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), nth, steps.end());
    stats.typicalStep = *nth;
    stats.seam = seam;

    if (stats.seconds < kMinSeconds || stats.seconds > kMaxSeconds)
        problems.push_back("lasts " + std::to_string(stats.seconds) + " s");
    if (stats.clipped) problems.push_back("reaches full scale (clipped)");
    if (stats.rmsDb < kMinRmsDb) problems.push_back("is nearly silent (rms " + std::to_string(stats.rmsDb) + " dBFS)");
    if (!stats.clipped && (stats.peakDb < kPeakLowDb || stats.peakDb > kPeakHighDb))
        problems.push_back("peak " + std::to_string(stats.peakDb) + " dBFS is not levelled to -1 dBFS");
    if (loop) {
        // Playing on from the last frame into the first must look like any
        // other step of the music, not like a cut.
        if (stats.seam > stats.typicalStep)
            problems.push_back("loop seam jumps " + std::to_string(stats.seam) + " (step99 " +
                               std::to_string(stats.typicalStep) + ")");
    } else {
        if (stats.first > kEdgeLimit) problems.push_back("starts at " + std::to_string(stats.first) + ", not near zero");
        if (stats.last > kEdgeLimit) problems.push_back("ends at " + std::to_string(stats.last) + ", not near zero");
    }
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

    for (const Cue& cue : CueCatalogue::All()) {
        const auto it = manifest.find(std::string(cue.name));
        if (it == manifest.end()) problems.push_back("manifest misses " + std::string(cue.name));
    }
    const std::regex safe("[a-z0-9_]+\\.wav");
    std::map<std::vector<std::int16_t>, std::string> seen;
    for (const auto& [name, value] : manifest.items()) {
        if (!value.is_string()) {
            problems.push_back(name + ": manifest entry is not a file name");
            continue;
        }
        const std::string file = value.get<std::string>();
        const Cue* cue = CueCatalogue::Find(name);
        if (cue == nullptr) problems.push_back(name + ": not a sound the game knows");
        if (!std::regex_match(file, safe)) problems.push_back(name + ": unsafe file name \"" + file + "\"");
        if (file.find('/') != std::string::npos) continue;
        std::string error;
        const auto wav = WavFile::Read((root / file).string(), error);
        if (!wav) {
            problems.push_back(name + " (" + file + "): " + error);
            continue;
        }
        Stats stats;
        const auto found = CheckWav(*wav, cue != nullptr && cue->kind == CueKind::Loop, stats);
        report << Format(file, stats, *wav) << (found.empty() ? "" : "  <-- FAIL") << "\n";
        for (const auto& p : found) problems.push_back(name + " (" + file + ") " + p);
        const auto [other, fresh] = seen.emplace(wav->samples, name);
        if (!fresh) problems.push_back(name + " (" + file + ") is the same sound as " + other->second);
    }
    return problems;
}

}  // namespace soundgen
