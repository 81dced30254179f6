#pragma once
#include <string>

#include "board/Configurations.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class BackKeyDispatcher;

// The home screen: Play, the settings, the shop, and the buttons
// of services (help, privacy, free coins, more apps, the full-screen
// promotion) that show only when the platform offers them. Its first visit
// in a run loads the 300 level records; Play waits for them.
//
// `state` says what the home screen shows, for its back button and the
// shop's popups; the back key goes through the same rules.
class HomeScene : public engine::Component {
public:
    static inline HomeScene* home = nullptr;
    static inline bool EnterFirstTime = true;

    // --- scene references (set by the scene builder) ---
    engine::GameObject* fullScreen = nullptr;
    engine::Image* sprite = nullptr;  // the promotion picture in fullScreen
    engine::GameObject* moreLight = nullptr;
    engine::GameObject* UIs = nullptr;
    engine::GameObject* OptionMenu = nullptr;
    engine::GameObject* ShopBTN = nullptr;
    engine::GameObject* MoreAppBTN = nullptr;
    engine::GameObject* FreeCoinBTN = nullptr;
    engine::GameObject* btnHelp = nullptr;
    engine::GameObject* btnPrivacy = nullptr;
    std::string HomeBGM = "menu_music";

    float currentLoadPercent = 100;
    bool AllLoadingFinished = false;
    bool LoadDataFinished = false;
    bool fullscreenLoaded = false;
    Configurations::State state = Configurations::State::NOTHING;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- button handlers ---
    void PlayHome();
    void GotoLevelScene();
    void doGotoLevelScene();
    void ShowOptionMenu();
    void HideOptionMenu();
    void BackPress();
    void MoreAppShow();
    void MoreAppHide();
    void ShowFullScreen();
    void LoadFullScreenImage();
    void ClickImageFull();
    void CloseFullScreen();

    // The back key's rules, in the dispatcher of the scene.
    void AddBackRules(BackKeyDispatcher& back);

private:
    engine::Routine LoadData();
    engine::Routine PlayWhenLoaded();
    engine::Routine GoToMapSoon();
    engine::Routine HideOptionMenuLater();
    engine::Routine WaitForFullScreenImage();
    bool playQueued_ = false;
};
