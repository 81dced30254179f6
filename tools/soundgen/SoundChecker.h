#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace soundgen {

class WavFile;

// Verifies a generated sounds folder the way the game relies on it: the
// manifest names every cue, each file is a clean 16-bit WAV that is
// audible, never touches full scale, and starts and ends without a click
// (a loop must also join its end to its start smoothly).
class SoundChecker {
public:
    struct Stats {
        double seconds = 0;
        double peakDb = -200;
        double rmsDb = -200;
        int first = 0;      // largest |sample| over the channels of the first frame
        int last = 0;       // same for the last frame
        int seam = 0;         // largest jump from the last frame to the first
        // Loop point, as a click detector sees it: how far the first frames
        // stray from a linear prediction made from the last ones, and the
        // same prediction error elsewhere in that neighbourhood (rms).
        double seamError = 0;
        double localError = 0;
        bool clipped = false;
    };

    // The problems of one decoded file; empty when it passes.
    static std::vector<std::string> CheckWav(const WavFile& wav, bool loop, Stats& stats);
    // Checks the folder written by the generator. Prints one line per file
    // to `report` and returns every problem found.
    static std::vector<std::string> CheckFolder(const std::string& dir, std::ostream& report);
};

}  // namespace soundgen
