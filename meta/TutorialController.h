#pragma once
#include <functional>
#include <string>
#include <vector>

#include "board/TutorialItem.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "play/ITutorialRunner.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class Text;
}  // namespace engine

class BoosterManager;
class GameplayController;

// The level's hints: the gameplay controller reports a moment (after "Ready
// Go", after the first throw, after a lantern power) and this shows the
// tutorials of the list for that level and moment, in list order.
//
// A tutorial shows a plain text box, or an illustrated card with the guide
// character, with arrows pointing at what the text names. Some fill
// lanterns for the player first; a few give a booster, once ever. Each ends
// by its dismiss rule: after 6 s, on a tap, on a swap, once the lanterns it
// filled are used, or when the single-item buy popup opens. For the first
// 0.8 s of a hint no touch reaches the level; while a hint waits for a
// swap, a lantern or a purchase, aiming is refused and the board is dimmed.
// The player may be unable to do what such a hint asks, so after a few
// seconds a tap on the board, or the pause, ends it too.
class TutorialController : public engine::Component, public ITutorialRunner {
public:
    static inline TutorialController* instance = nullptr;
    // Off: no tutorial shows, fills nothing and gives nothing (`--no-tutorials`).
    static inline bool tutorialsEnabled = true;

    static constexpr float kShowSeconds = 6.0f;   // the timed dismissal
    static constexpr float kLockSeconds = 0.8f;   // no touch reaches the level
    static constexpr float kGiveInSeconds = 4.0f; // a swap/lantern/purchase wait takes a tap from then on
    static constexpr float kCatDelay = 0.3f;
    static constexpr float kCardHideSeconds = 0.5f;

    enum Dismiss { afterFiveSecond = 0, afterClick = 1, eitherFiveSecondOrClick = 2, swapClick = 11,
                   laternToFill = 12, buySomething = 13 };
    enum Direction { up = 0, down = 1, left = 2, right = 3 };

    // --- scene references (set by the scene builder) ---
    BoosterManager* booster = nullptr;
    GameplayController* _gamePlayController = nullptr;
    engine::GameObject* PauseButton = nullptr;
    engine::GameObject* tutorial = nullptr;     // the card; its animation has "CanvasScaleDown"
    engine::GameObject* helpContent = nullptr;  // the plain text box
    engine::Text* txt = nullptr;
    engine::GameObject* arrow = nullptr;        // the first arrow; further ones are copies of it
    engine::Image* tutorialSprite = nullptr;
    engine::Text* tutorialText = nullptr;
    engine::GameObject* cat = nullptr;          // the guide character beside the card
    engine::GameObject* dim = nullptr;          // darkens the board while aiming is refused
    std::vector<std::string> TutorialIcon;      // card pictures by card index
    // The scene object an arrow's anchor names (a lantern, the swap bubble,
    // a booster button), or null: the arrow then stands where the list says.
    std::function<engine::GameObject*(const std::string& anchor, const std::string& button)> findAnchor;

    // --- state ---
    std::vector<TutorialItem> list;
    TutorialItem ItemShowing;
    bool isShowingHelp = false;
    engine::Vector3 arrowPos{};
    int FillLantern = 0;
    bool isWaitingTime = false;
    bool isWaitingCoin = false;
    bool isWaitingClick = false;
    bool isWaitingSwap = false;
    int waitDone = 0;  // 0 waiting; 1 time, 2 tap, 3 swap, 4 lanterns, 5 purchase, 6 the level ended

    void Awake() override;
    // The list of the run, read once (the home scene reads it first).
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- the level's side (ITutorialRunner) ---
    void ShowTutorial(int level, int value) override;
    bool LocksGamePlay() const override;
    bool TakeTap() override;
    bool RefusesAim() const override { return isWaitingSwap || FillLantern > 0 || isWaitingCoin; }
    void TapWhileAimRefused() override;
    void SwapDone() override { isWaitingSwap = false; }
    int LanternsToUse() const override { return FillLantern; }
    void LanternUsed() override { --FillLantern; }

    // The coin tutorial: the single-item buy popup opened.
    bool WaitingCoin() const { return isWaitingCoin; }
    void EndWaitingCoin() { isWaitingCoin = false; }
    // The pause (and the back key) is refused while a hint waits for the
    // player. A wait for a swap, a lantern or a purchase that has been up
    // long enough gives in instead: it ends, and the pause goes ahead.
    bool HoldsPause();
    // A wait for a swap, a lantern or a purchase has been up long enough to
    // end on a tap on the board.
    bool GivesIn() const { return RefusesAim() && heldFor_ >= kGiveInSeconds; }
    // Something waits: a time, a tap, a swap, lanterns or a purchase.
    bool IsWaiting() const;

    // --- the steps of a hint ---
    void HideTutorial(const TutorialItem& t);
    void setFillLantern(const TutorialItem& t);
    void CreateTutorialArrow(const TutorialItem& t);
    void SetBoosterProperties(engine::GameObject* button, const std::string& keyitem, const std::string& promotion,
                              int itemNumber);
    engine::Routine LockGamePlay(int hint);
    engine::Routine ShowCat();
    engine::Routine WaitToFinishTime();
    engine::Routine WaitToClick();
    engine::Routine WaitToSwap();
    engine::Routine WaitToFillLantern();
    engine::Routine WaitToCoinTutorial();
    engine::Routine Hide(TutorialItem t, int hint);
    // Arrow rotation about z for a direction: up 0, down 180, left 90,
    // right 270, anything else -1.
    static float ArrowAngle(int direction);

private:
    void Give(const std::string& sui);
    void ShowText(const TutorialItem& t, int card);
    void Announce(std::string key, const std::string& text, bool shown);
    // Hides at once whatever shows (the level ended).
    void HideNow();
    engine::Routine Appear(engine::GameObject* box);
    void SetDimmed(bool on);

    // Ends the waits and the hiding of the hint before: a newer one shows.
    void StopWaits();

    double lockedUntil_ = -1;  // scaled time; no touch reaches the level before it
    int hint_ = 0;             // counts the hints shown, so a late step of an old one is told apart
    std::vector<engine::RoutineHandle> waits_;
    float heldFor_ = 0;  // how long aiming has been refused
    float dimLevel_ = 0;
    std::string shownKey_;  // the hint on screen, for its "hidden" event
    std::vector<engine::GameObject*> extraArrows_;
};
