#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "board/IGameplayController.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Vector.h"

namespace engine {
class Animation;
class Animator;
class GameObject;
class Image;
class SkeletonAnimation;
class Text;
class Transform;
}  // namespace engine

class ArrowController;
class Bottle;
class Bubble;
class GameManager;
class IBoosterBar;
class IBubbleBoard;
class MovingQueue;

// Runs one level in the game scene: builds the board, plays the intro, owns
// the shooter, reads touch input, keeps the HUD current, plays the bursts and
// drops the board decides, and runs the victory and defeat sequences.
//
// The implementation is split by concern:
//   GameplayController.cpp         start, pooling, intro, frame update, HUD, character
//   GameplayControllerInput.cpp    input routing, aiming, the throw, launch, wall test
//   GameplayControllerQueue.cpp    shooter queue, swapping, "-2"/"+2", bought shots
//   GameplayControllerScore.cpp    kill/drop lists, points, star bar, kids, combo popup
//   GameplayControllerEnd.cpp      victory and defeat sequences
//   GameplayControllerLanterns.cpp lantern fills, drains and powers put on the shot
//   GameplayControllerHazards.cpp  smoke, cannons and question marks between shots
class GameplayController : public IGameplayController {
public:
    static inline GameplayController* Instance = nullptr;
    static constexpr float SHOOT_DELAY_TIME = 0.5f;
    // A star flag's star, a child of the flag: it sits on the flag, or is
    // moved aside along the bar when the stars of close targets would
    // cover each other (bar units apart at least STAR_ICON_GAP).
    static constexpr const char* kStarIconName = "StarIcon";
    static constexpr float STAR_ICON_GAP = 10.5f;

    // --- scene references (set by the scene builder) ---
    engine::Template BubblePrefab;
    engine::Template ModePuzzlePrefab;
    engine::Transform* BoardAttachPoint = nullptr;
    engine::Transform* LoadedPosition = nullptr;
    engine::Transform* WaitingPosition = nullptr;
    engine::Transform* PosWaitingPosition = nullptr;
    engine::GameObject* touchableArea = nullptr;   // carries the play area's collider
    engine::GameObject* swapBubbleArea = nullptr;  // carries the swap area's collider
    engine::SkeletonAnimation* skeAnim = nullptr;
    ArrowController* _shootArrow = nullptr;
    ArrowController* _shootArrow1 = nullptr;
    ArrowController* _shootArrow2 = nullptr;
    engine::GameObject* bottles = nullptr;  // the lanterns (filled in by the lantern code)
    engine::GameObject* booster = nullptr;  // the booster bar, when the scene has one
    engine::GameObject* gameSceneController = nullptr;
    engine::Text* txtScore = nullptr;
    engine::Text* txtTarget = nullptr;
    std::vector<engine::Text*> txtLevelLabels;
    engine::Text* txtRemain = nullptr;
    engine::Text* txtWinScore = nullptr;
    engine::Text* coinNumber = nullptr;
    std::array<engine::GameObject*, 3> StarTargetFlags{};
    std::array<engine::GameObject*, 3> StarDisplay{};
    std::array<engine::GameObject*, 3> StarDisplayGame{};
    engine::Image* Starbar = nullptr;
    engine::Template Particle;
    engine::GameObject* ReadyGoText = nullptr;
    engine::GameObject* _10moveLeft = nullptr;
    engine::Animation* FinishGameAnimator = nullptr;
    engine::GameObject* ComboDisplayer = nullptr;
    engine::Text* ComboNumText = nullptr;
    engine::Animator* FairyAnimator = nullptr;
    MovingQueue* MoveControl = nullptr;
    engine::Template subBubbleTextPrefab;
    engine::Template addBubbleTextPrefab;
    engine::GameObject* PauseButton = nullptr;
    engine::GameObject* PopupBackground = nullptr;
    engine::GameObject* WinMenu = nullptr;
    engine::GameObject* LoseMenu = nullptr;
    engine::GameObject* RateMenu = nullptr;

    // --- shooter ---
    Bubble* _loadedBubble = nullptr;
    Bubble* _waitingBubble = nullptr;
    Bubble* _postWaitingBubble = nullptr;
    std::vector<Bubble*> lstQueueBubble;  // the last element is drawn next
    int BUBBLE_SHOOT = 0;
    int SHOOT_COUNT = 0;
    float shootDelay = 0;

    // --- play flags ---
    bool callStarted = false;
    bool allLoadingDone = false;
    bool startGamePhase1Ended = false;
    bool isThrowing = false;
    bool bubbleSwapping = false;
    bool isSuperAim = false;
    bool needUpdateStar = true;
    bool _usingArrow = false;
    bool _displayingArrow = false;
    bool _arrowUpgraded = false;
    engine::Vector3 MouseLastPosition{};

