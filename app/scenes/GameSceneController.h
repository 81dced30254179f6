#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

class CartController;
class GameplayController;

// The game scene's own controller: it starts the level when the scene
// starts, puts the game music on, and owns the scene's menus and fades.
// The menus' buttons, the back key and pausing come with the scene flow's
// menus; for now the menus are objects the level's end shows.
class GameSceneController : public engine::Component {
public:
    static inline GameSceneController* instance = nullptr;
    // Set by whoever leaves the scene; the next frame fades out.
    static inline bool needShowFade = false;

    // --- scene references (set by the scene builder) ---
    GameplayController* gamePlayController = nullptr;
    CartController* shop = nullptr;  // its popups come first for the back key
    engine::Animation* FadeObject = nullptr;  // "FadeIn", "FadeOut"
    std::string gamebackgroundMusic = "game_music";
    engine::GameObject* PauseMenu = nullptr;
    engine::GameObject* WinMenu = nullptr;
    engine::GameObject* LoseMenu = nullptr;
    engine::GameObject* OptionMenu = nullptr;
    engine::GameObject* RateMenu = nullptr;
    engine::GameObject* InviteMenu = nullptr;
    engine::GameObject* PauseButton = nullptr;  // "ButtonEffect"
    engine::GameObject* ResumeButton = nullptr;
    engine::GameObject* PopupBackground = nullptr;

    bool canClickOutsdie = false;

    // Starts the level, then the game music.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The level is ready to be seen.
    void ShowGameScene();
};
