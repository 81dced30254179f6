#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Velmora::Api {

// Where the SDK puts a banner or a float ad. On the phone a position is the
// constant of the SDK's enumeration whose name is this one's in upper case
// (BottomCenter is BOTTOMCENTER).
enum class AdPosition : std::int32_t {
    NONE = -1,
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
    LeftCenter = 7,
    RightCenter = 8,
    TopCenter = 9,
    BottomCenter = 10,
};

// "BottomCenter"; "" for a value outside the enumeration.
std::string_view AdPositionName(AdPosition position);
// "BOTTOMCENTER": the SDK's constant; "" for a value outside the enumeration.
std::string_view AdPositionConstant(AdPosition position);
// The position of that name ("TopCenter"), if there is one.
std::optional<AdPosition> ParseAdPosition(std::string_view name);

}  // namespace Velmora::Api