    // --- counters ---
    int minusAmount = 0;
    int displayTarget = 0;
    float scale = 0;
    bool isRunningStarBar = false;
    int coinNum = 0;
    int BigCatState = 0;
    int stateIdx = 1;
    int curState = -1;
    int curIdx = -1;
    float camMoveTime = 0;
    float moveTimeARow = 0.15f;
    float _FlyingSpeedDiv = 4;
    std::vector<engine::GameObject*> KitList;
    int State = 0;  // 0 none, 100 booster, 101 lantern, 102 shot fired, 5 victory, 4 defeat

    // The rate prompt's threshold of wins (the cross-promotion data's value).
    int rateCondition = 5;
    // The scene's rate menu: shows it and runs `then` (the win menu) when
    // it closes. Unset, the win menu follows at once.
    std::function<void(std::function<void()> then)> showRateMenu;
    // The board has loaded and the level is about to be shown.
    std::function<void()> onReadyToShow;

    GameplayController();
    ~GameplayController() override;

    // --- life cycle ---
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- level start and intro ---
    void StartGame();
    void CreateQueueBubble();
    engine::Routine StartGamePhase1();
    engine::Routine StartGamePhase2();
    void UpdateHUD();
    // The bar's own rule when the scene has one, else every button under it.
    void SetBoosterBarInteractable(bool enable);
    void SetAnimation(int state, int idx);
    GameManager* gameManager() const;
    IBubbleBoard* GetBoard() const override { return board_; }

    // --- input and shooting ---
    void UpdateTouchInput();
    void TouchBegan(engine::Vector3 point);
    void TouchMoved(engine::Vector3 point);
    void TouchEnded(engine::Vector3 point);
    void TouchCanceled(engine::Vector3 /*point*/) {}
    void UpdateArrow();
    engine::Routine ThrowBubble(engine::Vector3 point);
    void ShootBubble(engine::Vector3 point);
    engine::Vector3 GetVelocity(float angle) const override;
    int onBubbleMove(engine::Vector3 position, Bubble* b) override;
    static float GetArrow1Angle(float angle);
    static float GetArrow2Angle(float angle);
    void CreateBranchArrow();
    void DestroyBranchArrow();
    void PowerUp(int id);
    bool IsSuperAim() const { return isSuperAim; }
    bool IsOnPlayArea(engine::Vector3 point) const;
    bool IsOnSwapArea(engine::Vector3 point) const;
    engine::Vector3 PunchPosition() const override;
    float PunchAngle() const override;
    void ResetPunchPosition() override;
    // Super aim: blur true clears the smoke dimming off the board's bubbles
    // after `wait` seconds; blur false is the booster bar's to re-apply.
    engine::Routine ToogleBlurBubbles(bool blur, float wait);
    // The play area's collider takes touches only while enabled.
    void SetTouchableAreaEnabled(bool enabled);
    // The booster bar on `booster`, or null while the scene has none.
    IBoosterBar* GetBoosterBar() const;
    // A shop popup is showing over the level: no touch is read.
    bool IsShopShowing() const;
    // The super-aim tint again, for the bubble loaded now (nothing without
    // super aim, a bar or a loaded bubble).
    void ReapplySuperAimTint();

    // --- shooter queue ---
    void CreateBubbleBullet(int id);
    void LoadBubbleBullet();
    void UpdateBarrel();
    void UpdateBulletBubbles();
    bool ExistInBubbleBoard(int id) const;
    engine::Routine SwappingBubble();
    void SetBubbleSwapping(bool swapping);
    std::vector<Bubble*>& GetQueueBubble() { return lstQueueBubble; }
    static void AddExtraShoot(int n);
    void Add10ExtraShoot(int n);
    void ReduceShootTrigger(engine::Vector3 position) override;
    void AddShootTrigger(engine::Vector3 position) override;
    engine::Routine ReduceShoot(engine::Vector3 position);
    engine::Routine AddShoot(engine::Vector3 position);
    // The "-2" or "+2" text flies to the shot counter, which then shows the new count.
    engine::Routine ShotTextToCounter(engine::GameObject* text);
    bool HasAnyChance() override;
    int ShotsLeft() const;
    // The barrel (third slot) is active: the booster bar's super swap.
    bool IsBubbleQueue() const { return bubbleQueueActive; }
    bool bubbleQueueActive = false;

    // --- scoring, kids ---
    void AddBubbleToKillList(Bubble* b) override;
    void AddBubbleToDropList(Bubble* b) override;
    engine::Routine ExecuteBubbleLists();
    engine::Vector3 CalculateLowestPosition(const std::vector<Bubble*>& list) const;
    void GiveBubblePoint(int points) override;
    void AddRescuedKidBubble() override;
    void UpdateTarget() override;
    void GiveComboReward(int drop, int size) override;
    void SetComboCount(int n);
    void ShowComboPopup(int combo);
    engine::Routine StarBarProcess();
    engine::Routine ShowStarBar(int index);
    void AddKitToKitList(engine::GameObject* kid) override;
    int RescuedKids() const override;
    int TargetKids() const override;

