#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine

class GameSceneController;

// The game scene's menus and their buttons: the pause button and the pause
// menu (resume, restart, home, settings), the settings panel, the buttons
// of the win and lose menus, the rate menu and the invite menu; the scene's
// back-key rules, the keyboard's focus, the random backdrop and the fade
// that starts the level in black. Called by the game scene's builder once
// the HUD and the end menus exist.
class GameMenus {
public:
    static void Build(engine::World& w, GameSceneController& scene, engine::Transform& canvas);
};
