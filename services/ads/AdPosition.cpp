/*
 * Translates ad positions to and from text through one constant table that all three lookups scan
 * from the top. The returned views point at string literals, so they stay valid for the whole run.
 */
#include "services/ads/AdPosition.h"

#include <array>

namespace Velmora::Api {
namespace {

struct Names {
    AdPosition position;
    std::string_view name;
    std::string_view constant;
};
// The size must equal the number of rows: a spare row would be zero-filled, and its empty name
// would make ParseAdPosition("") answer Top.
constexpr std::array<Names, 12> kNames{{
    {AdPosition::NONE, "NONE", "NONE"},
    {AdPosition::Top, "Top", "TOP"},
    {AdPosition::Bottom, "Bottom", "BOTTOM"},
    {AdPosition::TopLeft, "TopLeft", "TOPLEFT"},
    {AdPosition::TopRight, "TopRight", "TOPRIGHT"},
    {AdPosition::BottomLeft, "BottomLeft", "BOTTOMLEFT"},
    {AdPosition::BottomRight, "BottomRight", "BOTTOMRIGHT"},
    {AdPosition::Center, "Center", "CENTER"},
    {AdPosition::LeftCenter, "LeftCenter", "LEFTCENTER"},
    {AdPosition::RightCenter, "RightCenter", "RIGHTCENTER"},
    {AdPosition::TopCenter, "TopCenter", "TOPCENTER"},
    {AdPosition::BottomCenter, "BottomCenter", "BOTTOMCENTER"},
}};

// Compares values rather than indexing, since NONE is -1 and row numbers run one ahead of the
// values.
const Names* Find(AdPosition position) {
    for (const Names& n : kNames)
        if (n.position == position) return &n;
    return nullptr;
}

}  // namespace

std::string_view AdPositionName(AdPosition position) {
    const Names* n = Find(position);
    return n ? n->name : std::string_view{};
}

std::string_view AdPositionConstant(AdPosition position) {
    const Names* n = Find(position);
    return n ? n->constant : std::string_view{};
}

// Case matters: "TopCenter" is found, "TOPCENTER" is not. "NONE" gives AdPosition::NONE, not an
// empty optional.
std::optional<AdPosition> ParseAdPosition(std::string_view name) {
    for (const Names& n : kNames)
        if (n.name == name) return n.position;
    return std::nullopt;
}

}  // namespace Velmora::Api
