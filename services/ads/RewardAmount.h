#pragma once
#include <string_view>

namespace Velmora::Common {

// What a rewarded video is worth: the amount the SDK reported for the first
// video ever completed, kept under "r_amount" for good. Later videos are
// worth the same whatever the SDK then reports. Game thread.
class RewardAmount {
public:
    static constexpr std::string_view KEY = "r_amount";
    static constexpr float ABSENT = -1.0f;

    // The amount a reward the SDK reports as `reported` is worth; the first
    // one is stored (and saved). An amount that is not a number of zero or
    // more is worth 0 and is not stored.
    static double Settle(double reported);
    // The stored amount, or ABSENT.
    static float Stored();
};

}  // namespace Velmora::Common
