#pragma once

// The level's tutorials as level play sees them. The tutorials themselves
// (their list, the hint box, the gifts) sit above level play; the gameplay
// controller reports the moments of the level to them and asks them, before
// it takes a touch, whether a hint is holding the game back.
class ITutorialRunner {
public:
    // The moments a level reports.
    static constexpr int AFTER_READY_GO = 0;
    static constexpr int AFTER_FIRST_THROW = 1;
    static constexpr int LANTERN_FILL = 3;
    static constexpr int LANTERN_IS_FULL = 6;

    virtual ~ITutorialRunner() = default;

    // Shows the tutorials of level number `level` for moment `moment`.
    virtual void ShowTutorial(int level, int moment) = 0;
    // A hint has just appeared: for a short while no touch reaches the
    // level, so the tap that was under way cannot dismiss it or shoot.
    virtual bool LocksGamePlay() const = 0;
    // A touch went down in play. True when it was a hint's tap (it ends a
    // hint that waits for one) and must not be used as a shot.
    virtual bool TakeTap() = 0;
    // Aiming is refused: a hint waits for a swap, a lantern or a purchase.
    virtual bool RefusesAim() const = 0;
    // A touch on the play area while aiming is refused. Once the hint has
    // been up for a while it gives in: the player may not be able to do
    // what it asks (no second bubble, a lantern not full, no coins).
    virtual void TapWhileAimRefused() = 0;
    // The shooter's bubbles were swapped.
    virtual void SwapDone() = 0;
    // Lanterns the hint filled and still waits to see used; one was used.
    virtual int LanternsToUse() const = 0;
    virtual void LanternUsed() = 0;
};