    // --- hazards (registries; behaviour lives with the hazards) ---
    void AddToLstSmokeBubble(Bubble* b) override;
    void RemoveToLstSmokeBubble(Bubble* b) override;
    void AddToListCannon(CannonBubbleManager* c) override;
    void RemoveToListCannon(CannonBubbleManager* c) override;
    void SetActiveAntiBooster(int type) override;

    // ==== lanterns and powers (GameplayControllerLanterns.cpp) ============
    // The lantern component on `bottles`, or null while the scene has none.
    Bottle* GetBottle() const;
    // A burst group of colour bubbleType (0..3 fill their lantern; every
    // colour plays the fill sound). isForced fills the lantern at once.
    void UpdateBottleStatus(int bubbleType, bool isForced) override;
    // Raises a lantern's level by `fill`, one step a frame (0.005, 0.01 once
    // past 0.8); isForced fills it at once. The active animation plays once
    // the lantern is nearly full.
    engine::Routine FillLantern(engine::Image* water, float fill, engine::Animator* anim, std::string animationName,
                                bool isForced);
    // A lantern-fill bubble of colour id popped at position.
    void PopLanternFill(int id, engine::Vector3 position) override;
    // A lantern-drain bubble burst.
    void DrainLanterns() override;
    // A lantern's power (5 fire, 6 water, 7 vine, 8 sun) reaches the loaded bubble.
    void UpdateLoadedBubble(int bubbleId);
    // Every launch starts a new combination of lanterns.
    void ResetLanternCombination();
    // ======================================================================

    // --- end of level ---
    void AnnounceVictory() override;
    void AnnounceDefeated() override;
    engine::Routine VictorySequence();
    engine::Routine DefeatSequence();
    void ShowLoseMenu();
    engine::Routine ShowLoseMenuSequence();
    engine::Routine ShowWinMenuSequence(int star, int bonusCoin);
    // The extra-shot offer of a lost level. With a booster bar the shop
    // shows it and the offer stays open while the shop does; without one it
    // is declined at once unless autoDeclineExtraShotOffer is cleared (the
    // simulator and tests then answer it).
    bool extraShotOfferOpen = false;
    // Closes the offer as declined: the shop's popups go, or the flag clears.
    void DeclineExtraShotOffer();
    // Without a shop: buys the ten shots (40 coins) and closes the offer;
    // false, with the offer still open, when the balance does not cover it.
    bool AcceptExtraShotOffer();
    bool autoDeclineExtraShotOffer = true;

    // ---- Hazards between shots (GameplayControllerHazards.cpp) -------------
    // Started at every launch: 0.5 s later every listed smoke bubble not
    // about to burst toggles its smoke.
    engine::Routine UpdateSmokeBubble();
    // Shown smoke fades out and hides after 0.9 s; hidden smoke shows, rolls
    // in, and settles into its idle loop 1.3333 s later.
    engine::Routine UpdateSmokeAnimation(engine::GameObject* smoke);
    // Started at every launch: 1 s later every listed cannon gets its chance.
    engine::Routine UpdateCannonBubble();
    // Started by the frame update after every board resolution: after
    // `wait`, every listed question bubble not about to burst changes colour;
    // then, 0.48 s per listed bubble later, the shooter colours are refreshed.
    engine::Routine UpdateQuestionMarkBubbles(float wait);
    // The overlay fades and the bubble takes another colour 0.5 s later.
    engine::Routine UpdateQuestionBubble(Bubble* b);
    // ------------------------------------------------------------------------

    // --- helpers of the level's own ---
    // "#,##0": thousands separated by commas.
    static std::string FormatScore(int value);
    // The character's pose for an aim angle in degrees: 3 below 85, 2 from
    // 85 to 105, 1 above 105.
    static int StateIdxForAngle(float angle);
    // The arc tween for objects without a mover (the "-2"/"+2" texts).
    engine::Routine tweenTo(engine::Transform* object, engine::Vector3 destination, float duration,
                            engine::Vector3 manipulate = {}, std::function<void()> nextAction = {},
                            float delayTime = 0);
    engine::Routine Show10MoveLeft();
    // A won level's unlock, for the level map to animate (it clears them).
    // They live here because the map sits above level play.
    static inline int NewUnlockedLevel = -1;
    static inline bool needUpdateMoveSquirrelIcon = false;

private:
    IBubbleBoard* board_ = nullptr;
    bool loseMenuStarted_ = false;
};
