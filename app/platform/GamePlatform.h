#pragma once
#include <memory>

namespace Velmora::Common {
class IPlatform;
}

// The platform of the running game: the backend the services talk to and
// the game's answers on top of them (the shop's and the screens' services,
// the promotion library's coins). Install before the first scene is built;
// Uninstall puts every default back (the next run of a tool or a test
// starts clean).
class GamePlatform {
public:
    // Null is no SDK: no ads, no promotion, every service "not available".
    static void Install(std::shared_ptr<Velmora::Common::IPlatform> platform);
    static void Uninstall();
    // The game is about to quit: the SDK controller saves when it went.
    static void Quitting();
};
