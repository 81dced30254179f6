#pragma once

// Every scene of the game: boot 0, "HomeScene" 1, "LevelSelect" 2,
// "GameScene" 3, "TransitionScene" 4. Registering twice changes nothing.
class GameScenes {
public:
    static void Register();
};
