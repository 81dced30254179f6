#pragma once
#include <string>

namespace engine {
class World;
}  // namespace engine

// A line across the top of the window when a save failed, so the player
// knows that the progress on screen is not kept. It stays until the scene
// goes; a later failure replaces the text.
class SaveNotice {
public:
    static constexpr const char* kObjectName = "SaveNotice";
    static void Show(engine::World& world, const std::string& message);
};
