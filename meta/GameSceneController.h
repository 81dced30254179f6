#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

class BackKeyDispatcher;
class CartController;
class GameplayController;

// The game scene's own controller: it starts the level when the scene
// starts, puts the game music on, fades the level in, and runs the scene's
// menus: pause (with its settings), the rate and invite menus, and the
// buttons of the win and lose menus (restart, next level, home). The back
// key goes through the scene's dispatcher with the rules of AddBackRules.
class GameSceneController : public engine::Component {
public:
    static inline GameSceneController* instance = nullptr;
    // Set by whoever leaves the scene; the next frame fades out.
    static inline bool needShowFade = false;

    // --- scene references (set by the scene builder) ---
    GameplayController* gamePlayController = nullptr;
    engine::Animation* FadeObject = nullptr;  // "FadeIn", "FadeOut"
    std::string gamebackgroundMusic = "game_music";
    engine::GameObject* PauseMenu = nullptr;
    engine::GameObject* PanelPause = nullptr;  // the pause menu's panel; a press outside it closes the menu
    engine::GameObject* WinMenu = nullptr;
    engine::GameObject* LoseMenu = nullptr;
    engine::GameObject* OptionMenu = nullptr;
    engine::GameObject* RateMenu = nullptr;
    engine::GameObject* InviteMenu = nullptr;
    engine::GameObject* PauseButton = nullptr;  // "ButtonEffect"
    engine::GameObject* ResumeButton = nullptr;
    engine::GameObject* PopupBackground = nullptr;
    CartController* shop = nullptr;  // its popups come first for the back key

    bool canClickOutsdie = false;
    // What the rate menu runs when it closes, once.
    std::function<void()> queuedCorountine;
    // A tutorial that waits for the player refuses the pause.
    std::function<bool()> tutorialWaiting;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The level is ready to be seen.
    void ShowGameScene();

    // --- menus ---
    void ShowRateMenu(std::function<void()> routine);
    void HideRateMenu(bool showAds);
    void ShowRate();
    void ShowInviteMenu();
    void HideInviteMenu();
    void PauseGame();
    void PauseButtonAction();
    void ResumeButtonAction();
    void ClosePause();
    void ClosePauseIfClickOutside();
    void OpenSetting();
    void CloseSetting();
    void RestartLevel();
    void NextLevel();
    void GoToHomeScene();

    bool IsPaused() const;
    void AddBackRules(BackKeyDispatcher& back);

private:
    engine::Routine PauseLater(float delay);
    engine::Routine HidePauseMenuLater();
    engine::Routine SwapMenus(engine::GameObject* from, engine::GameObject* to, float delay);
    void WatchPressOutsidePause();

    bool pressHandled_ = false;  // the press outside the pause panel was acted on
};
