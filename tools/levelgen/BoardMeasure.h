#pragma once
#include <string>
#include <vector>

#include "Grid.h"

namespace levelgen {

// How much a board's outline and colours follow a design rather than noise.
//
// Shape symmetry is the share of bubbles whose mirror cell (about the
// board's middle: x -> 11 - x on full rows, 10 - x on short rows) holds a
// bubble too. Colour follows a scheme when one of these explains at least
// 90% of the plain colours:
// - mirrored halves: the share of plain bubbles whose mirror is plain and
//   of the same colour;
// - bands, rings, stripes: the cells are sorted into rows, into layers by
//   their distance from the outline, into columns, or into the two
//   diagonals of the grid; in each class the most common colour counts.
class BoardMeasure {
public:
    static constexpr double kThreshold = 0.9;

    double shapeSymmetry = 0.0;
    double mirroredColours = 0.0;
    double bands = 0.0;
    double rings = 0.0;
    double columns = 0.0;
    double diagonals = 0.0;

    static BoardMeasure Of(const Grid& g);
    static Pos Mirror(Pos p) { return {(p.y % 2 == 0 ? 11 : 10) - p.x, p.y}; }

    bool Symmetric() const { return shapeSymmetry >= kThreshold; }
    // The best-fitting colour scheme and how well it fits.
    double SchemeFit() const;
    std::string SchemeName() const;
    bool FollowsScheme() const { return SchemeFit() >= kThreshold; }

    // Every bubble's cell, kind and role, as text: two boards with the same
    // key have the same layout.
    static std::string LayoutKey(const Grid& g);
};

}  // namespace levelgen
