#pragma once
#include <string_view>
#include <vector>

#include "Grid.h"

namespace levelgen {

class Rng;

// How the colours of a board follow its outline.
enum class Scheme {
    Bands,     // rows of a colour, one or two rows deep
    Blocks,    // bands cut into mirrored blocks
    Rings,     // layers of a colour from the outline inward
    Stripes,   // columns of a colour, mirrored about the middle
    Chevrons,  // V-shaped stripes, mirrored
    Mirrored,  // clusters on one half, the other half their mirror image
    Clusters,  // clusters anywhere (noise)
    Count
};

std::string_view SchemeName(Scheme s);

class ColourScheme {
public:
    // Gives every BoardShaper::kUncoloured cell a colour of the palette
    // following the scheme. weights (one per palette colour) set how often
    // each is picked; neighbouring bands, rings or stripes never share a
    // colour, nor do touching clusters where the palette allows.
    // minSize..maxSize is the size of a cluster.
    static void Paint(Grid& g, Scheme s, const std::vector<int>& palette, const std::vector<int>& weights, int minSize,
                      int maxSize, Rng& rng);
};

}  // namespace levelgen
