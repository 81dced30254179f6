#pragma once
#include <string_view>

namespace Velmora::Utils {

// A short message over the game. On the phone it is the system's toast;
// on the desktop an in-game one drawn over every scene. Returns at once.
class Toast {
public:
    static constexpr double SHORT_DURATION = 2.0;  // seconds, the system's short toast

    static void ShowMessage(std::string_view msg);
};

}  // namespace Velmora::Utils
