#pragma once
#include <string_view>

namespace Velmora::Common {

// The app that hosts the game: on the phone the Android activity, on the
// desktop the game's own window. Called on the game thread.
class IHostActivity {
public:
    virtual ~IHostActivity() = default;
    // Runs the host's method of that name with no arguments ("HideSplash",
    // "OpenHelp", "OpenPrivacy", "OpenTerms"). A failure is logged, never thrown.
    virtual void Call(std::string_view method) = 0;
    // A short system toast; returns at once, the toast shows when the host gets to it.
    virtual void ShowShortToast(std::string_view msg) = 0;
};

}  // namespace Velmora::Common
