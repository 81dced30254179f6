#pragma once

namespace Korb {

// What the promotion library asks of the game: the coin balance, the shop's
// coin labels and whether the player has rated the game. The default keeps
// the balance under "coin" in the engine's store and has no labels; the game
// installs its own (KorbLib::SetHost), which keeps the shop's rules.
class IKorbHost {
public:
    virtual ~IKorbHost() = default;
    virtual int Balance();
    // Adds (or with a negative amount takes) coins; answers the new balance.
    virtual int Credit(int coins);
    // Writes a balance to every coin label the shop shows.
    virtual void ShowCoins(int /*coins*/) {}
    virtual bool IsRated();
};

}  // namespace Korb
