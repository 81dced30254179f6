#pragma once
#include <functional>
#include <string>

#include "board/Configurations.h"
#include "engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A booster offered in the play dialog: its picture, what it does, its
// price and how many the player has.
class BoosterItem : public engine::Component {
public:
    Configurations::BoosterItem item = Configurations::BoosterItem::RAINBOW;
    engine::Text* price = nullptr;
    engine::Image* icon = nullptr;
    std::string desc;
    engine::Text* count = nullptr;
    engine::Text* descText = nullptr;
    // Told whenever the offer changes (its art follows it).
    std::function<void(Configurations::BoosterItem)> onShown;

    // Shows the offer of `which` with its picture and description.
    void Show(Configurations::BoosterItem which, const std::string& sprite, const std::string& description);
};
