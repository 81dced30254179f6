#pragma once
#include <string_view>

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

class BackKeyDispatcher;
class CartController;
class HomeScene;

// The promotion's screens, built in code: the home screen's more-apps grid
// and the map's level promotion panel (see services/promotion). Both stay
// hidden until the promotion has something to show.
class PromotionPanels {
public:
    static constexpr std::string_view kItemTemplates[2] = {"MoreAppItemLeft", "MoreAppItemRight"};
    static constexpr std::string_view kInstallItemTemplate = "InstallAppItem";

    // The grid's two item templates; once.
    static void Register();
    // Over the home screen's canvas; its close button and back key leave it.
    static void BuildMoreApps(engine::World& w, engine::Transform& canvas, HomeScene& home);
    // The map's button (returned, for the keyboard's reach) and its pop-up;
    // the pop-up's back rule goes first in `back`.
    static engine::GameObject& BuildLevelAds(engine::World& w, engine::Transform& overlay, BackKeyDispatcher& back);
    // The install-an-app list over a shop's free-coins popup, opened by its
    // "Install an app".
    static void BuildInstallApps(engine::World& w, CartController& shop);
};
