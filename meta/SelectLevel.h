#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One level button of the map. Unlocked levels show their number and best
// stars and can be pressed; locked ones show neither and take no tap.
// Level 1 is always unlocked. The panels recycle their buttons, so a
// button takes its level (and its object's name, "Level-<id>") from
// SetLevel.
class SelectLevel : public engine::Component {
public:
    int ID = 1;
    engine::Text* MapName = nullptr;         // the number
    engine::Image* StarContainer = nullptr;  // the best stars
    std::array<std::string, 4> starOn{};     // by star count 0..3
    engine::Image* face = nullptr;           // the button's picture
    std::string lockedSprite;                // what a locked button shows

    void SetLevel(int id);
    // The look of an unlocked button (the map's current-level or other icon).
    void SetIcon(const std::string& sprite);
    // A tap: the button bounces and the level is chosen a moment later.
    void Select();
    void Selected();
    bool unlocked() const { return unlocked_; }

private:
    engine::Routine SelectLater();
    void ShowFace();
    std::string icon_;
    bool unlocked_ = false;
};
