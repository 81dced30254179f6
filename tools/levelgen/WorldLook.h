#pragma once
#include <optional>
#include <string_view>

#include "ColourScheme.h"
#include "Mechanics.h"
#include "Motifs.h"

namespace levelgen {

// What makes a world recognisable: its name, which of the game's three
// backgrounds it is drawn on, the two colours its boards lean to, the
// outline and colour scheme it keeps coming back to, and the mechanic its
// kids sit behind.
struct WorldLook {
    int world = 1;
    std::string_view name;
    int background = 0;  // 0, 1 or 2
    int leanA = 0;       // colour IDs the boards lean to
    int leanB = 0;
    Motif motif = Motif::Arch;
    Scheme scheme = Scheme::Bands;
    // The world's own mechanic; worlds after the last new one pick one of
    // the earlier mechanics to build around.
    std::optional<Mechanic> gate;

    static const WorldLook& Of(int world);
};

}  // namespace levelgen
