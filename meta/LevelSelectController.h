#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "play/GameplayController.h"

namespace engine {
class Animation;
class Button;
class Camera;
class FocusScope;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class BackKeyDispatcher;
class BoosterItem;
class BranchPairSetup;

// The level-select map: a tall map of the 300 levels that the player drags
// up and down (with a glide after a quick drag), the player icon on the
// level the player is at (walking to a newly unlocked level), the star
// counter, and the play dialog (level, best stars, coins, two booster
// offers, Play). Play fades out and goes to the game through the
// transition scene. Sits on the scene's camera.
//
// The statics live for the whole run: where the icon stands, the visit
// count and a play dialog queued by the game scene's next-level button.
// The implementation is split: LevelSelectController.cpp (start, frame
// update, dialog, flow) and LevelSelectControllerInput.cpp (drag, glide,
// back key).
class LevelSelectController : public engine::Component {
public:
    static constexpr engine::Vector3 ICON_OFFSET{0, 1, 0};
    static constexpr engine::Vector3 kShineOffset{0, 0.015f, 0};
    // The glide after a drag: its speed in camera units a frame, its decay
    // a frame, where it stops, and how far a drag must go to start one.
    static constexpr float kGlideSpeed = 0.2f;
    static constexpr float kGlideDecay = 0.95f;
    static constexpr float kGlideStop = 0.001f;
    static constexpr float kGlideFromDrag = 1.0f;
    // A drag over the whole screen height moves the camera this far.
    static constexpr float kDragUnitsPerScreen = 10.0f;

    // --- run-wide state ---
    static inline int StarCounter = 0;
    static inline bool FinishedSetup = false;
    static inline bool needUpdateStarCounterDisplay = false;
    static inline int QueuedLevel = 0;
    static inline int QueuedStar = 0;
    static inline bool needShowPlayDialog = false;
    static inline engine::GameObject* HighestButton = nullptr;
    static inline engine::Vector3 newButtonPos{};
    static inline engine::Vector3 LastButtonPos{};
    static inline int newButtonID = -1;
    // A won level writes these from level play, which sits below the map.
    static inline int& NewUnlockedLevel = GameplayController::NewUnlockedLevel;
    static inline bool& needUpdateMoveSquirrelIcon = GameplayController::needUpdateMoveSquirrelIcon;
    static inline bool needPlayFadeIn = false;
    static inline int LastVisit = -1;
    static inline int CurrentID = -1;
    static inline engine::Vector3 LastVisitLoc{};
    static inline int Count = 0;
    static inline bool AutoShowFreeCoinDone = false;
    static inline bool NeedUpdateTouchInput = true;

    // --- scene references (set by the scene builder) ---
    engine::Camera* camera = nullptr;
    engine::GameObject* gui = nullptr;  // catches touches until the map has faded in
    engine::Button* btFreeCoin = nullptr;
    engine::GameObject* BackButton = nullptr;  // "ButtonEffect100"
    engine::Animation* FadeInScene = nullptr;  // "FadeIn", "FadeOut"
    std::string MenuBGM = "menu_music";
    float maxCam = 140;
    float minCam = 5;
    engine::Text* StarCounterDisplay = nullptr;
    engine::GameObject* ConfirmPlayMenu = nullptr;
    engine::GameObject* ConfirmPlayPopup = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Text* PlayDialogRemailCoinText = nullptr;
    engine::Text* FreeCoinRemainCoinText = nullptr;
    std::array<engine::GameObject*, 3> HighestStars{};
    engine::GameObject* cloudTop = nullptr;
    engine::GameObject* SquirrelIcon = nullptr;
    engine::GameObject* Shine = nullptr;
    engine::GameObject* IconPos = nullptr;
    bool FinishedMoveSquirrelIcon = true;
    BranchPairSetup* mapLoader = nullptr;
    bool FinishedPositioning = false;
    engine::Transform* MapCanvas = nullptr;
    std::array<std::string, 4> helps{};  // booster pictures by Configurations::BoosterItem
    std::array<std::string, 5> descs{};
    BoosterItem* Item1 = nullptr;
    BoosterItem* Item2 = nullptr;
    float percentScale = 1;
    bool NeedUpdateBoosterItem = true;
    engine::Button* PlayButton = nullptr;
    // The keyboard's way round the map starts on the icon's level.
    engine::FocusScope* mapScope = nullptr;

    // --- drag ---
    engine::Vector3 MouseLastPosition{};
    float CamStartPosY = 0;
    float MouseStartPosY = 0;
    bool isDown = false;
    float timeDelta = 0;
    float velocity = 0;
    float targetPositionY = 0;
    bool isSwiping = false;

    // Queues the play dialog of a level (1..300).
    static void ShowPlayDialog(int level);
    static void AddStar(int s);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // --- button handlers ---
    void PlayGame();
    void ClosePlayDialog();
    void BackToHomeScene();
    void Item1_ShowBuyBoosterPopup();
    void Item2_ShowBuyBoosterPopup();
    void ShowBuyBoosterPopup(BoosterItem& offer);

    // --- pieces of the frame, public for tests ---
    void UpdateTouchInput();
    // The camera y within [minCam, maxCam].
    float ClampCamera(float y) const;
    void SetCameraY(float y);
    float CameraY() const;
    void ShowBoosterItem();
    void AddBackRules(BackKeyDispatcher& back);
    bool PlayDialogOpen() const;
    // What the shop does to the dialog when one of its popups takes its
    // place: its panel animated out, the dialog hidden, and the same dialog
    // (the level it showed) opened again, with its two offers or new ones.
    void AnimatePlayDialogOut();
    void HidePlayDialog();
    void ReopenPlayDialog(bool keepOffers);
    // The map scrolls by about half a screen (the keyboard's way past the
    // edge of what is shown).
    void ScrollBy(float screens);

private:
    void ComputeCameraBounds();
    void PutIconOn(engine::GameObject* button);
    void OpenQueuedDialog();
    void RefreshCoins();
    // An offer of the dialog bought through the shop.
    void BuyOffer(BoosterItem* offer);
    void Glide();
    engine::Routine MoveSquirrelIcon();
    engine::Routine PlayFadeIn();
    engine::Routine PlayGameLater();
    engine::Routine HideDialogLater(bool backToTouch);
    engine::Routine HomeLater();

    bool walking_ = false;
    bool fadedIn_ = false;
    bool dialogClosing_ = false;
};
