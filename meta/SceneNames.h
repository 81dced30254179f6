#pragma once
#include <string_view>

// The game's five scenes by name and build index. The shop and the map
// tell scenes apart by the index: 1 home, 2 map, 3 game.
struct SceneNames {
    static constexpr std::string_view kBoot = "BootScene";
    static constexpr std::string_view kHome = "HomeScene";
    static constexpr std::string_view kLevelSelect = "LevelSelect";
    static constexpr std::string_view kGame = "GameScene";
    static constexpr std::string_view kTransition = "TransitionScene";

    static constexpr int kBootIndex = 0;
    static constexpr int kHomeIndex = 1;
    static constexpr int kLevelSelectIndex = 2;
    static constexpr int kGameIndex = 3;
    static constexpr int kTransitionIndex = 4;
};
