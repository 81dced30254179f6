#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

class Sound;

// How a loop should go. The tune is made up from `seed`; the rest is the
// arrangement.
struct MusicStyle {
    enum class Feel { Gentle, Bouncy };
    std::uint64_t seed = 1;
    double bpm = 100.0;
    int tonic = 72;           // MIDI note the tune's scale starts on
    std::vector<int> chords;  // one major-scale degree per bar (0 = I ... 5 = vi)
    // One letter per four bars. A repeated letter repeats its tune; a lower
    // case letter repeats the upper case tune with a new closing bar.
    std::string form;
    Feel feel = Feel::Gentle;
};

// Writes a melody over the chords, arranges it for the band (lead, chords,
// bass, drums) and renders a stereo loop. The reverb and release tails that
// run past the end are folded back onto the start, so the loop point is
// seamless: playing the file over and over is the same as one long render.
class MusicComposer {
public:
    struct Note {
        int start;   // in eighth notes from the top of the loop
        int length;  // in eighth notes
        int step;    // scale step above the tonic
        double velocity;
    };

    static Sound Compose(const MusicStyle& style);
    // The tune alone: one note list for the whole loop, in eighths.
    static std::vector<Note> Melody(const MusicStyle& style);
    static int StepToMidi(int tonic, int step);
};

}  // namespace soundgen
