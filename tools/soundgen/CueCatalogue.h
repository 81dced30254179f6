#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

class Sound;

enum class CueKind { Effect, Loop };

struct Cue {
    std::string_view name;  // the name the game plays it by
    std::string_view file;  // file name inside the sounds folder
    CueKind kind;
    Sound (*make)();
};

// Every sound the game asks for, with the file it lives in. The manifest
// written next to the files maps each name to its file.
class CueCatalogue {
public:
    static const std::vector<Cue>& All();
    static const Cue* Find(std::string_view name);
    // The sound as it goes into its file. Effects lose their silent tail,
    // get click-free edges and are levelled to -1 dBFS; loops come out of
    // the composer already levelled and must not be faded.
    static Sound Build(const Cue& cue);
    static std::string ManifestJson();
};

}  // namespace soundgen
