#include "Cues.h"
#include "MusicComposer.h"
#include "Sound.h"

namespace soundgen::cues {

Sound MenuMusic() {
    // 12 bars at 96 bpm = 30 s: a music box over a slow broken chord.
    MusicStyle style;
    style.seed = 0xB0BB1E5ULL;
    style.bpm = 96.0;
    style.tonic = 72;
    style.chords = {0, 5, 3, 4, 0, 5, 3, 4, 3, 0, 3, 4};
    style.form = "AaB";
    style.feel = MusicStyle::Feel::Gentle;
    return MusicComposer::Compose(style);
}

Sound GameMusic() {
    // 24 bars at 128 bpm = 45 s: an ocarina and marimba tune over a light groove.
    MusicStyle style;
    style.seed = 0x1A7E12ULL;
    style.bpm = 128.0;
    style.tonic = 67;
    style.chords = {0, 4, 5, 3, 0, 4, 5, 3, 5, 3, 0, 4, 0, 4, 5, 3, 3, 4, 5, 4, 0, 4, 5, 3};
    style.form = "AaBACa";
    style.feel = MusicStyle::Feel::Bouncy;
    return MusicComposer::Compose(style);
}

}  // namespace soundgen::cues
