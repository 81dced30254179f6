#pragma once
#include <functional>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace Korb {

class MoreApp;

// The home screen's promotion overlays: the more-apps panel, and the
// smart-more-apps panel (which nothing fills, so it never opens by itself).
// The home scene keeps its own state and music around them.
class KorbAdsController : public engine::Component {
public:
    static inline KorbAdsController* instance = nullptr;
    static inline bool firstTime = true;  // the smart panel's one showing a run

    // --- scene references ---
    engine::GameObject* moreAppPanel = nullptr;
    MoreApp* moreApp = nullptr;
    engine::GameObject* smartMoreAppPanel = nullptr;
    // The player has reached level 2 (the saves are the game's).
    std::function<bool()> levelTwoUnlocked;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void MoreAppShow();
    void MoreAppHide();
    bool MoreAppShowing() const;
    void ShowSmartMoreApps();
    void HideSmartMoreApps();
};

}  // namespace Korb
